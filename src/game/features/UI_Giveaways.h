#pragma once
// The giveaways screen: fragments of eleven real prizes (the reward kinds Macbook .. CashCard)
// won on a wheel of eight slots, spun with the day's giveaways token or for a rewarded video,
// and the gift list of what is held against what each prize needs. Every eight days all
// fragments are cleared (the player record does it; the clock at the top counts down to it).
//
// Map: set-up -> show and hide -> gift list -> spin button -> the wheel (build, spin, run) ->
// the state for the test driver.
//
// Layout: "UpLayer" ("BackButton", "HelpButton", "ClockBGImage/TimeText", "TokenBg/Num"),
// "View/TitleBg" ("Text1", "Text2"), "View/RewardPanel" ("Title", "AllReward/RewardItem" the
// first wheel slot, "SpinButton" with "ContentTips", "ADIcon", "FreeText", "EnergyNum",
// "EnergyIconImage", "RefreshButton/RefreshText"), "View/GiftListBGViewImage" ("Title",
// "Mask/AllGifts/GiftItem" the first gift row), "HelpPanel" ("TitleText", "CloseButton",
// "View/Mask/ContentText"). The other seven slots and ten rows are copies of the first.
#include "game/core/Reward.h"
#include "game/features/SpinItemData.h"
#include "game/ui/UIView.h"

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Routines.h"

#include <vector>

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

class GiftItem;
class SpinItem;

class UI_Giveaways : public UIView {
    ENGINE_COMPONENT(UI_Giveaways)
public:
    static constexpr int kGifts = 11;
    static constexpr int kSlotColumns = 4;
    static constexpr int kGiftColumns = 2;
    // Where the copies go: each column and row this far from the first (canvas units).
    static constexpr engine::Vec2 kSlotStep{235.0f, 235.0f};
    static constexpr engine::Vec2 kGiftStep{470.0f, 112.0f};
    static constexpr float kStopPause = 0.5f;     // from the stop to the payout
    static constexpr float kRebuildPause = 0.2f;  // from the payout to a new wheel
    static constexpr const char* kAdSys = "giveaway";
    static constexpr const char* kSpinDes = "实物抽奖-开始抽奖";
    static constexpr const char* kRefreshDes = "实物抽奖-奖励刷新";

    UI_Giveaways() { mLayer = UILayers::MainLayer; }
    UI_Giveaways(const UI_Giveaways& other) : UIView(other) {}

    UILayers Layer() const override { return UILayers::MainLayer; }
    void OnInit() override;
    void SetLanguage() override;
    void OnShow(const std::any& msg) override;
    void OnHide() override;

    void RefreshGiftList();
    void RefreshSpinButton();
    // A new wheel of eight slots.
    void RandomSpinList();
    void OnSpinClick();
    void OnRefreshClick();

    // The gift row showing kind `reward`'s fragments, for row i: kind 15 first, then 5 to 14.
    static Reward GiftKind(int row);

    // ---- State (tests, the test driver) ----
    const std::vector<SpinItemData>& SpinDatas() const { return mSpinDatas; }
    const std::vector<SpinItem*>& SpinItems() const { return mSpinItems; }
    const std::vector<GiftItem*>& GiftItems() const { return mGiftItems; }
    int CurIndex() const { return mCurIndex; }
    bool IsSpinning() const { return mSpinning; }
    // The slot the last finished spin stopped on and what it paid; -1 before the first.
    int LastTarget() const { return mLastTarget; }
    const SpinItemData& LastPrize() const { return mLastPrize; }

private:
    void Light(int slot);
    void StartWheel(int target);
    engine::Routine RunWheel(int target);
    void Pay(int target);

    std::vector<GiftItem*> mGiftItems;
    std::vector<SpinItem*> mSpinItems;
    std::vector<SpinItemData> mSpinDatas;
    int mCurIndex = -1;
    engine::GameObject* helpPanel = nullptr;
    engine::ui::Text* timeText = nullptr;
    engine::ui::Text* mTokenNum = nullptr;
    engine::GameObject* mAdIcon = nullptr;
    engine::GameObject* mFreeText = nullptr;
    engine::ui::Text* mEnergyNum = nullptr;
    engine::GameObject* mEnergyIcon = nullptr;
    bool mSpinning = false;
    engine::RoutineHandle mRun;
    int mLastTarget = -1;
    SpinItemData mLastPrize;
};
