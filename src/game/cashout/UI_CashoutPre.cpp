/*
 * Plays the introduction as one routine. OnShow resets the widgets to the first step and starts
 * TypeSteps, which awaits TypeIn for each label and description in turn and shows the button last.
 * The handle in mTyping lets OnShow and OnHide stop a run, so at most one writes to the widgets
 * and a reopened screen begins again at step one.
 */
#include "game/cashout/UI_CashoutPre.h"

#include "game/cashout/CashOutUtil.h"
#include "game/config/LanguageManager.h"
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/ExtendsUtil.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>

void UI_CashoutPre::OnInit() {
    const engine::GameObject* root = gameObject();
    static constexpr LanguageEnum kLabels[kSteps] = {LanguageEnum::pre_co_lable1, LanguageEnum::pre_co_lable2,
                                                     LanguageEnum::pre_co_lable3};
    static constexpr LanguageEnum kDescriptions[kSteps] = {LanguageEnum::pre_co_des1, LanguageEnum::pre_co_des2,
                                                           LanguageEnum::pre_co_des3};
    for (int i = 0; i < kSteps; ++i) {
        // Child names count from 1 while the arrays count from 0: mSteps[0] holds "Mid/1",
        // "Mid/Lable1" and "Mid/Des1".
        const std::string n = std::to_string(i + 1);
        mSteps[i] = {CashOutUtil::Child(root, "Mid/" + n), ExtendsUtil::Find<engine::ui::Text>(root, "Mid/Lable" + n),
                     ExtendsUtil::Find<engine::ui::Text>(root, "Mid/Des" + n), kLabels[i], kDescriptions[i]};
    }
    mDot = ExtendsUtil::Find<engine::ui::Image>(root, "Mid/Dot");
    mTitle = ExtendsUtil::Find<engine::ui::Text>(root, "Mid/Title");
    engine::ui::Button* button = ExtendsUtil::Find<engine::ui::Button>(root, "Btn");
    mButton = button ? button->gameObject() : nullptr;
    ExtendsUtil::AddClickEvent(button, [this] { CloseSelf(); });
}

void UI_CashoutPre::SetLanguage() {
    // 100000 hundredths is an amount of 1000. The step texts are not set here; TypeIn looks each
    // one up when its turn comes.
    CashOutUtil::SetText(mTitle, LanguageManager::Instance().GetString(LanguageEnum::pre_co_title,
                                                                       {ExtendsUtil::CashShow(kTitleAmount, true)}));
}

void UI_CashoutPre::OnShow(const std::any&) {
    if (GameData* data = GameDataManager::UserData()) data->HasShowCoPre = true;
    AudioManager::Instance().PlayShowWindow();
    // Stopped before the reset, or a run still going could type into the texts cleared below.
    engine::Routines::Stop(mTyping);
    CashOutUtil::SetActive(mButton, false);
    // Only the second and third markers are hidden; the first is left alone here and in TypeSteps.
    CashOutUtil::SetActive(mSteps[1].marker, false);
    CashOutUtil::SetActive(mSteps[2].marker, false);
    if (mDot) mDot->fillAmount = kDotFill[0];
    for (const Step& step : mSteps) {
        CashOutUtil::SetText(step.label, "");
        CashOutUtil::SetText(step.description, "");
    }
    mTyping = engine::Routines::Start(this, TypeSteps());
}

void UI_CashoutPre::OnHide() { engine::Routines::Stop(mTyping); }

engine::Routine UI_CashoutPre::TypeSteps() {
    // With all six texts present the typing takes about 3 * (0.5 + 1) = 4.5 seconds before the
    // button appears.
    for (int i = 0; i < kSteps; ++i) {
        if (i > 0) {
            if (mDot) mDot->fillAmount = kDotFill[i];
            CashOutUtil::SetActive(mSteps[i].marker, true);
        }
        co_await TypeIn(mSteps[i].label, mSteps[i].labelKey, kLabelSeconds);
        co_await TypeIn(mSteps[i].description, mSteps[i].descriptionKey, kDescriptionSeconds);
    }
    CashOutUtil::SetActive(mButton, true);
}

// The whole text is set at once and revealed a character at a time, so its tags apply from the
// start and it never moves while it grows.
engine::Routine UI_CashoutPre::TypeIn(engine::ui::Text* text, LanguageEnum key, float seconds) {
    // A missing widget ends the wait at once, so the sequence moves on and still reaches the
    // button.
    if (!text) co_return;
    CashOutUtil::SetText(text, LanguageManager::Instance().GetString(key));
    const int characters = text->CharacterCount();
    float elapsed = 0.0f;
    while (elapsed < seconds) {
        // 20 characters over 0.5 s show 20 * 0.1 / 0.5 = 4 after 0.1 s. The first pass sets 0
        // before any frame is awaited, so the full text does not flash up.
        text->maxVisibleCharacters = std::min(characters, static_cast<int>(static_cast<float>(characters) * elapsed / seconds));
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime;
    }
    // The loop ends without a pass at the full count, so the limit is lifted here to show the last
    // characters.
    text->maxVisibleCharacters = -1;
}
