#pragma once
// The start guide of the first game run: four steps, one button each ("Guide_1" .. "Guide_4"),
// each a full-screen tap that shows the next, dimming the screen but for the part of the table
// its ring ("Ring") points out. The step reached is the player record's
// StartGuideStep (0 to 4, never back); the main screen opens the guide only while it is 0, so a
// guide left after any step does not come back.
#include "game/ui/UIView.h"

#include <array>

namespace engine {
class GameObject;
}

class UI_WallGuide : public UIView {
    ENGINE_COMPONENT(UI_WallGuide)
public:
    static constexpr int kSteps = 4;

    UI_WallGuide() { mLayer = UILayers::MainLayer; }
    UI_WallGuide(const UI_WallGuide& other) : UIView(other) {}

    UILayers Layer() const override { return UILayers::MainLayer; }
    void OnInit() override;
    void SetLanguage() override;
    void OnShow(const std::any& msg) override;
    void OnHide() override {}

    // The step button `step` (1 to 4) was tapped.
    void OnStepClick(int step);

private:
    void ShowCurrentStep();
    static void CutHole(engine::GameObject& guide);

    std::array<engine::GameObject*, kSteps> mGuides{};
};
