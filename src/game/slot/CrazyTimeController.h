#pragma once
// Virur Oruz, the 30 s bonus mode. Started by the main screen at 500 points (and again when the
// screen shows while a mode was cut short by a quit), it waits for any push-all reward to end,
// hides the lamp row, sets the pusher on its Virur Oruz sweep and rains free coins onto the table,
// cash coins first, then gold, one every 0.1 s, while its clock counts down. The clock and the rain
// hold while a slot push-all reward runs (isPause), a panel is up (isCrazyTimePause) or a scratch
// card shows. At the end the lamps come back, the music returns, and when anything was collected
// the end panel offers the sum again with a multiplier.
//
// The mode's state lives in the player record (IsCrazyTimeState, CrazyTimeTime, the totals), so a
// restart resumes it with the time left and fresh coin budgets.
//
// Map: scene references -> start -> the running mode -> the end -> the coin badges.
#include "game/core/MonoSingleton.h"
#include "game/table/CoinType.h"

#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"

#include <deque>
#include <map>
#include <string>

namespace engine::ui {
class Text;
}

class CrazyTimeController : public MonoSingleton<CrazyTimeController> {
    ENGINE_COMPONENT(CrazyTimeController)
public:
    static constexpr float kCoinInterval = 0.1f;  // seconds between two rained coins
    static constexpr int kCashKindRange = 260;    // r in 0..259 picks the cash coin's kind
    static constexpr float kBadgeShownX = 83.0f;
    static constexpr float kBadgeHiddenX = -123.0f;
    static constexpr float kBadgeSlideSeconds = 0.3f;
    static constexpr float kMusicRiseSeconds = 2.0f;

    // Coins rained by a mode: by CrazyTimeCount at its start.
    struct Budget {
        int cash;
        int gold;
    };
    static Budget BudgetFor(int crazyTimeCount);
    // The mode's time left as its displays write it: whole seconds, two digits at least ("07s").
    static std::string SecondsText(int ms);
    // The cash coin of a draw r in 0..259 (weights 10, 15, 25, 45, 75, 90 from Green100 down).
    static CoinType CashCoin(int r);

    bool isCrazyTime = false;  // a mode runs in this app run
    bool isPause = false;      // a slot push-all reward holds the mode
    std::deque<int> crazyTime;  // starts asked for while a mode runs, oldest first
    int mCrazyTimeSound = -1;   // the looping music's effect player, -1 when none
    engine::ObjectRef mCrazyTimeEffect, mCrazyTimeEffectObj;
    engine::ObjectRef mCashRoot, mGoldRoot;
    engine::ui::Text* mCashText = nullptr;
    engine::ui::Text* mGoldText = nullptr;

    CrazyTimeController();
    // The controller in the scene, or null; unlike Instance() it never creates one.
    static CrazyTimeController* Existing();
    CrazyTimeController(const CrazyTimeController& other) : MonoSingleton(other), mPaths(other.mPaths) {}

    // Runs a mode whose clock is the record's CrazyTimeTime (the argument is kept only when a
    // mode is already running: it waits its turn).
    void startCrazyTime(int time);

    int greenCoinNumber() const { return mGreenCoinNumber; }
    void setGreenCoinNumber(int value);
    int coinNumber() const { return mCoinNumber; }
    void setCoinNumber(int value);

    // The clock holds now (a push-all reward, a panel, a scratch card).
    bool ClockHolds() const;

    void Awake() override;
    void OnDestroy() override;
    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;

private:
    engine::Routine StartRoutine();
    engine::Routine ModeRoutine();
    engine::Routine EndRoutine();
    void DropOneCoin();
    void ShowEffects(bool show);
    static void SlideBadge(engine::GameObject* root, int before, int after);

    int mGreenCoinNumber = 0;
    int mCoinNumber = 0;
    // Scene paths of the references (prefab fields).
    std::map<std::string, std::string> mPaths;
};
