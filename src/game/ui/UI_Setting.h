#pragma once
// The settings popup: sound and music switches, the terms of use, the support mail, and a hidden
// counter on the terms page that shows the "GameSet" object from its twentieth tap.
#include "game/ui/UIWindowBase.h"

#include "engine/scene/GameObject.h"

class UI_Setting : public UIWindowBase {
    ENGINE_COMPONENT(UI_Setting)
public:
    static constexpr int kGameSetTaps = 20;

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
