#include "game/table/HiddenUnderPanels.h"

#include "game/ui/UIManager.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

void HiddenUnderPanels::Awake() {
    if (gameObject()->GetComponent<engine::ui::CanvasGroup>() == nullptr) gameObject()->AddComponent<engine::ui::CanvasGroup>();
}

void HiddenUnderPanels::LateUpdate() {
    auto* group = gameObject()->GetComponent<engine::ui::CanvasGroup>();
    if (group == nullptr) return;
    const float target = UIManager::NeedGamePause() ? 0.0f : 1.0f;
    const float step = engine::Time::unscaledDeltaTime / kFadeSeconds;
    group->alpha = target > group->alpha ? std::min(target, group->alpha + step) : std::max(target, group->alpha - step);
}
