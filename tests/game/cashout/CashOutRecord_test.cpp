// The stored cash-out record: a new player's tasks, the stored form under "CashOutTask", requests
// that go on across a restart, a record from before a card was added, and damaged records.
#include "CashOutWorld.h"

#include "game/core/LocalDataUtil.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <random>
#include <string>
#include <vector>

namespace {

using engine::DateTime;
using nlohmann::json;
using S = TCashOutState;

// Checks how the cash-out tasks are built by Init, written by Save and read back, using a small
// world of three cards and one gold task in place of the booted game. The text under "CashOutTask"
// is the link between the steps: a test plants or saves it, starts the manager anew and looks at
// what Init made of it. Init must come after the player data is loaded and the text is planted,
// because it reads both. Text that does not read is copied to a key ending in ".damaged", and the
// tasks still come out complete.
class CashOutRecordTest : public CashOutWorld {
protected:
    // json::parse throws on text that is not JSON, so this is for records that Save has written.
    static json Stored() { return json::parse(LocalDataUtil::GetString("CashOutTask")); }
    // The size checks are ASSERTs because the indexing after them relies on those sizes; a failure
    // leaves this helper, not the test.
    static void ExpectFresh() {
        const CashOutTasks& d = CashOut().Data;
        ASSERT_EQ(d.CashTasks.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(d.CashTasks[i].Type, TCashOutTaskType::Cash);
            EXPECT_EQ(d.CashTasks[i].Index, i);
            EXPECT_EQ(d.CashTasks[i].State, S::None);
        }
        ASSERT_EQ(d.GoldTasks.size(), 1u);
        EXPECT_EQ(d.GoldTasks[0].State, S::None);
        EXPECT_EQ(d.CurCashCashOutType, -1);
        // All 58 account slots exist from the start, empty, so an account can be stored by its
        // method's number.
        EXPECT_EQ(d.CashOutInfos, std::vector<std::string>(58, ""));
    }
};

TEST_F(CashOutRecordTest, ANewPlayerHasOneTaskPerCardAndTheGoldTaskAllWaitingForTheBalance) {
    CashOut().Init();
    ExpectFresh();
    const CashOutTaskData& t = CashTask(1);
    EXPECT_EQ(t.TaskIndex, 0);
    EXPECT_EQ(t.AdNum, 0);
    EXPECT_EQ(t.CashOutType, -1);
    // Before any request the end time is simply the clock's time at the start, not a deadline.
    EXPECT_EQ(t.EndTime, Start());
    EXPECT_EQ(GoldTask().Type, TCashOutTaskType::Gold);
    EXPECT_EQ(GoldTask().Index, 0);
    EXPECT_FALSE(LocalDataUtil::HasKey("CashOutTask")) << "only the save step writes it";
}

TEST_F(CashOutRecordTest, InitLinesTheTasksUpWithTheBalancesAlreadyHeldAndInstallsTheHooks) {
    // 25000 covers the first two cards but not the third, so one Init shows both outcomes.
    Player().CommonCash = 25000;
    Player().Gold = 5000000;
    CashOut().Init();
    EXPECT_EQ(CashTask(0).State, S::CanCashOut);
    EXPECT_EQ(CashTask(1).State, S::CanCashOut);
    EXPECT_EQ(CashTask(2).State, S::None);
    EXPECT_EQ(GoldTask().State, S::CanCashOut);
    ASSERT_TRUE(GameDataManager::Instance().UpdateCashHook);
    ASSERT_TRUE(GameDataManager::Instance().UpdateGoldHook);
    // This leaves 5000, less than the first card needs: a task that is only available goes back to
    // None when the balance drops.
    AddCash(-20000);
    EXPECT_EQ(CashTask(0).State, S::None);
}

TEST_F(CashOutRecordTest, BeforeInitTheBalanceRulesWaitAndSaveWritesNothing) {
    engine::LogCapture logs;
    // The money is not lost on the tasks: Init compares the balance itself, so the third card
    // becomes available below although no hook saw this change.
    AddCash(50000);  // no hooks yet
    CashOut().Update();
    CashOut().Save();
    EXPECT_FALSE(LocalDataUtil::HasKey("CashOutTask"));
    EXPECT_TRUE(logs.Contains("CashOutTaskManager.Save: called before Init"));
    CashOut().Init();
    EXPECT_EQ(CashTask(2).State, S::CanCashOut);
}

TEST_F(CashOutRecordTest, SaveWritesTheRecordWithItsFieldNamesAndDateTimes) {
    CashOut().Init();
    StartCashRequest(0);
    CashOut().SaveCashOutInfo(CashOutEnum::Amazon, "gift@example.com");
    CashOut().Save();

    const json stored = Stored();
    std::vector<std::string> members;  // in the order they were written
    // The plain json type sorts its members by name, which would put CashTasks before
    // CurCashCashOutType. ordered_json keeps the order of the text, so the written order can be
    // checked.
    const auto ordered = nlohmann::ordered_json::parse(LocalDataUtil::GetString("CashOutTask"));
    for (auto it = ordered.begin(); it != ordered.end(); ++it) members.push_back(it.key());
    EXPECT_EQ(members, (std::vector<std::string>{"CashOutInfos", "CurCashCashOutType", "CashTasks", "GoldTasks"}));
    // Still 0, the Paypal number, although an Amazon account was saved after it: a gift card
    // account does not change the cash method.
    EXPECT_EQ(stored["CurCashCashOutType"], 0);
    EXPECT_EQ(stored["CashOutInfos"].size(), 58u);
    EXPECT_EQ(stored["CashOutInfos"][0], "player@example.com");
    EXPECT_EQ(stored["CashOutInfos"][53], "gift@example.com");
    ASSERT_EQ(stored["CashTasks"].size(), 3u);
    ASSERT_EQ(stored["GoldTasks"].size(), 1u);
    // The end is a day on and carried to the next whole second: a request at 18:05:09 on 7 March
    // ends at 18:05:10 on 8 March. CoTime holds the year 1 until the task gets that far. Objects
    // compare equal whatever their member order.
    EXPECT_EQ(stored["CashTasks"][0],
              json::parse(R"({"Type": 1, "Index": 0, "State": 2, "PreState": 1, "AdNum": 0, "TaskIndex": 1,
                              "EndTime": "03/08/2025 18:05:10", "CashOutType": 0, "CoTime": "01/01/0001 00:00:00"})"));
    EXPECT_EQ(stored["GoldTasks"][0]["Type"], 0);
    EXPECT_EQ(stored["GoldTasks"][0]["EndTime"], "03/07/2025 18:05:09");
}

TEST_F(CashOutRecordTest, RequestsGoOnAfterARestart) {
    CashOut().Init();
    StartCashRequest(0);
    AddGold(5000000);
    CashOut().NextState(TCashOutTaskType::Gold, 0, true);
    // The stored form has no fractions of a second. The comparison after the restart can be exact
    // because a request's end falls on a whole second.
    const DateTime end = CashTask(0).EndTime;

    Restart();
    EXPECT_EQ(CashTask(0).State, S::Task);
    EXPECT_EQ(CashTask(0).TaskIndex, 1);
    EXPECT_EQ(CashTask(0).EndTime, end) << "the day counts from the request, not from the restart";
    EXPECT_EQ(CashTask(0).CashOutType, 0);
    EXPECT_EQ(CashOut().Data.CashOutInfos[0], "player@example.com");
    EXPECT_EQ(GoldTask().State, S::Task);
    // The request took the gold when it was made, and loading it again neither returns nor takes
    // any.
    EXPECT_EQ(Player().Gold, 0);

    // The wait ends only once the clock is past the end: at the end itself TaskIndex stays 1, one
    // millisecond later it becomes 2.
    SetClock(end);
    CashOut().Update();
    EXPECT_EQ(CashTask(0).TaskIndex, 1);
    SetClock(end.AddMilliseconds(1));
    CashOut().Update();
    ASSERT_EQ(CashTask(0).TaskIndex, 2);
    // Ten scratches are needed. Four come before the restart and six after it, so Review is
    // reached only if the count of 4 was stored.
    for (int i = 0; i < 4; ++i) CashOut().PlayScratch();

    Restart();
    EXPECT_EQ(CashTask(0).AdNum, 4);
    for (int i = 0; i < 6; ++i) CashOut().PlayScratch();
    EXPECT_EQ(CashTask(0).State, S::Review);
    const DateTime reviewEnd = CashTask(0).EndTime;

    Restart();
    SetClock(reviewEnd.AddSeconds(1));
    CashOut().Update();
    EXPECT_EQ(CashTask(0).State, S::NeedGem);
    // Taken before the last restart to show that the finishing time is loaded and not set again.
    const DateTime done = CashTask(0).CoTime;

    Restart();
    EXPECT_EQ(CashTask(0).State, S::NeedGem);
    EXPECT_EQ(CashTask(0).CoTime, done);
}

TEST_F(CashOutRecordTest, ARecordFromBeforeACardWasAddedKeepsItsRequestsAndGetsTheNewCard) {
    // The second task lacks most of its members, GoldTasks is absent and only one account is
    // listed. Missing parts are filled in and are not damage, so nothing is logged or copied.
    LocalDataUtil::SetString("CashOutTask", R"({
        "CashOutInfos": ["me@paypal"], "CurCashCashOutType": 0,
        "CashTasks": [
            {"Type": 1, "Index": 0, "State": 4, "PreState": 2, "AdNum": 10, "TaskIndex": 2,
             "EndTime": "03/10/2025 08:00:00", "CashOutType": 0, "CoTime": "01/01/0001 00:00:00"},
            {"Type": 1, "Index": 1, "State": 0}]})");
    engine::LogCapture logs;
    CashOut().Init();
    EXPECT_FALSE(LocalDataUtil::HasKey("CashOutTask.damaged"));
    EXPECT_TRUE(logs.Lines().empty());
    ASSERT_EQ(CashOut().Data.CashTasks.size(), 3u);
    EXPECT_EQ(CashTask(0).State, S::Review);
    EXPECT_EQ(CashTask(0).EndTime, DateTime::FromParts(2025, 3, 10, 8, 0, 0));
    EXPECT_EQ(CashTask(2).Index, 2);
    EXPECT_EQ(CashTask(2).State, S::None);
    ASSERT_EQ(CashOut().Data.GoldTasks.size(), 1u);
    EXPECT_EQ(CashOut().Data.CashOutInfos.size(), 58u);
    EXPECT_EQ(CashOut().Data.CashOutInfos[0], "me@paypal");
}

TEST_F(CashOutRecordTest, ADamagedRecordIsKeptAsideOnceAndTheTasksStartFresh) {
    const std::string goodTask = R"({"Type": 1, "Index": 0, "State": 0})";
    // Each text breaks one rule: it must be a JSON object, states must exist, a task's Index must
    // equal its place, its Type must fit its list, there is one gold task, method 53 is a gift
    // card and not a cash method, and there are at most 58 accounts.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"cut off", R"({"CashOutInfos": ["a@b.c", "", )"},
        {"not an object", R"([{"Type": 1, "Index": 0}])"},
        {"no such state", R"({"CashTasks": [{"Type": 1, "Index": 0, "State": 9}]})"},
        {"task out of place", R"({"CashTasks": [)" + goodTask + R"(, {"Type": 1, "Index": 0}]})"},
        {"wrong list", R"({"CashTasks": [{"Type": 0, "Index": 0}]})"},
        {"two gold tasks", R"({"GoldTasks": [{"Type": 0, "Index": 0}, {"Type": 0, "Index": 1}]})"},
        {"gift card as cash method", R"({"CurCashCashOutType": 53})"},
        {"too many accounts", json{{"CashOutInfos", std::vector<std::string>(59, "")}}.dump()},
    };
    for (const auto& [why, text] : cases) {
        SCOPED_TRACE(why);
        // Clears the manager and the store, so that a copy from the row before does not push this
        // one to another key. The player data is loaded again because Init reads the balances.
        ResetAllSingletons();
        LocalDataUtil::DeleteAll();
        GameDataManager::Instance().LoadData();
        LocalDataUtil::SetString("CashOutTask", text);

        // Capturing starts after the set-up, so the count covers only what Init and Save say.
        engine::LogCapture logs;
        CashOut().Init();

        EXPECT_EQ(LocalDataUtil::GetString("CashOutTask.damaged"), text);
        EXPECT_EQ(logs.Count("\"CashOutTask\""), 1) << "one clear line";
        ExpectFresh();
        CashOut().Save();
        EXPECT_EQ(Stored()["CashTasks"].size(), 3u) << "the fresh record replaces it on the next save";
        EXPECT_EQ(LocalDataUtil::GetString("CashOutTask.damaged"), text) << "the copy stays";
    }
}

// The rule of every stored record: a member that does not read takes a new record's value, the
// others stay (the accounts the player typed, the chosen method).
TEST_F(CashOutRecordTest, AMemberThatDoesNotReadTakesANewRecordsValueAndTheOthersStay) {
    std::vector<std::string> accounts(58, "");
    accounts[0] = "me@paypal";
    // One member has the wrong type altogether. The other has a single date in year-first form,
    // and that one field costs the whole GoldTasks list.
    const std::vector<std::pair<std::string, json>> cases = {
        {"CashTasks", "three"},
        {"GoldTasks", json::parse(R"([{"Type": 0, "Index": 0, "EndTime": "2025-03-08T18:05:10"}])")},
    };
    for (const auto& [member, bad] : cases) {
        SCOPED_TRACE(member);
        ResetAllSingletons();
        LocalDataUtil::DeleteAll();
        GameDataManager::Instance().LoadData();
        const std::string text = json{{"CashOutInfos", accounts}, {"CurCashCashOutType", 0}, {member, bad}}.dump();
        LocalDataUtil::SetString("CashOutTask", text);

        engine::LogCapture logs;
        CashOut().Init();

        const CashOutTasks& d = CashOut().Data;
        EXPECT_EQ(d.CashOutInfos[0], "me@paypal");
        EXPECT_EQ(d.CurCashCashOutType, 0);
        ASSERT_EQ(d.CashTasks.size(), 3u);
        ASSERT_EQ(d.GoldTasks.size(), 1u);
        EXPECT_EQ(d.GoldTasks[0].State, S::None);
        EXPECT_EQ(logs.Count("member " + member + " holds"), 1) << logs.Text();
        // The copy is the entire text, not just the member that failed.
        EXPECT_EQ(LocalDataUtil::GetString("CashOutTask.damaged"), text);
    }
}

TEST_F(CashOutRecordTest, ASecondDamagedRecordDoesNotOverwriteTheFirstCopy) {
    LocalDataUtil::SetString("CashOutTask", "{oops");
    CashOut().Init();
    // The store is deliberately not emptied here: the first copy has to be there still when the
    // second damaged text is found.
    ResetAllSingletons();
    GameDataManager::Instance().LoadData();
    LocalDataUtil::SetString("CashOutTask", "{oops again");
    CashOut().Init();
    EXPECT_EQ(LocalDataUtil::GetString("CashOutTask.damaged"), "{oops");
    EXPECT_EQ(LocalDataUtil::GetString("CashOutTask.damaged.2"), "{oops again");
}

TEST_F(CashOutRecordTest, AnyMangledRecordEitherReadsWholeOrIsKeptAside) {
    CashOut().Init();
    StartCashRequest(1);
    CashOut().Save();
    const std::string good = LocalDataUtil::GetString("CashOutTask");

    // A fixed seed and plain remainders give the same 300 texts on every platform; the standard
    // distributions may differ between libraries.
    std::mt19937 rng(20250307);
    const std::string alphabet = "{}[]\",:0123456789-. abcxyzTrue";
    int keptAside = 0;
    for (int round = 0; round < 300; ++round) {
        std::string text = good;
        for (int edits = 1 + static_cast<int>(rng() % 4); edits > 0; --edits) {
            // The text is never empty here: four edits remove at most 32 characters, and the
            // record with its 58 accounts is far longer. An erase near the end stops at the end.
            const size_t at = rng() % text.size();
            switch (rng() % 3) {
            case 0: text[at] = alphabet[rng() % alphabet.size()]; break;
            case 1: text.erase(at, 1 + rng() % 8); break;
            default: text.insert(at, 1, alphabet[rng() % alphabet.size()]); break;
            }
        }
        // Only the manager starts anew; the player data stays, so its cash grows by 1 a round.
        // Deleting the copy lets the key's presence speak for this round alone.
        Singleton<CashOutTaskManager>::ResetForTests();
        LocalDataUtil::Delete("CashOutTask.damaged");
        LocalDataUtil::SetString("CashOutTask", text);

        CashOut().Init();

        const CashOutTasks& d = CashOut().Data;
        ASSERT_EQ(d.CashTasks.size(), 3u) << text;
        ASSERT_EQ(d.GoldTasks.size(), 1u) << text;
        ASSERT_EQ(d.CashOutInfos.size(), 58u) << text;
        // No copy is fine too: an edit may leave a text that still reads, such as one changed
        // digit in a date.
        if (LocalDataUtil::HasKey("CashOutTask.damaged")) {
            ++keptAside;
            EXPECT_EQ(LocalDataUtil::GetString("CashOutTask.damaged"), text);
        }
        // Whatever was read, the rules run on it.
        CashOut().Update();
        // Nothing is checked after these calls; they only have to get through whatever state was
        // read.
        CashOut().PlayScratch();
        AddCash(1);
    }
    // Guards the test itself: if the edits seldom did damage, the checks above would pass without
    // trying the damaged path.
    EXPECT_GT(keptAside, 100) << "most mangled texts do not read";
}

}  // namespace
