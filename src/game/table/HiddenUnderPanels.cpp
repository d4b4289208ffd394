/*
 * Moves a canvas group's alpha towards 0 or 1 each frame, depending on whether the game is held.
 */
#include "game/table/HiddenUnderPanels.h"

#include "game/ui/UIManager.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

void HiddenUnderPanels::Awake() {
    group_ = gameObject()->GetComponent<engine::ui::CanvasGroup>();
    if (group_ == nullptr) group_ = gameObject()->AddComponent<engine::ui::CanvasGroup>();
}

void HiddenUnderPanels::LateUpdate() {
    if (group_ == nullptr) return;
    const float target = UIManager::NeedGamePause() ? 0.0f : 1.0f;
    if (group_->alpha == target) return;
    // Unscaled time keeps the fade independent of the time scale. A 0.03 s frame moves alpha by
    // 0.2, and min and max stop it exactly on target.
    const float step = engine::Time::unscaledDeltaTime / kFadeSeconds;
    group_->alpha = target > group_->alpha ? std::min(target, group_->alpha + step) : std::max(target, group_->alpha - step);
}
