#pragma once
// The loading screen of the first game run: fills its bar over at most loadingMaxTime seconds
// (fifteen times faster once the configuration check has finished), waits while the test panel
// shows, loads the scene "Game" and closes with destroy. A hidden button opens the test panel
// from its sixth tap.
#include "game/ui/UIView.h"

#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class UI_Loading : public UIView {
    ENGINE_COMPONENT(UI_Loading)
public:
    static constexpr int kTestPanelTaps = 6;

    float loadingMaxTime = 15.0f;
    float loadingMinTime = 1.0f;
    int mNumInt = 0;

    UI_Loading() = default;
    UI_Loading(const UI_Loading& other) = default;

    void OnInit() override;
    void OnShow(const std::any& msg) override;
    void OnHide() override {}
    void SetLanguage() override;

    // "37%" for 37.9 % of the bar; 100 % only when the bar is full.
    static std::string ProgressText(float timer, float maxTime);

    void OnDebugButton();
    float Timer() const { return mTimer; }

    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;

private:
    engine::Routine Loading();
    void ShowProgress();

    engine::ui::Image* mFill = nullptr;
    engine::ui::Text* mValueText = nullptr;
    engine::ui::Text* mTipsText = nullptr;
    float mTimer = 0.0f;
};
