#pragma once
// The settings popup: sound and music switches, the terms of use, the support mail, and a hidden
// counter on the terms page that shows the "GameSet" object from its twentieth tap.
#include "game/ui/UIWindowBase.h"

#include "engine/scene/GameObject.h"

#include <functional>

class UI_Setting : public UIWindowBase {
    COIN_COMPONENT(UI_Setting)
public:
    static constexpr int kGameSetTaps = 20;
    static constexpr int kConsentRegion = 1;

    // The ad mediation SDK's consent geography (1: the user is in the consent region); the ad
    // adapter installs it. Without it the privacy button stays hidden.
    static inline std::function<int()> consentGeography;

    int numInt = 0;

    UI_Setting() = default;
    UI_Setting(const UI_Setting& other) = default;

    void OnInit() override;
    void OnShow(const std::any& msg) override;
    void SetLanguage() override;

    void ToggleSound();
    void ToggleMusic();
    void ShowTerms();
    void HideTerms();
    void OnTermsDebugButton();

private:
    void ShowToggle(const char* rowPath, bool on);
    void RefreshToggles();

    engine::ObjectRef mGameSet;
    engine::ObjectRef mTermOfUs;
};
