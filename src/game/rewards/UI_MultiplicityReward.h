#pragma once
// The multiplier-strip popup: the reward with "+" and its amount, and a strip of multipliers that
// a rewarded video sets spinning. The strip always stops on the multiplier that is paid (cell 27)
// and the cells beside it never show that value; declining pays the base amount.
#include "game/rewards/UIMultiplicityRewardData.h"
#include "game/ui/UIWindowBase.h"

#include "engine/routine/Routine.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class UI_MultiplicityReward : public UIWindowBase {
    ENGINE_COMPONENT(UI_MultiplicityReward)
public:
    static constexpr int RATE_COUNT = 5;
    static constexpr int kCellCount = 31;
    static constexpr int kStopCell = 27;
    static constexpr float kCellWidth = 155.0f;  // cell i rests at x = (i - 2) * width: cell 2 in the middle
    static constexpr float kSpinX = -3895.0f;
    static constexpr float kStopX = -3875.0f;  // = -(27 - 2) * 155: cell 27 in the middle
    static constexpr float kSpinSeconds = 3.0f;
    static constexpr float kSettleSeconds = 1.0f;
    static constexpr float kIconGap = 20.0f;

    UI_MultiplicityReward() = default;
    UI_MultiplicityReward(const UI_MultiplicityReward& other) : UIWindowBase(other) {}

    void OnInit() override;
    void SetLanguage() override;
    void OnShow(const std::any& msg) override;

    void OnMore();
    void OnDecline();

    // The strip's cell texts as they read now (tests).
    std::vector<std::string> CellTexts() const;
    bool IsPaying() const { return mPaying; }

private:
    void FillStrip();
    engine::Routine SpinAndPay();
    void Pay(int amount);

    UIMultiplicityRewardData mData;
    bool mPaying = false;
    std::vector<engine::ui::Text*> mCells;

    engine::GameObject* mStrip = nullptr;
    engine::ui::Text* mNum = nullptr;
    engine::ui::Image* mIcon = nullptr;
    engine::ui::Text* mRate = nullptr;
    engine::ui::Button* mMoreButton = nullptr;
    engine::GameObject* mAdIcon = nullptr;
    engine::ui::Text* mMoreLabel = nullptr;
    engine::ui::Button* mCloseButton = nullptr;
};
