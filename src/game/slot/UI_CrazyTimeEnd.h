#pragma once
// The end of Virur Oruz: the cash and gold collected during the mode, and a roulette strip of
// multipliers. Claiming (free the first time, then for a rewarded video) spins the strip onto the
// drawn multiplier (x2 to x10) and pays the sum times it; closing pays the plain sum and offers an
// interstitial. The first end panel has no close button. The totals are cleared when it hides.
//
// The strip holds 31 cells side by side; cell 2 ("X?") rests in the window and cell 27, where the
// strip stops, always shows the drawn multiplier, which its neighbours 25, 26, 28 and 29 never show.
#include "game/ui/UIWindowBase.h"

#include "engine/routine/Routine.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

class UI_CrazyTimeEnd : public UIWindowBase {
    ENGINE_COMPONENT(UI_CrazyTimeEnd)
public:
    static constexpr std::array<int, 5> Rates = {2, 3, 5, 8, 10};
    static constexpr int kRateRange = 48;  // r in 0..47 (weights 30, 10, 5, 2, 1)
    static constexpr int kCellCount = 31;
    static constexpr int kStopCell = 27;
    static constexpr int kGuardRefillCell = 25;  // the refill made here leaves the multiplier out
    static constexpr float kCellWidth = 136.0f;  // cell i rests at x = (i - 2) * width
    static constexpr float kSpinX = -3420.0f;
    static constexpr float kStopX = -3400.0f;    // = -(27 - 2) * 136: cell 27 in the window
    static constexpr float kSpinSeconds = 3.0f;
    static constexpr float kSettleSeconds = 1.0f;
    static constexpr float kCloseAfterCountSeconds = 0.5f;
    static constexpr float kIconGap = 20.0f;

    int mRate = 2;
    std::vector<engine::ui::Text*> mTexts;  // the strip's cells in order
    engine::GameObject* mItemPanenl = nullptr;
    engine::GameObject* mItem = nullptr;
    engine::ui::Text* mRateText = nullptr;
    engine::ui::Text* mGoldNum = nullptr;
    engine::ui::Text* mCashNum = nullptr;

    UI_CrazyTimeEnd() = default;
    UI_CrazyTimeEnd(const UI_CrazyTimeEnd& other) : UIWindowBase(other) {}

    // The multiplier of a draw r in 0..47.
    static int RateFor(int r);

    void OnInit() override;
    void SetLanguage() override;
    void OnShow(const std::any& msg) override;
    void OnHide() override;

    void OnClaim();
    void OnClose();

    std::vector<std::string> CellTexts() const;
    bool IsPaying() const { return mPaying; }

private:
    void FillStrip();
    engine::Routine Roulette();
    void PayWithAnim(bool cash, int amount);

    bool mPaying = false;
    engine::ui::Button* mClaimButton = nullptr;
    engine::ui::Button* mCloseButton = nullptr;
    engine::GameObject* mAdIcon = nullptr;
    engine::ui::Text* mClaimLabel = nullptr;
    engine::GameObject* mTip = nullptr;
};
