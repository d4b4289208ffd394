/*
 * Builds materials from JSON and writes them back, with two caches behind it: materials registered
 * by name, and inline ones by their JSON text. FromJson looks a string up in the first and an
 * object in the second, and parses only objects it has not met before. It never returns null; a
 * field it cannot use keeps its default. Both caches share ownership with their users until
 * ClearRegistry.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <map>

namespace engine {
namespace {

std::map<std::string, std::shared_ptr<Material>>& Registry() {
    static std::map<std::string, std::shared_ptr<Material>> registry;
    return registry;
}

// Inline prefab materials, by their JSON text.
std::map<std::string, std::shared_ptr<Material>>& Interned() {
    static std::map<std::string, std::shared_ptr<Material>> interned;
    return interned;
}

// Writes `out` only on success, so a rejected value leaves the material's color as it was. Three
// numbers get alpha 1: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
bool ReadColor(const nlohmann::json& v, Color& out) {
    if (v.is_string()) {
        out = Color::FromHex(v.get<std::string>().c_str());
        return true;
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        for (auto& c : v)
            if (!c.is_number()) return false;
        out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f};
        return true;
    }
    return false;
}

bool ReadVec2(const nlohmann::json& v, Vec2& out) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
    out = {v[0].get<float>(), v[1].get<float>()};
    return true;
}

// The shine of a surface: each number within its range, or logged and left at its default.
void ReadSurface(const nlohmann::json& value, Material& m) {
    struct Field {
        const char* name;
        float* out;
        float lo, hi;
    };
    for (const Field& f : {Field{"specular", &m.specular, 0.0f, 4.0f}, Field{"shininess", &m.shininess, 1.0f, 512.0f},
                           Field{"metallic", &m.metallic, 0.0f, 1.0f}, Field{"rim", &m.rim, 0.0f, 1.0f}}) {
        auto it = value.find(f.name);
        if (it == value.end()) continue;
        // The type is tested first, as reading a string as a float would throw.
        if (!it->is_number() || it->get<float>() < f.lo || it->get<float>() > f.hi) {
            Log::Error("material {} {} must be a number from {} to {}", f.name, it->dump(), f.lo, f.hi);
            continue;
        }
        *f.out = it->get<float>();
    }
}

}  // namespace

std::shared_ptr<Material> Material::Create(const Color& color, std::shared_ptr<Texture> texture) {
    auto m = std::make_shared<Material>();
    m->color = color;
    m->mainTexture = std::move(texture);
    return m;
}

// The copy shares the texture and keeps the name, but is not the registered object, so ToJson
// writes it out in full.
std::shared_ptr<Material> Material::Clone() const { return std::make_shared<Material>(*this); }

void Material::Register(const std::string& name, std::shared_ptr<Material> material) {
    if (!material) {
        Log::Error("Material::Register '{}': null material", name);
        return;
    }
    // A material registered under a second name keeps its first. Putting a new one under a taken
    // name does not change those already handed out.
    if (material->name.empty()) material->name = name;
    Registry()[name] = std::move(material);
}

std::shared_ptr<Material> Material::Find(const std::string& name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second;
}

void Material::ClearRegistry() {
    Registry().clear();
    Interned().clear();
}

std::shared_ptr<Material> Material::FromJson(const nlohmann::json& value) {
    if (value.is_string()) {
        auto m = Find(value.get<std::string>());
        if (!m) Log::Error("material '{}' is not registered; using plain white", value.get<std::string>());
        // This plain material is not cached, so a later call finds the real one once it is
        // registered.
        return m ? m : Create();
    }
    if (!value.is_object()) {
        Log::Error("material must be a name or an object, got {}", value.dump());
        return Create();
    }
    // Equal text means one shared material, so a change to it shows on every user; Clone it first
    // to vary one. Object keys are dumped in sorted order, so their order in the source does not
    // matter, but 1 and 1.0 make different keys.
    const std::string key = value.dump();
    if (auto it = Interned().find(key); it != Interned().end()) return it->second;

    auto m = Create();
    if (auto it = value.find("color"); it != value.end() && !ReadColor(*it, m->color))
        Log::Error("material color {} is neither \"#RRGGBB[AA]\" nor [r,g,b(,a)]", it->dump());
    if (auto it = value.find("texture"); it != value.end()) {
        if (it->is_string()) m->mainTexture = Texture::Load(it->get<std::string>());
        else Log::Error("material texture {} must be an asset path", it->dump());
    }
    if (auto it = value.find("offset"); it != value.end() && !ReadVec2(*it, m->mainTextureOffset))
        Log::Error("material offset {} must be [x,y]", it->dump());
    if (auto it = value.find("scale"); it != value.end() && !ReadVec2(*it, m->mainTextureScale))
        Log::Error("material scale {} must be [x,y]", it->dump());
    if (auto it = value.find("lit"); it != value.end() && it->is_boolean()) m->lit = it->get<bool>();
    if (auto it = value.find("transparent"); it != value.end() && it->is_boolean()) m->transparent = it->get<bool>();
    if (auto it = value.find("lightPerPixel"); it != value.end() && it->is_boolean()) m->lightPerPixel = it->get<bool>();
    if (auto it = value.find("receivesShadows"); it != value.end() && it->is_boolean())
        m->receivesShadows = it->get<bool>();
    ReadSurface(value, *m);
    // Stored even when some fields were rejected, so the same text logs its errors once, not on
    // each use.
    Interned()[key] = m;
    return m;
}

nlohmann::json Material::ToJson() const {
    // The name is enough only while the registry holds this very object; a clone or a replaced
    // material needs its fields written.
    if (!name.empty() && Find(name).get() == this) return name;
    nlohmann::json j;
    j["color"] = {color.r, color.g, color.b, color.a};
    if (mainTexture && !mainTexture->name().empty()) j["texture"] = mainTexture->name();
    j["offset"] = {mainTextureOffset.x, mainTextureOffset.y};
    j["scale"] = {mainTextureScale.x, mainTextureScale.y};
    j["lit"] = lit;
    j["transparent"] = transparent;
    j["specular"] = specular;
    j["shininess"] = shininess;
    j["metallic"] = metallic;
    j["rim"] = rim;
    j["lightPerPixel"] = lightPerPixel;
    j["receivesShadows"] = receivesShadows;
    return j;
}

}  // namespace engine
