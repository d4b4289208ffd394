/*
 * Drives the player record through its life: created for a new player, stored as JSON under one
 * key, loaded again whole or damaged, changed by rewards, and refreshed by date and by giveaways
 * period. Most checks compare the stored form member by member, so an unintended change shows up
 * as well as a missing one. Events and hook calls land in one list, which fixes their order
 * relative to each other. The simulated clock and the seeded random source from CoreWorld make
 * dates and draws repeatable. Apart from the test of early calls, an operation on the record
 * follows LoadData or NewData.
 */
#include "CoreWorld.h"

#include "game/core/EventCenterManager.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEvents.h"
#include "game/core/LocalDataUtil.h"
#include "game/core/TimeUtil.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::DateTime;
using nlohmann::json;

class GameDataTest : public CoreWorld {
protected:
    // Bound after the CoreWorld constructor has reset the singletons. A test that calls
    // ResetAllSingletons itself goes through Instance() again afterwards, since this reference
    // belongs to the earlier instance.
    GameDataManager& manager = GameDataManager::Instance();
    std::vector<std::string> heard;  // events and service calls, in order
    int listener = 0;

    // The base set-up goes first: it opens the store, sets the clock and loads the table rows the
    // record is built from.
    void SetUp() override {
        CoreWorld::SetUp();
        // Makes one handler body for three event classes that share these members. The duration is
        // cut to three characters, so 0.000000 with begin 0 and an added 25 reads
        // "Gold(0.0,0,25)".
        auto counter = [this](const char* name) {
            return [this, name](const auto& e) {
                heard.push_back(std::string(name) + "(" + std::to_string(e.AnimDur) .substr(0, 3) + "," +
                                std::to_string(e.BeginValue) + "," + std::to_string(e.AddValue) + ")");
            };
        };
        // One address can listen to all these classes, because registrations are kept per event
        // class.
        EventCenterManager::Register<UpdateGoldEvent>(&listener, counter("Gold"));
        EventCenterManager::Register<UpdateCashEvent>(&listener, counter("Cash"));
        EventCenterManager::Register<UpdateAmazonEvent>(&listener, counter("Amazon"));
        Note<UpdateKeyEvent>("Key");
        Note<UpdateTicketEvent>("Ticket");
        Note<UpdateGameCardEvent>("GameCard");
        Note<BeginTokenRemainingEvent>("BeginTokenRemaining");
        Note<NewDayEvent>("NewDay");
        Note<ChangeFragmentsEvent>("ChangeFragments");
        Note<SlotNumChangeEvent>("SlotNumChange");
        Note<CheckAfInitEvent>("CheckAfInit");
        manager.UpdateGoldHook = [this] { heard.push_back("CashOut.UpdateGold"); };
        manager.UpdateCashHook = [this] { heard.push_back("CashOut.UpdateCash"); };
    }

    template <class T>
    void Note(const char* name) {
        EventCenterManager::Register<T>(&listener, [this, name](const T&) { heard.push_back(name); });
    }

    // The record as stored, member by member.
    json Stored() const { return json::parse(JsonRecord::Write(*manager.Data).dump()); }

    // Stores a record made of a new one with `changes` applied, as an earlier run would have left it.
    void StoreRecord(const json& changes) {
        // Builds a complete record first, so that the stored text differs from a new player's in
        // the named members alone.
        manager.NewData();
        json record = Stored();
        // An empty brace pair arrives here as a JSON null, not as an empty object, and update
        // throws on a null. The update replaces whole members: a list in the changes takes the
        // place of the entire stored list.
        if (changes.is_object()) record.update(changes);
        LocalDataUtil::SetString("ROvaredData", record.dump());
        // Drops the record in memory, so what a test sees after LoadData has come through the
        // store.
        manager.Data.reset();
    }

    // The text form the record uses for dates. It has no fraction, so the 250 ms of the start
    // moment are lost on the way.
    static std::string At(DateTime t) { return t.ToStored(); }
};

// ---- A new player ----

TEST_F(GameDataTest, ANewPlayerGetsEveryNewValueAndIsSavedAtOnce) {
    manager.LoadData();
    ASSERT_NE(manager.Data, nullptr);
    ASSERT_TRUE(LocalDataUtil::HasKey("ROvaredData"));
    const json saved = json::parse(LocalDataUtil::GetString("ROvaredData"));
    const DateTime now = Start();

    // Fixed values of a new record. The giveaways period ends 691200 s, that is 8 days, after the
    // start, and both new player periods end after 259200 s, 3 days. HasSkins gets one entry per
    // shop row, 4 in the loaded table.
    const json expected = {
        {"RegisterTime", At(now)}, {"LastLoginTime", At(now)}, {"LastRefreshDataTime", At(now)},
        {"LastExitTime", At(now)}, {"ADID", ""}, {"CurrentSkin", -1}, {"isUseWall", 1}, {"isUseShake", 1},
        {"isUseScratch", 1}, {"GetMoreKeysTimes", -2}, {"GiveawaysToken", 1},
        {"GiveawaysRefreshTime", At(now.AddSeconds(691200))}, {"LoginDay", 1}, {"CurCashCashOutType", -1},
        {"NewPlayerActiveEndTime", At(now.AddSeconds(kActiveDur))},
        {"NewPlayerTicketEndTime", At(now.AddSeconds(kActiveDur))}, {"CardNum", 50}, {"NextGetCardCd", 3},
        {"FirstEnter", true}, {"CurrentCoinDropNumber", -1}, {"CurrentCoinDropType", -1}, {"PlayerRewardType", ""},
        {"isOneDay", true}, {"PlayerHeadId", -1}, {"PlayerId", -1}, {"PlayerRankNum", -1}, {"GroupId", nullptr},
        {"GameLevel", 1}, {"TaskIndex", 1}, {"TaskCount", 1}, {"AfLTV", "0"}, {"Gold", 0}, {"CommonCash", 0},
        {"Badges", json::array()}, {"WinnerInfos", json::array()},
        {"FragmentNums", json(std::vector<int>(11, 0))}, {"GiveawaysFirstGet", json(std::vector<bool>(11, false))},
        {"CashOutInfos", json(std::vector<std::string>(58, ""))}, {"SlotState", json(std::vector<bool>(6, false))},
        {"HasSkins", json(std::vector<bool>(kShopRows, false))},
    };
    for (const auto& [member, value] : expected.items()) EXPECT_EQ(saved[member], value) << member;
    // The loop above looks at the listed members; the count catches one that was added to or
    // dropped from the written record without being listed.
    EXPECT_EQ(saved.size(), 128u) << "every member of the record is written";
    EXPECT_EQ(manager.mNewPlayerActiveNeedCash, kNeedCash);
    // Drawn at random, so just the range is checked here; the next test covers the whole spread.
    EXPECT_GE(saved["GetCashNum"].get<int>(), 5);
    EXPECT_LE(saved["GetCashNum"].get<int>(), 15);
}

TEST_F(GameDataTest, NewRecordDrawsCoverTheirRanges) {
    std::set<int> cashNums;
    int ignoring = 0;
    const int draws = 400;
    // One new record per seed makes the sample the same on every run.
    for (int seed = 0; seed < draws; ++seed) {
        engine::Random::InitState(static_cast<uint64_t>(seed));
        manager.NewData();
        cashNums.insert(manager.Data->GetCashNum);
        ignoring += manager.Data->IgnoreAfNeed ? 1 : 0;
    }
    // The set is sorted, so its first and last entries are the smallest and largest draw. With 11
    // distinct values between 5 and 15, none of them is left out.
    EXPECT_EQ(*cashNums.begin(), 5);
    EXPECT_EQ(*cashNums.rbegin(), 15) << "15 is included";
    EXPECT_EQ(cashNums.size(), 11u);
    // For 400 draws the bounds are 60 and 140, wide enough around the expected 100 for chance to
    // stay inside.
    EXPECT_GT(ignoring, draws * 15 / 100);  // about a quarter
    EXPECT_LT(ignoring, draws * 35 / 100);
}

TEST_F(GameDataTest, AStoredRecordIsLoadedAsItWasSaved) {
    manager.LoadData();
    manager.Data->Gold = 321;
    manager.Data->GroupId = "A";
    manager.Save();
    // Throws away the manager and its record; the store stays open, so the next LoadData stands
    // for a new start of the game.
    ResetAllSingletons();
    GameDataManager::Instance().LoadData();
    EXPECT_EQ(GameDataManager::Instance().Data->Gold, 321);
    EXPECT_EQ(GameDataManager::Instance().Data->GroupId, std::optional<std::string>("A"));
}

TEST_F(GameDataTest, ADamagedRecordIsKeptUnderTheSideKeyAndAFreshOneStarted) {
    // The closing brace is missing, so the text is not JSON as a whole. The readable 99999 at its
    // front must not be rescued: Gold is 0 below.
    const std::string damaged = R"({"Gold": 99999, "CommonCash": 12)";
    LocalDataUtil::SetString("ROvaredData", damaged);
    engine::LogCapture logs;
    manager.LoadData();
    EXPECT_EQ(LocalDataUtil::GetString("ROvaredData.damaged"), damaged);
    EXPECT_TRUE(logs.Contains("ROvaredData"));
    ASSERT_NE(manager.Data, nullptr);
    EXPECT_EQ(manager.Data->CardNum, 50);
    EXPECT_EQ(manager.Data->Gold, 0);
    EXPECT_EQ(json::parse(LocalDataUtil::GetString("ROvaredData"))["CardNum"], 50) << "the fresh record is saved";

    // Damaged again on a later start: the first copy stays.
    LocalDataUtil::SetString("ROvaredData", "not json");
    ResetAllSingletons();
    GameDataManager::Instance().LoadData();
    EXPECT_EQ(LocalDataUtil::GetString("ROvaredData.damaged"), damaged);
    // A later damaged text gets a numbered key of its own instead of overwriting the first.
    EXPECT_EQ(LocalDataUtil::GetString("ROvaredData.damaged.2"), "not json");
}

// One member that does not read, in a record whose other members do: it takes a new player's
// value (a date: now), it alone is named in the log, the rest stays, the text is kept aside.
TEST_F(GameDataTest, AMemberThatDoesNotReadTakesANewPlayersValueAndTheOthersAreKept) {
    struct Case {
        const char* member;
        json stored;
    };
    // Covers wrong types, a fraction and a number too large for an int member, a date in another
    // layout, one with month 13, and a number in place of a date. The members named here have
    // fixed new player values, so a second new record is a valid yardstick for them.
    const Case cases[] = {
        {"CardNum", "abc"},
        {"CardNum", 12.5},
        {"CardNum", 1e20},
        {"LoginDay", true},
        {"RegisterTime", "2025-01-01"},
        {"GiveawaysRefreshTime", "13/45/2025 99:00:00"},
        {"NewPlayerActiveEndTime", 20250101},
        {"FragmentNums", "eleven"},
        {"GetMoreKeysTimes", json::array()},
        {"Gold", "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " = " + c.stored.dump());
        ResetAllSingletons();
        // Empties the store as well, side keys included. The check below reads the first side key,
        // which would still hold the previous case's text otherwise.
        LocalDataUtil::DeleteAll();
        const json newPlayer = json::parse(JsonRecord::Write(GameDataManager::Instance().NewRecord()).dump());
        json record = newPlayer;
        record["CommonCash"] = 777;
        record["Gold"] = 4321;
        record["RegisterTime"] = "01/02/2025 03:04:05";
        // Set last on purpose: in the Gold and RegisterTime cases the bad value replaces the good
        // one written just above.
        record[c.member] = c.stored;
        LocalDataUtil::SetString("ROvaredData", record.dump());

        engine::LogCapture logs;
        GameDataManager::Instance().LoadData();
        ASSERT_NE(GameDataManager::Instance().Data, nullptr);
        const json loaded = json::parse(JsonRecord::Write(*GameDataManager::Instance().Data).dump());
        EXPECT_EQ(loaded[c.member], newPlayer[c.member]);
        EXPECT_EQ(logs.Count(std::string("member ") + c.member + " holds"), 1) << logs.Text();
        // Together with the line before: one complaint in total, and it is about this member.
        EXPECT_EQ(logs.Count("member "), 1) << logs.Text();
        EXPECT_EQ(LocalDataUtil::GetString("ROvaredData.damaged"), record.dump());
        // Skips the member under test, which has lost its stored value; the other good values must
        // come through unchanged.
        for (const char* kept : {"CommonCash", "Gold", "RegisterTime"})
            if (std::string(kept) != c.member) EXPECT_EQ(loaded[kept], record[kept]) << kept;
    }
}

TEST_F(GameDataTest, ShortListsOfAnOlderRecordAreFilledUp) {
    // The far end date keeps the giveaways period running. A period that had ended would clear the
    // fragments at load and hide whether the stored 2 was kept.
    LocalDataUtil::SetString("ROvaredData", R"({"Gold": 4, "FragmentNums": [1, 2], "GiveawaysRefreshTime": "12/31/2099 00:00:00"})");
    manager.LoadData();
    ASSERT_EQ(manager.Data->FragmentNums.size(), 11u);
    EXPECT_EQ(manager.Data->FragmentNums[1], 2);
    EXPECT_EQ(manager.Data->CashOutInfos.size(), 58u);
    EXPECT_EQ(manager.Data->SlotState.size(), 6u);
    // CashCard sits at index 10, the last of the 11 entries, so this write works just because the
    // list of two was filled up.
    manager.AddReward(Reward::CashCard, 1, true);
    EXPECT_EQ(manager.GetNumByType(Reward::CashCard), 1);
}

// ---- Currency operations ----

struct RewardCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    // May be left as an empty brace pair, which gives a JSON null; StoreRecord then stores a new
    // player's record unchanged.
    json before;  // members set before the call
    Reward kind;
    int value;
    // When false, the counter events for gold, cash, key, Amazon and tokens stay silent. The
    // cash-out hooks, the balance hook and the fragment, slot and ticket events come regardless.
    bool updateText;
    // Compared for equality with the whole difference, so an extra changed member fails the case
    // just as a missing one does.
    json changes;                    // members that must change, and to what; nothing else may
    std::vector<std::string> heard;  // balance moves, events and service calls, in order
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of a dump
// of its bytes.
void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }

class AddRewardTest : public GameDataTest, public ::testing::WithParamInterface<RewardCase> {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        // The bot's books hear what a held balance really moved, before any service or event.
        manager.BalanceHook = [this](Reward kind, int moved) {
            // The kind is checked here because the recorded text carries the amount alone.
            EXPECT_EQ(kind, GetParam().kind);
            heard.push_back("Moved(" + std::to_string(moved) + ")");
        };
    }
    void TearDown() override {
        // The hook points into this fixture, so it is cleared while the manager is still this
        // test's instance; the base tear-down then resets the singletons.
        manager.BalanceHook = nullptr;
        GameDataTest::TearDown();
    }
};

TEST_P(AddRewardTest, ChangesExactlyItsBalanceAndRaisesItsEvents) {
    const RewardCase& c = GetParam();
    StoreRecord(c.before);
    manager.LoadData();
    // Forgets whatever loading raised, so that the list holds the effects of the one AddReward
    // call.
    heard.clear();
    const json before = Stored();

    manager.AddReward(c.kind, c.value, c.updateText);

    const json after = Stored();
    json changed = json::object();
    // Collects members whose value differs, with the new value. A list counts as one member, so a
    // single changed fragment brings in all 11 entries.
    for (const auto& [member, value] : after.items())
        if (before[member] != value) changed[member] = value;
    EXPECT_EQ(changed, c.changes);
    EXPECT_EQ(heard, c.heard);
}

// Has to be an empty object: the collected difference starts as one, and a JSON null would not
// compare equal to it.
const json kNoChange = json::object();
const std::vector<std::string> kSilent;
// The complete list expected after one kind changed, as the record stores it: index 0 is Macbook,
// 4 is iPad, 10 is CashCard.
std::vector<int> Fragments(int index, int count) {
    std::vector<int> v(11, 0);
    v[static_cast<size_t>(index)] = count;
    return v;
}

// The reported move is what the balance really did, not what was asked. Keys stay within 0 to 3: 2
// plus 2 gives 3 and Moved(1), 2 minus 5 gives 0 and Moved(-2). Other balances stop at the int
// limits: gold 2147483600 plus 100 ends at 2147483647 with Moved(47). Spending a token from 50
// restarts the countdown at 3; from 49 the countdown keeps its value. A cash gain also raises
// TotalGetCash, while spending leaves it alone. A ticket reward of 10 leaves the record unchanged,
// 11 is stored, and neither reports a move.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, AddRewardTest,
    ::testing::Values(
        RewardCase{"GoldGain", {{"Gold", 100}}, Reward::Gold, 25, true, {{"Gold", 125}},
                   {"Moved(25)", "CashOut.UpdateGold", "Gold(0.0,0,25)"}},
        RewardCase{"GoldSpendQuiet", {{"Gold", 100}}, Reward::Gold, -30, false, {{"Gold", 70}}, {"Moved(-30)", "CashOut.UpdateGold"}},
        RewardCase{"CashGain", {{"CommonCash", 200}}, Reward::Cash, 150, true,
                   {{"CommonCash", 350}, {"TotalGetCash", 150}}, {"Moved(150)", "CashOut.UpdateCash", "Cash(0.0,0,150)"}},
        RewardCase{"CashSpendQuiet", {{"CommonCash", 200}, {"TotalGetCash", 500}}, Reward::Cash, -100, false,
                   {{"CommonCash", 100}}, {"Moved(-100)", "CashOut.UpdateCash"}},
        RewardCase{"KeyGainWithThree", {{"Key", 3}}, Reward::Key, 1, true, kNoChange, kSilent},
        RewardCase{"KeyGainWithTwo", {{"Key", 2}}, Reward::Key, 1, true, {{"Key", 3}}, {"Moved(1)", "Key"}},
        RewardCase{"KeyGainCapped", {{"Key", 2}}, Reward::Key, 2, false, {{"Key", 3}}, {"Moved(1)"}},
        RewardCase{"KeySpendFloored", {{"Key", 2}}, Reward::Key, -5, true, {{"Key", 0}}, {"Moved(-2)", "Key"}},
        RewardCase{"Amazon", {{"CommonAmazon", 10}}, Reward::Amazon, 40, true, {{"CommonAmazon", 50}},
                   {"Moved(40)", "Amazon(0.0,0,0)"}},
        RewardCase{"AmazonQuiet", {}, Reward::Amazon, 40, false, {{"CommonAmazon", 40}}, {"Moved(40)"}},
        RewardCase{"FirstFragment", {}, Reward::Macbook, 2, false, {{"FragmentNums", Fragments(0, 2)}},
                   {"Moved(2)", "ChangeFragments"}},
        RewardCase{"LastFragment", {}, Reward::CashCard, 3, true, {{"FragmentNums", Fragments(10, 3)}},
                   {"Moved(3)", "ChangeFragments"}},
        RewardCase{"Gem", {{"Gem", 1}}, Reward::Gem, 5, true, {{"Gem", 6}}, {"Moved(5)"}},
        RewardCase{"TokenBelowFull", {{"CardNum", 50}, {"NextGetCardCd", 1}}, Reward::GameCard, -1, true,
                   {{"CardNum", 49}, {"NextGetCardCd", 3}}, {"Moved(-1)", "BeginTokenRemaining", "GameCard"}},
        RewardCase{"TokenAlreadyBelow", {{"CardNum", 49}, {"NextGetCardCd", 1}}, Reward::GameCard, -1, true,
                   {{"CardNum", 48}}, {"Moved(-1)", "GameCard"}},
        RewardCase{"TokenNoCap", {{"CardNum", 50}}, Reward::GameCard, 100, false, {{"CardNum", 150}}, {"Moved(100)"}},
        RewardCase{"TokensStopAtTheTop", {{"CardNum", 49}}, Reward::GameCard, 2147483647, false,
                   {{"CardNum", 2147483647}}, {"Moved(2147483598)"}},
        RewardCase{"GoldStopsAtTheTop", {{"Gold", 2147483600}}, Reward::Gold, 100, false, {{"Gold", 2147483647}},
                   {"Moved(47)", "CashOut.UpdateGold"}},
        RewardCase{"GemStopsAtTheBottom", {{"Gem", -2147483600}}, Reward::Gem, -100, true,
                   {{"Gem", -2147483647 - 1}}, {"Moved(-48)"}},
        RewardCase{"FragmentsStopAtTheTop", {{"FragmentNums", Fragments(4, 2147483640)}}, Reward::iPad, 100, false,
                   {{"FragmentNums", Fragments(4, 2147483647)}}, {"Moved(7)", "ChangeFragments"}},
        RewardCase{"SlotSpins", {}, Reward::SlotNum, 2, false, {{"SlotNumber", 2}}, {"SlotNumChange"}},
        RewardCase{"TicketTen", {}, Reward::Ticket, 10, true, kNoChange, {"Ticket"}},
        RewardCase{"TicketEleven", {}, Reward::Ticket, 11, false, {{"PlayrTickets", 11}}, {"Ticket"}},
        RewardCase{"Empty", {}, Reward::Empty, 5, true, kNoChange, kSilent},
        RewardCase{"Scratch", {}, Reward::Scratch, 5, true, kNoChange, kSilent},
        RewardCase{"CollectGold", {}, Reward::CollectGold, 5, true, kNoChange, kSilent},
        RewardCase{"CollectCash", {}, Reward::CollectCash, 5, true, kNoChange, kSilent},
        RewardCase{"BetTicket", {}, Reward::BetTicket, 5, true, kNoChange, kSilent}),
    [](const ::testing::TestParamInfo<RewardCase>& info) { return std::string(info.param.name); });

TEST_F(GameDataTest, HoldingsByKind) {
    manager.LoadData();
    // Different values per member, so that reading the wrong one shows. SlotNumber and
    // PlayrTickets are set to 19 and 22, yet their kinds must report 0.
    auto& d = *manager.Data;
    d.Gold = 1;
    d.CommonCash = 2;
    d.Key = 3;
    d.CommonAmazon = 4;
    d.FragmentNums[4] = 9;  // iPad
    d.Gem = 16;
    d.CardNum = 17;
    d.SlotNumber = 19;
    d.PlayrTickets = 22;
    const std::pair<Reward, int> cases[] = {
        {Reward::Gold, 1},   {Reward::Cash, 2},      {Reward::Key, 3},     {Reward::Amazon, 4},
        {Reward::iPad, 9},   {Reward::Macbook, 0},   {Reward::Gem, 16},    {Reward::GameCard, 17},
        {Reward::SlotNum, 0}, {Reward::Ticket, 0},   {Reward::Empty, 0},   {Reward::BetTicket, 0},
    };
    for (const auto& [kind, held] : cases) EXPECT_EQ(manager.GetNumByType(kind), held) << RewardName(kind);
}

TEST_F(GameDataTest, ReachingTheNeededCashEndsTheNewPlayerPeriod) {
    manager.LoadData();
    EXPECT_TRUE(manager.IsNewPlayer());
    // Leaves the balance at 9999, one short of the limit from the table.
    manager.AddReward(Reward::Cash, kNeedCash - 1, false);
    EXPECT_TRUE(manager.IsNewPlayer());
    Pass(10);
    manager.AddReward(Reward::Cash, 1, false);
    // The last 1 of cash moves the end of the period to the current moment, well before the three
    // days are over. That makes the end permanent, since it no longer depends on the balance.
    EXPECT_EQ(manager.Data->NewPlayerActiveEndTime, engine::LocalClock::Now());
    manager.SetCash(0);  // spending it again does not bring the period back
    // Steps past the end time, so the check does not rest on the exact boundary second.
    Pass(1);
    EXPECT_FALSE(manager.IsNewPlayer());

    // A second new player, created at the shifted clock, so its period runs from now and has to
    // expire by time alone.
    StoreRecord({});
    ResetAllSingletons();
    GameDataManager::Instance().LoadData();
    Pass(kActiveDur + 1);
    EXPECT_FALSE(GameDataManager::Instance().IsNewPlayer()) << "the period also ends with time";
}

TEST_F(GameDataTest, FlyingKindsGoThroughTheFlyHookAndAddSilently) {
    manager.LoadData();
    // No flying service yet: added at once, counters told.
    manager.AddRewardWithAnim(Reward::Gold, 5, {1, 2, 0});
    EXPECT_EQ(heard, (std::vector<std::string>{"CashOut.UpdateGold", "Gold(0.0,0,5)"}));

    std::vector<std::string> flown;
    // With this hook set, a flying kind is handed to it together with its start position, and the
    // balance is still raised at once, without the counter event.
    manager.FlyRewardHook = [&](Reward kind, int value, engine::Vec3 from) {
        flown.push_back(std::string(RewardName(kind)) + " " + std::to_string(value) + " from " +
                        std::to_string(static_cast<int>(from.x)));
    };
    heard.clear();
    manager.AddRewardWithAnim(Reward::GameCard, 3, {7, 0, 0});
    manager.AddRewardWithAnim(Reward::SonyTV, 1, {7, 0, 0});  // fragments do not fly
    EXPECT_EQ(flown, std::vector<std::string>{"GameCard 3 from 7"});
    EXPECT_EQ(heard, std::vector<std::string>{"ChangeFragments"}) << "the icon raises the token counter on landing";
    // 50 from the new record plus 3, already there although nothing has landed.
    EXPECT_EQ(manager.Data->CardNum, 53);
    EXPECT_EQ(manager.GetNumByType(Reward::SonyTV), 1);
}

TEST_F(GameDataTest, AdvertCounters) {
    manager.LoadData();
    manager.AddAdTimes();
    manager.AddAllAdTimes();
    manager.AddAllAdTimes();
    EXPECT_EQ(manager.Data->WatchAdTimes, 1);
    EXPECT_EQ(manager.Data->AllAdTimes, 2);
    // Two events for three calls: the counters are separate, and not every advert call raises the
    // check.
    EXPECT_EQ(heard, (std::vector<std::string>{"CheckAfInit", "CheckAfInit"}));
}

TEST_F(GameDataTest, TheTestGroupIsDrawnOnceAndBothGroupsOccur) {
    std::set<std::string> groups;
    for (int seed = 0; seed < 20; ++seed) {
        engine::Random::InitState(static_cast<uint64_t>(seed));
        manager.NewData();
        int supers = 0;
        EventCenterManager::Register<SetSuperEvent>(this, [&](const SetSuperEvent&) { ++supers; });
        manager.InitGroup();
        const std::string group = manager.Data->GroupId.value_or("");
        // A repeated call must neither draw again nor raise the event again; the count of 1 below
        // covers both calls.
        manager.InitGroup();
        EXPECT_EQ(manager.Data->GroupId.value_or(""), group) << "a set group never changes";
        EXPECT_EQ(supers, 1);
        // The handler writes to a counter local to this loop pass, so it has to go before the pass
        // ends. It would also keep the next pass from registering its own, since a listener's
        // first handler stays.
        EventCenterManager::UnRegister<SetSuperEvent>(this);
        groups.insert(group);
    }
    EXPECT_EQ(groups, (std::set<std::string>{"A", "B"}));
}

TEST_F(GameDataTest, TheGroupDrawLeavesTheSharedRandomSourceAlone) {
    engine::Random::InitState(7);
    manager.NewData();  // draws from the shared source itself
    // The number the shared source gives right after a new record. If drawing the group used that
    // source too, the second run from the same seed would be further along here and give another
    // number.
    const int undisturbed = engine::Random::Range(0, 1000000);
    engine::Random::InitState(7);
    manager.NewData();
    manager.InitGroup();
    EXPECT_TRUE(manager.Data->GroupId.has_value());
    EXPECT_EQ(engine::Random::Range(0, 1000000), undisturbed) << "a seeded run must not depend on when the group is drawn";
}

// ---- Day refresh and the giveaways period ----

TEST_F(GameDataTest, TheDayRefreshRunsOncePerDateChange) {
    // Two seconds before midnight, so that one step stays within the date and the next one crosses
    // it.
    engine::LocalClock::Set(DateTime::FromParts(2025, 3, 7, 23, 59, 58));
    manager.LoadData();
    manager.Data->GiveawaysToken = 0;
    heard.clear();

    Pass(1);  // 23:59:59
    manager.UpdateDayAndPeriod();
    EXPECT_TRUE(heard.empty());
    Pass(1);  // midnight
    manager.UpdateDayAndPeriod();
    manager.UpdateDayAndPeriod();
    // The second call after midnight adds nothing, because the first one moved LastRefreshDataTime
    // to the new date.
    EXPECT_EQ(heard, std::vector<std::string>{"NewDay"});
    // Topped up from 0 to 1 by the refresh.
    EXPECT_EQ(manager.Data->GiveawaysToken, 1);
    EXPECT_EQ(manager.Data->LastRefreshDataTime, engine::LocalClock::Now());

    manager.Data->GiveawaysToken = 2;
    // Goes from the start of 8 March to the start of 7 March. An earlier date counts as a change
    // just like a later one, and again it counts once.
    Pass(-86400);  // the device clock set back a day
    manager.UpdateDayAndPeriod();
    manager.UpdateDayAndPeriod();
    EXPECT_EQ(heard, (std::vector<std::string>{"NewDay", "NewDay"}));
    EXPECT_EQ(manager.Data->GiveawaysToken, 2) << "more than 0 stays";
}

TEST_F(GameDataTest, AtLoadAPeriodThatEndedLongAgoStaysOnItsEightDayGrid) {
    // Whole seconds, because stored dates lose their fraction and the loaded end time is compared
    // exactly with the clock below.
    engine::LocalClock::Set(DateTime::FromParts(2025, 3, 7, 18, 0, 0));
    const DateTime ended = engine::LocalClock::Now().AddDays(-20);
    StoreRecord({{"GiveawaysRefreshTime", At(ended)}, {"FragmentNums", Fragments(3, 4)}});
    heard.clear();
    manager.LoadData();
    // Periods of 8 days are added until the end lies ahead: 20 days ago becomes 12 ago, 4 ago,
    // then 4 days from now, which is 24 days after the old end. Starting a new period from the
    // moment of loading would give 8 days from now instead.
    EXPECT_EQ(manager.Data->GiveawaysRefreshTime, ended.AddDays(24));
    EXPECT_EQ(manager.Data->GiveawaysRefreshTime, engine::LocalClock::Now().AddDays(4));
    EXPECT_EQ(manager.Data->FragmentNums, std::vector<int>(11, 0));
    // Three periods were skipped, but the fragments are cleared and announced once.
    EXPECT_EQ(heard, std::vector<std::string>{"ChangeFragments"});
}

TEST_F(GameDataTest, WhilePlayingAClockJumpIsCaughtUpOnePeriodPerFrame) {
    manager.LoadData();
    const DateTime first = manager.Data->GiveawaysRefreshTime;
    // 24 days and one hour. The first end was at day 8, so the ends at days 8, 16 and 24 have all
    // passed, the last one by an hour.
    Pass(3 * 691200.0 + 3600);
    heard.clear();
    manager.UpdateDayAndPeriod();
    EXPECT_EQ(manager.Data->GiveawaysRefreshTime, first.AddSeconds(691200.0));
    // With the call above this makes five frames for three steps; the two left over must change
    // nothing, since the end is then at day 32.
    for (int frame = 0; frame < 4; ++frame) manager.UpdateDayAndPeriod();
    EXPECT_EQ(manager.Data->GiveawaysRefreshTime, first.AddSeconds(3 * 691200.0));
    // Counted by name because the clock jump also changes the date, which puts a NewDay entry into
    // the same list.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "ChangeFragments"), 3) << "one period per frame";
    EXPECT_FALSE(TimeUtil::HasGone(manager.Data->GiveawaysRefreshTime));
}

TEST_F(GameDataTest, OperationsBeforeTheRecordIsLoadedAreRefusedLoudly) {
    // A call out of order is a programming error: it stops a test run or a debug build...
    EXPECT_DEATH(manager.AddReward(Reward::Gold, 5, true), "AddReward needs the loaded player record");

    // ...and a release build logs it and changes nothing.
    const bool fatal = engine::AssertsFatal();
    // A setting shared by the whole program, so the previous value is put back below before other
    // tests run. The death check above ran its call in a child process and left this one's state
    // untouched.
    engine::SetAssertsFatal(false);
    engine::LogCapture logs;
    manager.AddReward(Reward::Gold, 5, true);
    manager.RefreshDayData();
    manager.UpdateDayAndPeriod();
    engine::SetAssertsFatal(fatal);
    // Reading a balance without a record gives 0 and, unlike the two refused calls, adds nothing
    // to the log count below.
    EXPECT_EQ(manager.GetNumByType(Reward::Gold), 0);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(logs.Count("needs the loaded player record"), 2) << "AddReward and RefreshDayData; the frame check waits quietly";
}

}  // namespace
