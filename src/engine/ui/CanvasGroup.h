#pragma once
// Opacity and input flags for a whole subtree: `alpha` multiplies the alpha of everything drawn
// below (nested groups multiply), `interactable` false makes every button, toggle and input
// field below refuse clicks, `blocksRaycasts` false lets the pointer pass through the subtree
// as if it were not there. `ignoreParentGroups` starts afresh from this group.
#include "engine/scene/Component.h"

namespace engine::ui {

class CanvasGroup : public Component {
    ENGINE_COMPONENT(CanvasGroup)
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup& other) = default;

    // False when an enabled group on the object or above it forbids interaction.
    static bool AllowsInteraction(const GameObject& object);
    // The product of the group alphas on the object and above it.
    static float AlphaOf(const GameObject& object);

    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;
};

}  // namespace engine::ui
