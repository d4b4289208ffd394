/*
 * Keeps the list of enabled renderers, gives a renderer a material of its own on demand, and reads
 * and writes the prefab fields. OnEnable adds to the list; OnDisable and OnDestroy both remove,
 * which does no harm when repeated. Enabled() hands out the live list, so enabling or disabling a
 * renderer while walking it invalidates the iterators.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/scene/JsonFields.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<MeshRenderer*>& Registered() {
    static std::vector<MeshRenderer*> renderers;
    return renderers;
}

void Unregister(MeshRenderer* r) {
    auto& all = Registered();
    all.erase(std::remove(all.begin(), all.end(), r), all.end());
}

}  // namespace

Material& MeshRenderer::MaterialInstance() {
    // Cloned once; later calls return the same copy until Load assigns a material and clears the
    // flag.
    if (!ownsMaterial_ || !material) {
        material = material ? material->Clone() : Material::Create();
        material->name.clear();
        ownsMaterial_ = true;
    }
    return *material;
}

const std::vector<MeshRenderer*>& MeshRenderer::Enabled() { return Registered(); }

void MeshRenderer::Load(const nlohmann::json& f) {
    if (auto it = f.find("mesh"); it != f.end()) {
        if (it->is_string()) mesh = Mesh::Find(it->get<std::string>());
        else Log::Error("MeshRenderer.mesh: {} must be a mesh name", it->dump());
    }
    if (auto it = f.find("material"); it != f.end()) {
        material = Material::FromJson(*it);
        ownsMaterial_ = false;
    }
    json_fields::Read(f, "MeshRenderer", "castShadows", castShadows);
}

void MeshRenderer::Save(nlohmann::json& f) const {
    if (mesh) f["mesh"] = mesh->name();
    if (material) f["material"] = material->ToJson();
    f["castShadows"] = castShadows;
}

void MeshRenderer::OnEnable() {
    // Removing first keeps a renderer from being listed, and so drawn, twice.
    Unregister(this);
    Registered().push_back(this);
}

void MeshRenderer::OnDisable() { Unregister(this); }
void MeshRenderer::OnDestroy() { Unregister(this); }

}  // namespace engine
