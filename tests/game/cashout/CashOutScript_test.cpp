// A scripted run of the whole cash-out flow, as a tester drives it from a script file: the
// introduction, the list, the editor (a switch of method empties the field), the confirmation, a
// request that moves on with the one-second tick across a restart, and the history.
#include "app/Harness.h"
#include "app/ScriptRunner.h"
#include "support/JsonFile.h"
#include "support/RunOptions.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace {

// Runs one long text script through ScriptRunner and then judges the JSON dumps it wrote along the
// way. The script is assembled first, with a dump after each moment of interest, and runs to its
// end before a single dump is read. Each dump is therefore a snapshot of its moment, and the
// checks below follow the order of the script. FirstCard and HasText pick the first cash task and
// a displayed text out of such a dump.
const nlohmann::json& FirstCard(const nlohmann::json& dump) { return dump["cashout"]["tasks"][0]; }

// Compares the end of the path, so callers can leave out the parents. The length is checked first
// because the sizes are unsigned and the subtraction would wrap for a path shorter than the
// ending.
bool HasText(const nlohmann::json& dump, const std::string& pathEnd, const std::string& text) {
    for (const auto& t : dump["texts"]) {
        const std::string path = t["path"];
        if (path.size() >= pathEnd.size() && path.compare(path.size() - pathEnd.size(), pathEnd.size(), pathEnd) == 0 &&
            t["text"] == text)
            return true;
    }
    return false;
}

// The same flow as the screen tests, but through the script commands and the dump format, so a
// change to either shows up here.
TEST(CashOutScriptTest, AScriptWalksFromTheIntroductionToTheHistoryAcrossARestart) {
    TempDir dir;
    HarnessOptions o = support::RunOptions(dir / "data", 4);
    o.localeOverride = "en-US";
    Harness harness(o);
    ASSERT_TRUE(harness.Boot()) << harness.Error();

    const std::string menu = "MainController/MainLayerParent/UI_Menu";
    const std::string list = "MainController/MainLayerParent/UI_CashCashOut";
    const std::string editor = "MainController/PopupLayerParent/UI_NewPlayerEditInfo";
    const std::string field = editor + "/Bg/InputField";
    // Yields a whole script line with its line break, ready to be joined between the other
    // commands.
    auto dump = [&](const char* name) { return "dump " + (dir / name).string() + "\n"; };
    // Order matters throughout: the 10000 cash equals card 0's value and must come before its
    // button is pressed, and 3 + 7 scratches make the ten. Neighbouring literals are joined before
    // the plus signs apply, so each command has to bring its own line break.
    const std::string script =
        "advance 6\n" + dump("intro.json") +
        "press MainController/MainLayerParent/UI_CashoutPre/Btn\n"
        "reward Cash 10000\n"
        "press " + menu + "/CoBtn\n"
        "advance 0.5\n" + dump("list.json") +
        "press " + list + "/1/List/Content/CardItem/CashOutBtn\n"
        "advance 0.5\n"
        "type " + field + " first try\n" + dump("typed.json") +
        "press " + editor + "/Bg/CardList/Content/CardItem1   # another method\n" + dump("switched.json") +
        "type " + field + " me@example.com\n"
        "press " + editor + "/Bg/Btn1\n"
        "advance 0.5\n" + dump("confirm.json") +
        "press MainController/PopupLayerParent/UI_InfoConfirm/Bg/Btn1\n"
        "advance 0.5\n" + dump("started.json") +
        "clock +86400\n"
        "advance 1.1\n" + dump("step2.json") +
        "restart\n"
        "advance 2\n"
        "scratches 3\n"
        "press " + menu + "/CoBtn\n"
        "advance 0.5\n" + dump("three.json") +
        "scratches 7\n" + dump("review.json") +
        "clock +604800\n"
        "advance 1.1\n"
        "press " + list + "/Top/History\n"
        "advance 0.5\n" + dump("history.json");
    ScriptRunner runner(harness);
    std::ostringstream err;
    // A result of 0 means that every command went through; otherwise the collected error text is
    // printed and the dumps are not read.
    ASSERT_EQ(runner.Run(script, "cashout.txt", err), 0) << err.str();

    const auto intro = support::ReadJson(dir / "intro.json");
    EXPECT_EQ(intro["cashout"]["open"], nlohmann::json::array({"UI_CashoutPre"}));
    EXPECT_EQ(intro["cashout"]["method"], "none");

    const auto listed = support::ReadJson(dir / "list.json");
    EXPECT_EQ(listed["cashout"]["open"], nlohmann::json::array({"UI_CashCashOut"}));
    EXPECT_EQ(FirstCard(listed)["state"], "CanCashOut");
    // 10000 covers the first card but not the second, which needs 20000.
    EXPECT_EQ(listed["cashout"]["tasks"][1]["state"], "None");

    const auto typed = support::ReadJson(dir / "typed.json")["cashout"]["editor"];
    // VISA comes from the country's own methods and the rest are the common six; Paypal appears
    // once although it could come from both, which leaves seven.
    EXPECT_EQ(typed["methods"], nlohmann::json::array({"Paypal", "VISA", "PayPay", "Npay", "Paytm", "Yandex", "OVO"}));
    EXPECT_EQ(typed["selected"], "Paypal");
    // The text after the path is taken to the end of the line, with its space, while the remark
    // behind # on the next press is not part of that command.
    EXPECT_EQ(typed["typed"], "first try");
    const auto switched = support::ReadJson(dir / "switched.json")["cashout"]["editor"];
    EXPECT_EQ(switched["selected"], "VISA");
    EXPECT_EQ(switched["typed"], "") << "switching the method clears the typed account";

    const auto confirm = support::ReadJson(dir / "confirm.json");
    // The editor is missing from the open views, so it has closed, while the list stays open
    // beneath the confirmation.
    EXPECT_EQ(confirm["cashout"]["open"], nlohmann::json::array({"UI_CashCashOut", "UI_InfoConfirm"}));
    // The method is already chosen here although the card has not started: the editor saves the
    // account, the confirmation starts the request.
    EXPECT_EQ(confirm["cashout"]["method"], "VISA");
    EXPECT_TRUE(HasText(confirm, "UI_InfoConfirm/Bg/Bg/Text", "me@example.com"));
    EXPECT_EQ(FirstCard(confirm)["state"], "CanCashOut") << "not started before the confirmation";

    const auto started = support::ReadJson(dir / "started.json");
    EXPECT_EQ(FirstCard(started)["state"], "Task");
    EXPECT_EQ(FirstCard(started)["step"], 1);
    EXPECT_EQ(FirstCard(started)["method"], "VISA");
    EXPECT_EQ(started["player"]["CommonCash"], 0) << "the card's value was taken";

    // The day's 86400 seconds plus 1.1 more let a tick fall after the end of the waiting day.
    EXPECT_EQ(FirstCard(support::ReadJson(dir / "step2.json"))["step"], 2);
    const auto three = support::ReadJson(dir / "three.json");
    EXPECT_EQ(FirstCard(three)["state"], "Task") << "the request came back with the restart";
    // The restart lay between the waiting day and these scratches, so the count also shows that
    // the reloaded request was still in its scratch step.
    EXPECT_EQ(FirstCard(three)["scratches"], 3);
    EXPECT_TRUE(HasText(three, "UI_CashCashOut/1/List/Content/CardItem/Progress/Text", "3/10"));
    EXPECT_EQ(FirstCard(support::ReadJson(dir / "review.json"))["state"], "Review");

    const auto history = support::ReadJson(dir / "history.json");
    EXPECT_EQ(history["cashout"]["open"], nlohmann::json::array({"UI_CashCashOut", "UI_History"}));
    EXPECT_EQ(FirstCard(history)["state"], "NeedGem");
    // 604800 seconds are seven days, and the tick that ends the review stamps the finishing time;
    // a null here would mean that the state moved without it.
    EXPECT_FALSE(FirstCard(history)["coTime"].is_null());
    EXPECT_TRUE(HasText(history, "UI_History/List/Content/CardItem/Num", "$100"));
}

}  // namespace
