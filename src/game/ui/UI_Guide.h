#pragma once
// The guide overlay: darkens the screen except a hole over one widget, points a hand at it and
// ends when the player taps it (or, for most guides, anywhere else). Its end is sent as
// GuideEndEvent.
#include "game/ui/GuideType.h"
#include "game/ui/UIView.h"

#include "engine/core/Math.h"

class GuideMask;

class UI_Guide : public UIView {
    ENGINE_COMPONENT(UI_Guide)
public:
    static constexpr float kHolePadding = 50.0f;
    static constexpr int kCashGuideIconBase = 3073;

    UI_Guide() = default;
    UI_Guide(const UI_Guide& other) : UIView(other) {}

    UILayers Layer() const override { return UILayers::MaskLayer; }
    void OnInit() override;
    void OnShow(const std::any& msg) override;
    void OnHide() override;
    void SetLanguage() override;

    // A tap on the highlighted area (or a guide button): the guide ends as tapped.
    void OnGuideAreaClick();
    // A tap elsewhere: ignored while a cash-out guide waits for its own area.
    void OnMaskClick();
    static bool IgnoresTapsOutside(GuideType type);

    GuideType guideType() const { return mGuideType; }
    bool isClickGuideArea() const { return mIsClickGuideArea; }
    // Where the highlight went, in the panel's space (from its centre) and its size.
    engine::Vec2 HighlightPosition() const { return mPosition; }
    engine::Vec2 HighlightSize() const { return mSize; }

private:
    GuideMask* mMask = nullptr;
    GuideType mGuideType = GuideType::PlayGame;
    bool mIsClickGuideArea = false;
    engine::Vec2 mPosition{0.0f};
    engine::Vec2 mSize{0.0f};
};
