/*
 * Keeps the enabled lights in a list and hands out one of them, besides reading and writing a
 * light's JSON fields. OnEnable appends a light, OnDisable and OnDestroy remove it, and Active
 * searches from the front, so the light enabled longest wins.
 */
#include "engine/render/Light.h"

#include "engine/scene/JsonFields.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

std::vector<Light*>& Registered() {
    static std::vector<Light*> lights;
    return lights;
}

void Unregister(Light* l) {
    auto& all = Registered();
    all.erase(std::remove(all.begin(), all.end(), l), all.end());
}

}  // namespace

Light* Light::Active() {
    for (Light* l : Registered())
        if (l->isActiveAndEnabled()) return l;
    return nullptr;
}

void Light::Load(const nlohmann::json& f) {
    using namespace json_fields;
    ReadColor(f, "Light", "color", color);
    Read(f, "Light", "intensity", intensity);
    ReadColor(f, "Light", "ambient", ambient);
    Read(f, "Light", "shadows", shadows);
    Read(f, "Light", "shadowStrength", shadowStrength);
    // Out-of-range values are pulled in without a message: 1.5 becomes 1.
    shadowStrength = std::clamp(shadowStrength, 0.0f, 1.0f);
    Read(f, "Light", "shadowSoftness", shadowSoftness);
    shadowSoftness = std::clamp(shadowSoftness, 0.0f, 16.0f);
    ReadVec3(f, "Light", "shadowCenter", shadowCenter);
    ReadVec3(f, "Light", "shadowHalfSize", shadowHalfSize);
}

void Light::Save(nlohmann::json& f) const {
    f["color"] = json_fields::ColorJson(color);
    f["intensity"] = intensity;
    f["ambient"] = json_fields::ColorJson(ambient);
    f["shadows"] = shadows;
    f["shadowStrength"] = shadowStrength;
    f["shadowSoftness"] = shadowSoftness;
    f["shadowCenter"] = json_fields::Vec3Json(shadowCenter);
    f["shadowHalfSize"] = json_fields::Vec3Json(shadowHalfSize);
}

void Light::OnEnable() {
    // Guards against a double entry. A light switched off and on again goes to the back, so
    // another enabled one takes over in Active.
    Unregister(this);
    Registered().push_back(this);
}

void Light::OnDisable() { Unregister(this); }
void Light::OnDestroy() { Unregister(this); }

}  // namespace engine
