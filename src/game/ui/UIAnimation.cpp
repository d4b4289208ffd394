/*
 * Picks a panel's opening and closing from its layer and the stored `NeedAnim` flag. On the popup
 * layer the callback is handed to the pop animation; in the other cases it is called before the
 * method returns.
 */
#include "game/ui/UIAnimation.h"

#include "game/ui/AnimationUtil.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

#include <nlohmann/json.hpp>

namespace {

// The pop animations: the window ones without touching the dimmer's colour or fit.
constexpr WindowAnimDef kPopOpen{.dimmerFadeIn = 0.1f, .fitDimmer = false};
constexpr WindowAnimDef kPopClose{.fitDimmer = false, .contentFadeOutAt = 0.05f};

}  // namespace

void UIAnimation::OpenAnima(UILayers layer, std::function<void()> callback) {
    // Unlike the mask opening below, this path leaves the group's alpha and raycasts as they are.
    if (!NeedAnim) {
        if (callback) callback();
        return;
    }
    if (layer == UILayers::PopupLayer) {
        AnimationUtil::ShowWindowAnim(transform(), std::move(callback), kPopOpen);
        return;
    }
    // The mask opening: the panel shows at once and takes the pointer.
    auto& group = AnimationUtil::GroupOf(*gameObject());
    group.alpha = 1;
    group.blocksRaycasts = true;
    if (callback) callback();
}

void UIAnimation::CloseAnima(UILayers layer, std::function<void()> callback) {
    if (NeedAnim && layer == UILayers::PopupLayer) {
        AnimationUtil::HideWindowAnim(transform(), std::move(callback), kPopClose);
        return;
    }
    // Nothing is hidden on this path, so the caller must deactivate the panel itself.
    if (callback) callback();
}

void UIAnimation::Load(const nlohmann::json& fields) {
    // A missing or non-boolean value, such as 1, keeps the current setting; the type check keeps
    // `get<bool>` from throwing.
    if (auto it = fields.find("NeedAnim"); it != fields.end() && it->is_boolean()) NeedAnim = it->get<bool>();
}

void UIAnimation::Save(nlohmann::json& fields) const { fields["NeedAnim"] = NeedAnim; }
