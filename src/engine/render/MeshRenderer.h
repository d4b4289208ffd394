#pragma once
// Draws a mesh with a material at its object's world transform. Renderers with the same mesh
// and the same (shared) material are drawn in one instanced call.
//
// Prefab fields: { "type": "MeshRenderer", "mesh": "Cylinder", "material": "CoinGold" or {...},
//                  "castShadows": true }  (material form: see Material.h)
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace engine {

class MeshRenderer : public Component {
    ENGINE_COMPONENT(MeshRenderer)
public:
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;  // shared with every renderer given the same one
    bool castShadows = true;

    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat) : mesh(std::move(m)), material(std::move(mat)) {}
    // A copy shares the original's material, even one the original made its own; the copy makes
    // its own on its first MaterialInstance().
    MeshRenderer(const MeshRenderer& other)
        : Component(other), mesh(other.mesh), material(other.material), castShadows(other.castShadows) {}

    // A material of this renderer's own, copied from the shared one on first call; changing it
    // changes only this object (which then draws in a call of its own).
    Material& MaterialInstance();

    // Every enabled renderer on an active object, in the order they were enabled.
    static const std::vector<MeshRenderer*>& Enabled();

    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool ownsMaterial_ = false;
};

}  // namespace engine
