#pragma once
// The scene's directional light: it shines along its object's forward, with an ambient term
// under it and a shadow map over whatever casts shadows. The first enabled Light is used; with
// none, a default light from above and in front is.
#include "engine/scene/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Light : public Component {
    ENGINE_COMPONENT(Light)
public:
    Color color{1.0f, 0.97f, 0.92f, 1.0f};
    float intensity = 0.75f;
    Color ambient{0.42f, 0.42f, 0.46f, 1.0f};
    bool shadows = true;
    float shadowStrength = 0.55f;  // 0: no darkening, 1: only ambient in shadow
    float shadowSoftness = 1.0f;   // reach of the shadow edge's filter, in shadow-map texels
    // The world box the shadow map covers (centre and half size). A zero size fits the map
    // around every caster; a box around the play area gives sharper shadows there.
    Vec3 shadowCenter{0.0f};
    Vec3 shadowHalfSize{0.0f};

    Light() = default;
    Light(const Light&) = default;

    static Light* Active();

    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace engine
