/*
 * Connects the settings buttons to the audio state, the terms page and the support mail, and
 * arranges the list by consent region. OnInit finds the objects and adds the listeners once;
 * OnShow clears what the last visit left behind. AudioManager owns the sound and music states, and
 * the panel keeps no copy: each switch changes the state there and then redraws both rows from it.
 */
#include "game/ui/UI_Setting.h"

#include "game/config/LanguageComponent.h"
#include "game/ui/ExtendsUtil.h"
#include "game/ui/AudioManager.h"
#include "game/ui/SupportMail.h"

#include "sdk/ads/MediationSdk.h"

#include "engine/ui/Button.h"

void UI_Setting::OnInit() {
    // Either reference stays empty when the prefab lacks the object, so the methods using them
    // test first.
    mGameSet = gameObject()->Find("GameSet");
    mTermOfUs = gameObject()->Find("TermOfUs");
    auto button = [this](const char* path) { return ExtendsUtil::Find<engine::ui::Button>(gameObject(), path); };
    if (auto* debug = button("TermOfUs/DebugBtn")) debug->onClick.AddListener([this] { OnTermsDebugButton(); });
    ExtendsUtil::AddClickEvent(button("Bg/CloseBtn"), [this] { CloseSelf(); });
    ExtendsUtil::AddClickEvent(button("Bg/AllItems/TeamOfUs"), [this] { ShowTerms(); });
    ExtendsUtil::AddClickEvent(button("Bg/AllItems/ContactUs"), [] { SupportMail::SendEmail(); });
    ExtendsUtil::AddClickEvent(button("Bg/Sound"), [this] { ToggleSound(); });
    ExtendsUtil::AddClickEvent(button("Bg/Music"), [this] { ToggleMusic(); });
    ExtendsUtil::AddClickEvent(button("TermOfUs/MaskBG/CloseButton"), [this] { HideTerms(); });
    RefreshToggles();
}

void UI_Setting::SetLanguage() {
    auto* language = gameObject()->GetComponent<LanguageComponent>();
    // The component is added only when the prefab has none, so one already set up there is reused.
    if (!language) language = gameObject()->AddComponent<LanguageComponent>();
    language->AddTextAndLanguageEnum("Bg/Title", LanguageEnum::Setting_Title);
    language->AddTextAndLanguageEnum("Bg/AllItems/TeamOfUs/NameText", LanguageEnum::Module_Setting_TermOfUs);
    language->AddTextAndLanguageEnum("TermOfUs/MaskBG/TitleText", LanguageEnum::Module_Setting_TermOfUs);
    language->AddTextAndLanguageEnum("Bg/AllItems/ContactUs/NameText", LanguageEnum::Module_Setting_ContactUs);
    language->AddTextAndLanguageEnum("Bg/AllItems/GdprBtn/NameText", LanguageEnum::gdpr_btn_text);
    language->AddTextAndLanguageEnum("TermOfUs/MaskBG/View/Mask/Content/Text1", LanguageEnum::Module_Setting_TermOfUs1);
    language->AddTextAndLanguageEnum("TermOfUs/MaskBG/View/Mask/Content/Text2", LanguageEnum::Module_Setting_TermOfUs2);
    language->SetLanguage();
}

void UI_Setting::OnShow(const std::any&) {
    AudioManager::Instance().PlayShowWindow();
    HideTerms();
    // The taps must fall within one visit: after 19 taps, closing and reopening starts again at 0.
    numInt = 0;
    RefreshToggles();
    // The privacy button shows when the ad mediation SDK's consent configuration places the user
    // in the consent region (not before the SDK has started).
    const bool consentRegion =
        sdk::MediationSdk::Instance().Configuration().consentFlowUserGeography == sdk::ConsentGeography::Gdpr;
    if (engine::GameObject* gdpr = gameObject()->Find("Bg/AllItems/GdprBtn")) gdpr->SetActive(consentRegion);
    // Changes only the height, keeping the horizontal place from the prefab; a missing entry is
    // skipped.
    auto placeY = [this](const char* path, float y) {
        if (engine::GameObject* item = gameObject()->Find(path))
            if (engine::RectTransform* rect = item->rectTransform()) rect->anchoredPosition.y = y;
    };
    // With the privacy button shown the two entries stand at 90 and -123, leaving it room; without
    // it they stand at 9 and -244. Both cases set both heights, since a reused panel still holds
    // those of its last show.
    placeY("Bg/AllItems/TeamOfUs", consentRegion ? 90.0f : 9.0f);
    placeY("Bg/AllItems/ContactUs", consentRegion ? -123.0f : -244.0f);
}

// The marks get opposite states, so a row that has both shows exactly one. A row with just one
// mark still works.
void UI_Setting::ShowToggle(const char* rowPath, bool on) {
    engine::GameObject* row = gameObject()->Find(rowPath);
    if (!row) return;
    if (engine::GameObject* onMark = row->Find("On")) onMark->SetActive(on);
    if (engine::GameObject* offMark = row->Find("Off")) offMark->SetActive(!on);
}

void UI_Setting::RefreshToggles() {
    ShowToggle("Bg/Sound", AudioManager::Instance().SoundOn());
    ShowToggle("Bg/Music", AudioManager::Instance().MusicOn());
}

void UI_Setting::ToggleSound() {
    auto& audio = AudioManager::Instance();
    // The new state is the opposite of what AudioManager reports, and the redraw asks it again, so
    // the marks follow the stored state and not the tap.
    audio.SetSoundState(!audio.SoundOn());
    RefreshToggles();
}

void UI_Setting::ToggleMusic() {
    auto& audio = AudioManager::Instance();
    audio.SetMusicState(!audio.MusicOn());
    RefreshToggles();
}

// The layout pass runs every frame, so the terms' scrolled text lays itself out when shown.
void UI_Setting::ShowTerms() {
    if (mTermOfUs) mTermOfUs->SetActive(true);
}

void UI_Setting::HideTerms() {
    if (mTermOfUs) mTermOfUs->SetActive(false);
}

void UI_Setting::OnTermsDebugButton() {
    ++numInt;
    // The comparison also holds past the limit, so further taps merely activate the object again.
    // Taps are counted even when there is no such object.
    if (numInt >= kGameSetTaps && mGameSet) mGameSet->SetActive(true);
}
