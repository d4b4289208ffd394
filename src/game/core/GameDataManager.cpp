/*
 * Keeps the player record from loading to saving and changes its balances. LoadData has to run
 * first: it reads the stored record or makes a new one. A reward runs from AddRewardWithAnim, or
 * straight from AddReward, into TakeIntoBalance, then to the hook for moved balances, then to the
 * hooks and events of its kind. Cash passes through SetCash, which also decides whether the
 * new-player period ends. UpdateDayAndPeriod drives the daily refresh and the giveaways periods
 * while the game runs. Save is a separate step that adding a reward does not trigger.
 */
#include "game/core/GameDataManager.h"

#include "game/core/ConstDefine.h"
#include "game/core/EventCenterManager.h"
#include "game/core/GameEvents.h"
#include "game/core/LocalDataUtil.h"
#include "game/core/TimeUtil.h"

#include "engine/core/Assert.h"
#include "engine/core/LocalClock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <cstdint>
#include <random>

using engine::LocalClock;

namespace {

// Balances stop at the 32-bit limits: a huge reward never turns a balance negative.
int Add32(int a, int b) {
    // The sum is made in 64 bits before it is cut, because adding two ints past the limit is
    // undefined in C++. 2147483647 + 1 stays 2147483647.
    return static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(a) + b, INT32_MIN, INT32_MAX));
}

GameDataManager::NewPlayerActiveSettings NewPlayerActive() {
    if (!GameDataManager::FirstNewPlayerActive) {
        engine::Log::Error("GameDataManager: the NewPlayerActive table has no row; the new-player period is off");
        return {};
    }
    return *GameDataManager::FirstNewPlayerActive;
}

// Only lengthens: a list of 8 fragments asked for 11 keeps its 8 counts and gets three zeros, and
// a longer list is left whole. The result tells whether anything was added.
template <class X>
bool FillUp(std::vector<X>& list, size_t size) {
    if (list.size() >= size) return false;
    list.resize(size, X{});
    return true;
}

}  // namespace

bool GameDataManager::CheckLoaded(const char* operation) const {
    ENGINE_FAIL_COND_V_MSG(!Data, false,
                           fmt::format("GameDataManager.{} needs the loaded player record (LoadData runs at start-up).", operation));
    return true;
}

void GameDataManager::LoadData() {
    ENGINE_FAIL_COND_MSG(Data != nullptr, "GameDataManager.LoadData runs once; the loaded record is kept as it is.");
    // Kept outside the record, so each start uses the table's present value. SetCash and
    // IsNewPlayer compare against it.
    mNewPlayerActiveNeedCash = NewPlayerActive().NeedCash;

    // A member that does not read takes a new player's value.
    std::optional<GameData> stored = LocalDataUtil::TryGetObject<GameData>(saveKey, [this] { return NewRecord(); });
    if (!stored) {
        // No record yet, or one that is no record at all (its text is kept aside): a new player.
        NewData();
        // Saving at once keeps the register time and the random draws of NewRecord; otherwise the
        // next start would make them anew.
        Save();
        return;
    }
    Data = std::make_unique<GameData>(std::move(*stored));
    RepairLists();

    if (TimeUtil::HasGone(Data->GiveawaysRefreshTime)) {
        // Stay on the 8-day grid: the end of the period that holds now.
        const int gone = TimeUtil::GetGoneTimeSec(Data->GiveawaysRefreshTime);
        // With 700000 seconds gone, 700000 % 691200 is 8800 and 682400 are left. A whole multiple
        // leaves a full period, so the result is not 0.
        const int left = ConstDefine::GiveawaysRefreshInterval - gone % ConstDefine::GiveawaysRefreshInterval;
        Data->GiveawaysRefreshTime = LocalClock::Now().AddSeconds(left);
        ClearFragment();
    }
}

void GameDataManager::Save() {
    if (!Data) return;
    LocalDataUtil::SetObject(saveKey, *Data);
    // The hook runs after the record is put in the store and before the final Save, so what it
    // adds to the store can go out with the record.
    if (SavingHook) SavingHook();
    LocalDataUtil::Save();
}

void GameDataManager::NewData() { Data = std::make_unique<GameData>(NewRecord()); }

// Builds a record without touching Data, so LoadData can also use it to supply members that do not
// read. Members not set here keep the initial values of GameData. Each call makes two draws from
// the shared random source.
GameData GameDataManager::NewRecord() const {
    const auto now = LocalClock::Now();
    const NewPlayerActiveSettings active = NewPlayerActive();
    GameData data;
    data.RegisterTime = now;
    data.LastLoginTime = now;
    data.LastRefreshDataTime = now;
    data.LastExitTime = now;
    data.ADID = "";
    data.CurrentSkin = -1;
    data.GetMoreKeysTimes = -2;
    data.GiveawaysToken = 1;
    data.GiveawaysRefreshTime = now.AddSeconds(ConstDefine::GiveawaysRefreshInterval);
    data.GiveawaysFirstGet.assign(GameData::FragmentCount, false);
    data.FragmentNums.assign(GameData::FragmentCount, 0);
    data.LoginDay = 1;
    data.CashOutInfos.assign(GameData::CashOutInfoCount, "");
    data.CurCashCashOutType = -1;
    data.NewPlayerActiveEndTime = now.AddSeconds(active.ActiveDur);
    data.NewPlayerTicketEndTime = now.AddSeconds(active.ActiveDur);
    data.CardNum = ConstDefine::InitToken;
    data.NextGetCardCd = ConstDefine::NextTokenSeconds;
    data.FirstEnter = true;
    data.CurrentCoinDropNumber = -1;
    data.CurrentCoinDropType = -1;
    data.HasSkins.assign(ShopCount, false);
    data.PlayerRewardType = "";
    data.isOneDay = true;
    data.PlayerHeadId = -1;
    data.PlayerId = -1;
    data.PlayerRankNum = -1;
    data.GameLevel = 1;
    data.TaskIndex = 1;
    data.TaskCount = 1;
    data.AfLTV = "0";
    data.GetCashNum = engine::Random::Range(5, 16);  // 5 to 15
    data.SlotState.assign(GameData::SlotStateCount, false);
    data.IgnoreAfNeed = engine::Random::Range(0, 100) < 25;
    return data;
}

void GameDataManager::RefreshDayData() {
    if (!CheckLoaded("RefreshDayData")) return;
    // Stamped before the event, so the day counts as handled when listeners run and the next frame
    // does not refresh again.
    Data->LastRefreshDataTime = LocalClock::Now();
    if (Data->GiveawaysToken == 0) Data->GiveawaysToken = 1;
    EventCenterManager::Send<NewDayEvent>();
}

void GameDataManager::ClearFragment() {
    if (!CheckLoaded("ClearFragment")) return;
    std::fill(Data->FragmentNums.begin(), Data->FragmentNums.end(), 0);
    EventCenterManager::Send<ChangeFragmentsEvent>();
}

void GameDataManager::InitGroup() {
    if (!CheckLoaded("InitGroup")) return;
    if (Data->GroupId && !Data->GroupId->empty()) return;
    // Drawn from a stream of its own, seeded from the game's seed: the configuration check that
    // calls this ends at a frame that depends on real time, and a draw from the shared source
    // there would shift every later draw of a seeded run.
    std::mt19937_64 groupDraw(engine::Random::Seed() ^ 0x9E3779B97F4A7C15ull);
    // The same game seed gives the same group. The letter is set before the request below, so its
    // receiver can read it.
    Data->GroupId = std::uniform_int_distribution<int>(0, 1)(groupDraw) == 0 ? "A" : "B";
    EventCenterManager::Request<SetSuperEvent>();  // StatisticsManager.SetSuper
}

void GameDataManager::BeginCrazyTime() {
    if (!CheckLoaded("BeginCrazyTime")) return;
    Data->CrazyTimeToken = 0;
    Data->CrazyTimeTime = ConstDefine::CrazyTimeLengthMs;
    Data->CrazyTimeCount += 1;
    Data->CrazyTimeGetCash = 0;
    Data->CrazyTimeGetGold = 0;
}

void GameDataManager::UpdateDayAndPeriod() {
    if (!Data) return;
    if (TimeUtil::IsSecondDay(Data->LastRefreshDataTime)) RefreshDayData();
    // One period per frame: a clock moved on by several periods catches up over several frames.
    if (TimeUtil::HasGone(Data->GiveawaysRefreshTime)) {
        // Counted from the old end and not from now: noticed 5 seconds late, the next end is
        // 691195 seconds away, so delays do not add up.
        Data->GiveawaysRefreshTime = Data->GiveawaysRefreshTime.AddSeconds(ConstDefine::GiveawaysRefreshInterval);
        ClearFragment();
    }
}

// Expects a loaded record; AddReward has checked it. Answers true when a held balance took the
// value, false for a lost key gain and for kinds counted elsewhere or not at all.
bool GameDataManager::TakeIntoBalance(Reward rewardtype, int value) {
    GameData& d = *Data;
    switch (rewardtype) {
    case Reward::Gold: d.Gold = Add32(d.Gold, value); return true;
    case Reward::Cash: SetCash(Add32(d.CommonCash, value)); return true;
    case Reward::Key:
        // A gain while all 3 keys are held is lost; spending never goes below 0.
        if (value > 0 && d.Key > 2) return false;
        d.Key = std::clamp(Add32(d.Key, value), 0, 3);
        return true;
    case Reward::Amazon: d.CommonAmazon = Add32(d.CommonAmazon, value); return true;
    case Reward::Gem: d.Gem = Add32(d.Gem, value); return true;
    case Reward::GameCard: d.CardNum = Add32(d.CardNum, value); return true;
    default:
        if (!IsFragmentReward(rewardtype)) return false;
        auto& count = d.FragmentNums[FragmentIndex(rewardtype)];
        count = Add32(count, value);
        return true;
    }
}

void GameDataManager::AddReward(Reward rewardtype, int value, bool updateText) {
    if (!CheckLoaded("AddReward")) return;
    GameData& d = *Data;
    const int before = GetNumByType(rewardtype);
    const bool taken = TakeIntoBalance(rewardtype, value);
    // What the balance really moved (after its limits), told before any hook or event runs.
    if (taken && BalanceHook) BalanceHook(rewardtype, GetNumByType(rewardtype) - before);
    // What follows the change; the counts that are no held balance (spins, tickets) change here.
    switch (rewardtype) {
    case Reward::Gold:
        if (UpdateGoldHook) UpdateGoldHook();
        // AddValue is the value asked for; at a 32-bit limit the balance may have moved by less.
        if (updateText) EventCenterManager::Send(UpdateGoldEvent{.AddValue = value});
        break;
    case Reward::Cash:
        if (UpdateCashHook) UpdateCashHook();
        if (value > 0) d.TotalGetCash = Add32(d.TotalGetCash, value);
        if (updateText) EventCenterManager::Send(UpdateCashEvent{.AddValue = value});
        break;
    case Reward::Key:
        if (taken && updateText) EventCenterManager::Send<UpdateKeyEvent>();
        break;
    case Reward::Amazon:
        if (updateText) EventCenterManager::Send<UpdateAmazonEvent>();
        break;
    // Fragment kinds share one event, sent whatever updateText says.
    case Reward::Macbook:
    case Reward::SamsungPhone:
    case Reward::SonyTV:
    case Reward::LV_Bag:
    case Reward::iPad:
    case Reward::DysonHairDryer:
    case Reward::Switch:
    case Reward::PhilipsCoffeeMachine:
    case Reward::GucciPerfume:
    case Reward::ChanelLipstick:
    case Reward::CashCard:
        EventCenterManager::Send<ChangeFragmentsEvent>();
        break;
    case Reward::Gem:
        break;
    case Reward::GameCard:
        // True only on the way down through 50: 50 to 49 starts a countdown, 49 to 48 does not
        // restart it.
        if (before >= ConstDefine::InitToken && d.CardNum < ConstDefine::InitToken) {
            d.NextGetCardCd = ConstDefine::NextTokenSeconds;
            EventCenterManager::Send<BeginTokenRemainingEvent>();
        }
        if (updateText) EventCenterManager::Send<UpdateGameCardEvent>();
        break;
    case Reward::SlotNum:
        d.SlotNumber = Add32(d.SlotNumber, value);
        EventCenterManager::Send<SlotNumChangeEvent>();
        break;
    case Reward::Ticket:
        if (value > 10) d.PlayrTickets = Add32(d.PlayrTickets, value);  // 10 or less are not added
        EventCenterManager::Send<UpdateTicketEvent>();
        break;
    case Reward::Empty:
    case Reward::Scratch:
    case Reward::CollectGold:
    case Reward::CollectCash:
    case Reward::BetTicket:
        break;
    default:
        engine::Log::Error("GameDataManager.AddReward: {} is no reward kind; nothing added", static_cast<int>(rewardtype));
        break;
    }
}

void GameDataManager::AddRewardWithAnim(Reward rewardtype, int value, engine::Vec3 fromP) {
    bool flies = false;
    switch (rewardtype) {
    case Reward::Gold:
    case Reward::Cash:
    case Reward::Key:
    case Reward::Amazon:
    case Reward::Gem:
    case Reward::GameCard:
    case Reward::CollectGold:
    case Reward::CollectCash:
    case Reward::Ticket:
    case Reward::BetTicket:
        flies = true;
        break;
    default:
        break;
    }
    // The hook runs before the balance changes. AddReward then credits the value at once with
    // updateText false, so gold, cash, key, amazon and token listeners get no update event from
    // it.
    if (flies && FlyRewardHook) {
        FlyRewardHook(rewardtype, value, fromP);
        AddReward(rewardtype, value, false);
        return;
    }
    // Kinds that do not fly, and every kind while no hook is set, take the plain way with the
    // update events.
    AddReward(rewardtype, value, true);
}

int GameDataManager::GetNumByType(Reward rewardtype) const { return Data ? GetNumByType(*Data, rewardtype) : 0; }

// Works on the record passed to it. Kinds without a held balance, such as spins and tickets, give
// 0 even though AddReward changes their counts.
int GameDataManager::GetNumByType(const GameData& d, Reward rewardtype) {
    switch (rewardtype) {
    case Reward::Gold: return d.Gold;
    case Reward::Cash: return d.CommonCash;
    case Reward::Key: return d.Key;
    case Reward::Amazon: return d.CommonAmazon;
    case Reward::Gem: return d.Gem;
    case Reward::GameCard: return d.CardNum;
    default:
        if (IsFragmentReward(rewardtype))
            return d.FragmentNums[FragmentIndex(rewardtype)];
        return 0;
    }
}

int GameDataManager::Cash() const { return Data ? Data->CommonCash : 0; }

// Writes the value as given: no event, no hook and nothing added to TotalGetCash, which AddReward
// does itself.
void GameDataManager::SetCash(int value) {
    if (!CheckLoaded("Cash")) return;
    Data->CommonCash = value;
    if (value >= mNewPlayerActiveNeedCash) Data->NewPlayerActiveEndTime = LocalClock::Now();
}

int GameDataManager::Amazon() const { return Data ? Data->CommonAmazon : 0; }

void GameDataManager::SetAmazon(int value) {
    if (!CheckLoaded("Amazon")) return;
    Data->CommonAmazon = value;
}

bool GameDataManager::IsNewPlayer() const {
    if (!Data) return false;
    // Either the time running out or the cash reaching the threshold ends the period.
    return !TimeUtil::HasGone(Data->NewPlayerActiveEndTime) && Data->CommonCash < mNewPlayerActiveNeedCash;
}

void GameDataManager::AddAdTimes() {
    if (!CheckLoaded("AddAdTimes")) return;
    ++Data->WatchAdTimes;
}

void GameDataManager::AddAllAdTimes() {
    if (!CheckLoaded("AddAllAdTimes")) return;
    ++Data->AllAdTimes;
    // Sent after the count has risen, so a listener reads the new number.
    EventCenterManager::Send<CheckAfInitEvent>();
}

void GameDataManager::RepairLists() {
    GameData& d = *Data;
    bool repaired = false;
    // The |= form runs every FillUp; a chain of || would stop at the first list that was filled
    // and leave later ones short.
    repaired |= FillUp(d.FragmentNums, GameData::FragmentCount);
    repaired |= FillUp(d.GiveawaysFirstGet, GameData::FragmentCount);
    repaired |= FillUp(d.CashOutInfos, GameData::CashOutInfoCount);
    repaired |= FillUp(d.SlotState, GameData::SlotStateCount);
    if (repaired)
        engine::Log::Warn("GameDataManager: the stored player record had short lists; they were filled up with defaults");
}
