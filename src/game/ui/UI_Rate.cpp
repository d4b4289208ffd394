/*
 * Decides whether to ask for a rating and runs the popup that asks. ReviewApp opens the panel
 * through UIManager; Btn1 closes it, and Btn2 opens the review first. Both closings lead to
 * OnHide, which stores the mark that ReviewApp's check relies on.
 */
#include "game/ui/UI_Rate.h"

#include "game/analytics/AppReviewManager.h"
#include "game/config/LanguageComponent.h"
#include "game/core/GameDataManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/ExtendsUtil.h"
#include "game/ui/UIManager.h"

#include "engine/platform/PrefsStore.h"
#include "engine/ui/Button.h"

void UI_Rate::ReviewApp() {
    // The flag is cleared even when the popup does not open; without loaded user data this step is
    // skipped.
    if (GameData* data = GameDataManager::UserData()) data->NeedShowRate = false;
    if (!engine::PrefsStore::Instance().HasKey("HasReview")) UIManager::Instance().ShowUIView("UI_Rate");
}

void UI_Rate::OnInit() {
    ExtendsUtil::AddClickEvent(ExtendsUtil::Find<engine::ui::Button>(gameObject(), "BASE/Btn1"),
                               [this] { CloseSelf(); });
    ExtendsUtil::AddClickEvent(ExtendsUtil::Find<engine::ui::Button>(gameObject(), "BASE/Btn2"), [this] {
        AppReviewManager::Instance().OpenReview();
        CloseSelf();
    });
}

void UI_Rate::SetLanguage() {
    auto* language = gameObject()->GetComponent<LanguageComponent>();
    if (!language) language = gameObject()->AddComponent<LanguageComponent>();
    language->AddTextAndLanguageEnum("BASE/TopBg/Title", LanguageEnum::Good_Reputation_Tips2);
    language->AddTextAndLanguageEnum("BASE/Tip", LanguageEnum::Good_Reputation_Tips);
    // The numbers cross: Btn1 takes the text Btn2 and the other way round, so matching the digits
    // would swap the captions.
    language->AddTextAndLanguageEnum("BASE/Btn1/content", LanguageEnum::Good_Reputation_Btn2);
    language->AddTextAndLanguageEnum("BASE/Btn2/content", LanguageEnum::Good_Reputation_Btn1);
    language->SetLanguage();
}

void UI_Rate::OnShow(const std::any&) { AudioManager::Instance().PlayShowWindow(); }

// Marking on hide instead of in a button handler covers a close from elsewhere too.
void UI_Rate::OnHide() { AppReviewManager::Instance().SetHasReview(true); }
