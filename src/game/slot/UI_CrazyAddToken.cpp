/*
 * Plays a one-second coin turn when the panel is shown, then sends DoAddTokenEvent and closes the
 * panel. Both window animations are replaced by running their callbacks at once.
 */
#include "game/slot/UI_CrazyAddToken.h"

#include "game/config/LanguageComponent.h"
#include "game/core/EventCenterManager.h"
#include "game/core/events/DoAddTokenEvent.h"
#include "game/rewards/PopupUtil.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace {

// A coin stood up to face the player (its picture lies on the child "Face", a quarter turn
// back), then spun once about its vertical axis.
const engine::Vec3 kIconRest{270.0f, 0.0f, 0.0f};
const engine::Vec3 kIconTurn{0.0f, 360.0f, 0.0f};  // to (270, 360, 0)

}  // namespace

// May leave mIcon null, which OnShow checks.
void UI_CrazyAddToken::OnInit() { mIcon = PopupUtil::Child(gameObject(), "Icon"); }

void UI_CrazyAddToken::SetLanguage() {
    auto* language = gameObject()->GetComponent<LanguageComponent>();
    if (!language) language = gameObject()->AddComponent<LanguageComponent>();
    language->AddTextAndLanguageEnum("Main/Title/Text", LanguageEnum::CrazyTime_Title);
    language->SetLanguage();
}

void UI_CrazyAddToken::DoShowAnim(std::function<void()> callback) {
    if (callback) callback();
}

void UI_CrazyAddToken::DoHideAnim(std::function<void()> callback) {
    if (callback) callback();
}

void UI_CrazyAddToken::OnShow(const std::any&) {
    if (mIcon == nullptr) {
        // Without the icon the panel closes at once and no token event is sent.
        CloseSelf();
        return;
    }
    // The turn is relative, so an unfinished one is stopped and the pose reset first; otherwise
    // the coin would start from a tilted angle.
    engine::Tweens::Kill(mIcon);
    mIcon->transform().SetLocalEulerAngles(kIconRest);
    engine::Tweens::LocalRotateBy(mIcon->transform(), kIconTurn, kTurnSeconds, {.onComplete = [this] {
                                      // Sent before closing, because the event points to the
                                      // transform of the panel's own icon.
                                      EventCenterManager::Send(DoAddTokenEvent{.Icon = &mIcon->transform()});
                                      CloseSelf();
                                  }});
}
