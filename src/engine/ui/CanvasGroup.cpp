/*
 * Works out opacity and interaction for an object by walking up its parents on each call, so no
 * stored result goes stale when a group or the hierarchy changes.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/JsonFields.h"
#include "engine/scene/GameObject.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine::ui {

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        auto* g = o->GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        // Tested before ignoreParentGroups, so a group that shuts out its parents can still forbid
        // interaction itself.
        if (!g->interactable) return false;
        if (g->ignoreParentGroups) return true;
    }
    return true;
}

float CanvasGroup::AlphaOf(const GameObject& object) {
    float alpha = 1.0f;
    for (const GameObject* o = &object; o; o = o->parent()) {
        auto* g = o->GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        // Clamped per group, so an alpha of 2 cannot make up for 0.5 higher up: the product is
        // 0.5, not 1. The group's own alpha counts even when it ignores its parents.
        alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
        if (g->ignoreParentGroups) break;
    }
    return alpha;
}

void CanvasGroup::Load(const nlohmann::json& f) {
    json_fields::Read(f, "CanvasGroup", "alpha", alpha);
    json_fields::Read(f, "CanvasGroup", "interactable", interactable);
    json_fields::Read(f, "CanvasGroup", "blocksRaycasts", blocksRaycasts);
    json_fields::Read(f, "CanvasGroup", "ignoreParentGroups", ignoreParentGroups);
}

void CanvasGroup::Save(nlohmann::json& f) const {
    f["alpha"] = alpha;
    f["interactable"] = interactable;
    f["blocksRaycasts"] = blocksRaycasts;
    f["ignoreParentGroups"] = ignoreParentGroups;
}

}  // namespace engine::ui
