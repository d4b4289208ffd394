#pragma once
// The controller of the pusher table: starts the game run when play really starts, turns each
// tap into one dropped object paid with one token (the tap rule), keeps the more-coins progress
// and owns the small counters of the table. Its reward routines (coin rains, push-all stacks,
// boxes, the shake prize) live in GameManagerRewards.cpp.
//
// Map: scene references -> state -> start of the run -> tap rule -> drops -> rewards.
#include "game/core/MonoSingleton.h"
#include "game/table/CoinType.h"
#include "game/table/TableItemType.h"

#include "engine/core/DateTime.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/core/Math.h"

#include <deque>
#include <functional>
#include <map>
#include <string>

class TableItem;
struct RealStartGameEvent;
struct SlotNumChangeEvent;

class GameManager : public MonoSingleton<GameManager> {
    ENGINE_COMPONENT(GameManager)
public:
    // The tap rule's tables.
    static constexpr int StarterTaps = 50;       // taps up to this many tokens spent use the starter table
    static constexpr int StarterRange = 155;     // r in 0..154
    static constexpr int NormalRange = 100;      // a in 0..99
    static constexpr int GoldRange = 420;        // b in 0..419
    static constexpr int MaxThreeBoxes = 2;
    static constexpr int ScratchSpacing = 21;
    static constexpr float DropSpeed = 8.0f;     // units per second, straight down
    static constexpr float ReleaseDelay = 0.8f;  // seconds until the rotation is freed and the drop begins
    static constexpr float DropSoundDelay = 0.3f;
    static constexpr float TipIdleSeconds = 3.0f;
    static constexpr float BadgeShownX = 83.0f;
    static constexpr float BadgeHiddenX = -123.0f;
    // The push-all reward's types (skillPushAll): the stack that rises.
    static constexpr int PushAllCash160 = 0;
    static constexpr int PushAllCash60 = 1;
    static constexpr int PushAllGold160 = 2;
    static constexpr int PushAllGold60 = 3;

    // ---- Scene references (paths in the scene, found in Awake) ----
    engine::ObjectRef coinLeft, coinRight, coinRoot, centerRoot, ShakeDropPos, slotsMachine, tapTip,
        texSlotNumber, slotNumRoot, GoldPosT, CashPosT;

    // ---- State ----
    bool canClick = false;
    bool FlyToken = false;
    int clickCoin = 0;
    float mTipCount = 0.0f;
    bool isplay777 = false;
    engine::DateTime NextSlotTime;
    // The coin rain now falling (in memory only).
    int currentCoinDropNumber = 0;
    int currentCoinDropType = 0;

    // Spins finished, kept under "SlotCount".
    int SlotCount() const;
    void SetSlotCount(int value);

    // Outcome indices the test buttons force for the next spins (DebugEvent), oldest first; -1
    // clears the way for a normal draw. The slot machine's draw takes them in order.
    std::deque<int> slotQueue;

    GameManager();
    // The controller in the scene, or null; unlike Instance() it never creates one.
    static GameManager* Existing();

    // ---- The tap rule ----
    // One tap of the table at the pointer's screen x.
    void clickCoinControl();
    // The drop's world x for a screen x (pixels): clamped to the span between the drop markers.
    float DropWorldX(float screenX) const;

    // ---- Drops at the tap ----
    void dropCoin(CoinType type);
    void dropRandomPositionCoin(CoinType type);
    void dropVipCard();
    void dropThreeBox();
    void dropScratchCard();
    void dropBigCashIcon();
    void dropCircelCash();

    void AddMoreCoinProgress();
    void deductionSlotNumber();
    void OnStartGame(const RealStartGameEvent& e);

    // ---- Table rewards (GameManagerRewards.cpp) ----
    void randomNumberCoin(int count, CoinType type, bool fromSlot);
    void recovery();
    void UseMoreCoin();
    void skillPushAll(int type);
    void randomBoxReward();
    void dropVipCardReward();
    void DropShakeCoin();

    // Places `item` under the drop root at `world`, zero rotation, frozen, falling at `speed`,
    // woken with `shake`; after 0.8 s unfrozen and its drop begun. Null items are ignored.
    void Release(TableItem* item, engine::Vec3 world, float speed = DropSpeed, bool shake = false);
    // The drop point at the markers' height and depth for a world x.
    engine::Vec3 DropPoint(float worldX) const;
    // A random world x between the markers.
    float RandomDropX() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;

private:
    engine::Routine StartGame();
    engine::Routine ReleaseLater(engine::ObjectRef object, float delay);
    engine::Routine RandomNumberCoinRoutine(int count, CoinType type, bool fromSlot);
    void OnSlotNumChange(const SlotNumChangeEvent& e);
    // With spins waiting, asks the slot machine to run its spin loop (RunSlotEvent).
    void RunSlotWhileWaiting();
    void RefreshSlotBadge(bool animate);
    void DropAtTap(TableItem* item);
    void NormalPhaseDrop();
    static CoinType StarterCoin(int r);
    static CoinType GoldCoin(int b);

    // Scene paths of the references, as the scene sets them.
    std::map<std::string, std::string> mPaths;
};
