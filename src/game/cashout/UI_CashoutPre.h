#pragma once
// The one-time introduction to cashing out, a full screen on the main layer. Each time it opens
// it marks the introduction seen (HasShowCoPre: the cash-out buttons open the list from then on)
// and types its three steps in one after another, the progress line filling beside them, before
// its button shows:
//
//   step 1 label (0.5 s), description (1 s) -> line to the second mark, step 2 shows, its label
//   and description -> line full, step 3 the same -> "Btn" shows; it closes the screen.
#include "game/ui/UIView.h"

#include "game/config/LanguageEnum.h"

#include "engine/routine/Routine.h"
#include "engine/routine/Routines.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class UI_CashoutPre : public UIView {
    ENGINE_COMPONENT(UI_CashoutPre)
public:
    static constexpr int kTitleAmount = 100000;  // "Cash out up to" this (hundredths)
    static constexpr float kLabelSeconds = 0.5f;
    static constexpr float kDescriptionSeconds = 1.0f;
    // The progress line's fill at the first, second and third step.
    static constexpr float kDotFill[3] = {0.145f, 0.576f, 1.0f};
    static constexpr int kSteps = 3;

    UI_CashoutPre() { mLayer = UILayers::MainLayer; }
    UI_CashoutPre(const UI_CashoutPre& other) : UIView(other) {}

    UILayers Layer() const override { return UILayers::MainLayer; }
    void OnInit() override;
    void SetLanguage() override;
    void OnShow(const std::any& msg) override;
    void OnHide() override;

    // Whether the steps are still being typed in.
    bool IsTyping() const { return mTyping.IsRunning(); }

private:
    struct Step {
        engine::GameObject* marker = nullptr;  // "Mid/1" .. "Mid/3"
        engine::ui::Text* label = nullptr;     // "Mid/Lable1" ..
        engine::ui::Text* description = nullptr;  // "Mid/Des1" ..
        LanguageEnum labelKey{};
        LanguageEnum descriptionKey{};
    };

    engine::Routine TypeSteps();
    engine::Routine TypeIn(engine::ui::Text* text, LanguageEnum key, float seconds);

    Step mSteps[kSteps];
    engine::GameObject* mButton = nullptr;
    engine::ui::Image* mDot = nullptr;
    engine::ui::Text* mTitle = nullptr;
    engine::RoutineHandle mTyping;
};
