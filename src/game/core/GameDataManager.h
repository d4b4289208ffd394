#pragma once
// Owns the player record for the whole process: loads it at start-up (or creates a new one),
// saves it when the app leaves the foreground, runs the day refresh and the giveaways period,
// and offers the currency operations through which every reward reaches the balances, raising
// the counter events the screens listen to.
//
//   auto& data = GameDataManager::Instance();
//   data.LoadData();                                 // start-up
//   data.AddReward(Reward::Gold, 25, true);          // +25 gold, UpdateGoldEvent
//   data.UpdateDayAndPeriod();                       // every frame
#include "game/core/GameData.h"
#include "game/core/Singleton.h"
#include "game/core/StorageKeys.h"
#include "game/core/Reward.h"

#include "engine/core/Math.h"

#include <functional>
#include <memory>
#include <optional>

class GameDataManager : public Singleton<GameDataManager> {
public:
    static constexpr const char* saveKey = StorageKeys::ROvaredData;

    // The loaded record; null until LoadData, then the same object for the whole process.
    std::unique_ptr<GameData> Data;
    // The record, or null before LoadData (MainController.UserData).
    static GameData* UserData() { return Instance().Data.get(); }
    // NeedCash of the first NewPlayerActive row, read at load.
    int mNewPlayerActiveNeedCash = 0;

    // ---- What the record takes from the game tables ----
    // The tables sit a layer up (config): they hand these over whenever their sheets load or reset.
    struct NewPlayerActiveSettings {
        int NeedCash = 0;
        int ActiveDur = 0;  // seconds
    };
    // The first NewPlayerActive row; none while that table has no row.
    static inline std::optional<NewPlayerActiveSettings> FirstNewPlayerActive;
    // The rows of the Shop table (one skin each).
    static inline int ShopCount = 0;

    // Reads the stored record, or creates and saves a new one. A stored record that does not read
    // is kept aside under "ROvaredData.damaged" and a new record replaces it. A giveaways period
    // that ended while the app was closed is moved on to the current period of its 8-day grid.
    void LoadData();
    // Writes the record (when loaded) and flushes the store.
    void Save();
    // A new player's record: the "New" values, dates at now.
    void NewData();
    // The record a new player starts with (drawing its random values).
    GameData NewRecord() const;
    // The daily refresh: a spent giveaways token comes back; NewDayEvent.
    void RefreshDayData();
    // Every fragment count to 0; ChangeFragmentsEvent.
    void ClearFragment();
    // Draws the test group "A" or "B" once (then asks for the analytics super properties,
    // SetSuperEvent); a set group never changes.
    void InitGroup();
    // The start-up object's per-frame checks: the day refresh when the date changed since the last
    // one, and one step of the giveaways period when it has ended.
    void UpdateDayAndPeriod();

    // Changes a balance by `value` (negative to spend); see the rules per kind in the source.
    void AddReward(Reward rewardtype, int value, bool updateText = true);
    // The same with an icon flying from `fromP` to the kind's counter, for the kinds that fly.
    void AddRewardWithAnim(Reward rewardtype, int value, engine::Vec3 fromP);
    // The player's holding of a kind; 0 for kinds that are not held (and before the record loads).
    int GetNumByType(Reward rewardtype) const;
    // The same read from any player record (the bot checks its books against a saved one).
    static int GetNumByType(const GameData& record, Reward rewardtype);

    // CommonCash. Setting it to NeedCash or more ends the new-player period now.
    int Cash() const;
    void SetCash(int value);
    int Amazon() const;
    void SetAmazon(int value);
    // The new-player period has not ended and the cash is still below NeedCash.
    bool IsNewPlayer() const;

    // The record's part of a Virur Oruz start at the points goal: the points back to 0, the mode's
    // time to its full length, one more mode counted, both collected totals to 0.
    void BeginCrazyTime();

    // A rewarded advert was completed.
    void AddAdTimes();
    // Any advert (rewarded or interstitial) was completed; CheckAfInitEvent.
    void AddAllAdTimes();

    // ---- Hooks to services that sit above the player record ----
    // Each is called where the rules call that service; unset, the call is skipped.
    // CashOutTaskManager.UpdateGold / UpdateCash, after a gold / cash change.
    std::function<void()> UpdateGoldHook;
    std::function<void()> UpdateCashHook;
    // FlyRewardManager.FlyTo: starts the flying icon, which raises the counter event with its
    // count-up when it lands. Unset, AddRewardWithAnim adds with the counter events at once.
    std::function<void(Reward rewardtype, int value, engine::Vec3 fromP)> FlyRewardHook;

    // ---- For the test driver's player bot (its economy report and the ledger it saves) ----
    // After every change of a held balance (GetNumByType), by how much it really moved.
    std::function<void(Reward rewardtype, int moved)> BalanceHook;
    // In Save, after the record is written to the store and before the store is flushed, so what
    // the bot keeps beside the record is saved in the same write.
    std::function<void()> SavingHook;

private:
    // Lists shorter than the record needs (an older or damaged layout) are filled up, so that
    // indexing by fragment kind or payout method is always safe.
    void RepairLists();
    bool CheckLoaded(const char* operation) const;
    // AddReward's change of a held balance (GetNumByType), within its limits: false for a kind
    // that is no held balance, and for a key gain while all three keys are held (it is lost).
    bool TakeIntoBalance(Reward rewardtype, int value);
};
