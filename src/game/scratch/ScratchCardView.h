#pragma once
// One scratch card on screen, from its opening to its close:
//
//   created (locked, growing in from "StartPosition") -> waiting locked -> closed by its close
//   button, or unlocked (free while isUseScratch > 0, else for a rewarded video) and dealt ->
//   scratched to half -> the winning cells blink and pay their shares with flying icons -> the
//   card shrinks away.
//
// The card is built from the layout "Scratch/UI_Scratch" on the popup layer, outside the panel
// manager (it is no panel). While it is open UIManager::ScratchCardShowing (HasShow of the rules)
// holds the collector's queue of icon flights and pauses the game; closing ends the queue's turn
// (CollectOtherEffectMgr::EndEffect). Only one card is open at a time: a card asked for while one
// is open waits in that queue. Cards are asked for by ShowScratchCardEvent (ScratchGame.h).
//
// Map: 1 opening (ShowScratch, created, first frame) -> 2 unlock and close buttons -> 3 the deal
// -> 4 the scratched step and the payout -> 5 the two closings -> 6 state for the test driver.
#include "game/core/Reward.h"
#include "game/scratch/ScratchResult.h"

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <nlohmann/json_fwd.hpp>

#include <vector>

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

class Scratch;
class ScratchItem;

class ScratchCardView : public engine::Component {
    ENGINE_COMPONENT(ScratchCardView)
public:
    static constexpr const char* kLayout = "Scratch/UI_Scratch";
    // Opening: from the start position at scale 0.2 to the card's place in 0.6 s, the lock
    // turning twice about the vertical axis.
    static constexpr float kGrowSeconds = 0.6f;
    static constexpr float kStartScale = 0.2f;
    static constexpr float kLockTurnDegrees = 720.0f;
    static constexpr float kLockIconGap = 20.0f;
    // The prize strip above the card: 5000 gold, 500.00 and 1000.00 cash.
    static constexpr int kTopGold = 5000;
    static constexpr int kTopCash = 50000;
    static constexpr int kTopBigCash = 100000;
    // Cash per prize unit of the cash kinds.
    static constexpr int kGreenCoinCash = 50;
    static constexpr int kBigCashCash = 100;
    static constexpr int kWaoMatches = 7;
    // The plus text: after 2 s at y 316, down to 290 in 0.15 s, up to 334 in 0.3 s, then after
    // 0.5 s it fades in 0.08 s.
    static constexpr float kAddTextDelay = 2.0f;
    static constexpr float kAddTextStartY = 316.0f;
    static constexpr float kAddTextDipY = 290.0f;
    static constexpr float kAddTextDipSeconds = 0.15f;
    static constexpr float kAddTextRiseY = 334.0f;
    static constexpr float kAddTextRiseSeconds = 0.3f;
    static constexpr float kAddTextHoldSeconds = 0.5f;
    static constexpr float kAddTextFadeSeconds = 0.08f;
    // Shrinking away 3 s after the card was scratched, over 0.6 s.
    static constexpr float kShrinkDelay = 3.0f;
    static constexpr float kShrinkSeconds = 0.6f;
    // Closing by the close button: to half size and transparent in 0.15 s.
    static constexpr float kCloseSeconds = 0.15f;
    static constexpr float kCloseScale = 0.5f;
    static constexpr const char* kUnlockAdDes = "看广告解锁刮刮卡";
    static constexpr const char* kCloseAdDes = "看插屏关闭刮刮卡";

    enum class State { Locked, Scratching, Scratched, Closing };

    // The cheat hook of the rules: always 0 in play.
    static inline int cheatIndex = 0;

    // Opens a card (the argument is not used). With a card already open, the request waits its
    // turn in the collector's queue.
    static void ShowScratch(int cheatId);
    // The open card, or null.
    static ScratchCardView* Current() { return mCurrent; }
    static void RegisterComponents();

    // Each winning cell's share of `amount`: amount / winners, the last winner taking what is
    // left, so the shares add up to `amount`. 0 for the other cells.
    static std::vector<int> SplitPrize(int amount, const std::vector<bool>& winners);

    // ---- the card's parts (found by path when it is created) ----
    engine::GameObject* contentContainer = nullptr;  // "Background"
    engine::GameObject* cardContainer = nullptr;     // "Background/CardContainer"
    engine::GameObject* itemContainer = nullptr;     // "Background/CardContainer/WhiteBg"
    engine::GameObject* fakeScratch = nullptr;       // "Background/CardContainer/FakeScratch"
    Scratch* realScratch = nullptr;                  // on "Background/CardContainer/Scratch"
    engine::Vec2 startPosition{0.0f};                // "StartPosition", as the content is placed
    engine::Vec2 endPosition{0.0f};                  // where the content was laid out
    std::vector<ScratchItem*> itemList;
    engine::GameObject* mLockMask = nullptr;  // "Background/LockMask"
    engine::ui::Button* mLockBtn = nullptr;   // "LockBtn" on the mask
    engine::GameObject* mLockAd = nullptr;    // its "Ad"
    engine::ui::Text* mLockText = nullptr;    // its "Text"
    engine::ui::Button* mCloseBtn = nullptr;  // "Close" on the mask
    engine::ui::Text* mAddText = nullptr;     // "Background/AddText"

    ScratchCardView() = default;
    ScratchCardView(const ScratchCardView& other) : Component(other) {}

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnUnlock();
    void OnClose();
    void Deal();
    void OnScratched();

    State state() const { return mState; }
    const ScratchResult& Result() const { return mResult; }
    bool Dealt() const { return mDealt; }
    float Progress() const;
    // After the scratched step: what the card pays, and each cell's share of it.
    Reward PaidReward() const { return mPaidReward; }
    int PaidAmount() const { return mPaidAmount; }
    const std::vector<int>& Shares() const { return mShares; }
    // The card for the test driver's dump (see docs/automation.md).
    nlohmann::json DumpState() const;

private:
    void FindParts();
    engine::Routine GrowIn();
    engine::Routine PayCells();
    engine::Routine ShowAddText(std::string text);
    engine::Routine ShrinkAway();
    engine::Routine CloseByButton();
    void Finish();

    static inline ScratchCardView* mCurrent = nullptr;
    State mState = State::Locked;
    bool mDealt = false;
    ScratchResult mResult;
    Reward mPaidReward = Reward::Empty;
    int mPaidAmount = 0;
    std::vector<int> mShares;
};
