// Test driver scripts play each side feature as a player would and read the steps back from the
// dump and the event log: the boosters' free first use and the video after, the start guide's
// four steps once, a task claimed and the next one shown, a three-box from the collector paying
// its free box, a giveaways spin with the day's token paying its fragments, and the fragments
// cleared when the eight-day period ends, with the game running and across a closed game.
#include "app/Harness.h"
#include "app/ScriptRunner.h"
#include "sdk/core/EventLog.h"
#include "support/JsonFile.h"
#include "support/RunOptions.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// Both roots end in a slash, so a panel's path is appended directly to give the full scene path a
// script's press needs.
const std::string kMain = "MainController/MainLayerParent/";
const std::string kPopup = "MainController/PopupLayerParent/";

// Each test builds one script as text, runs it, and then checks only what the run left in the
// temporary folder: the JSON dumps and the event log. The harness is local to Run and gone by the
// time of the checks, so any state a test wants to compare must be dumped at that point of the
// script.
class FeatureScript : public ::testing::Test {
protected:
    TempDir dir;

    // Runs `script` on a fresh game (seed, a Monday morning); false with the runner's message.
    void Run(const std::string& script, uint64_t seed = 1) {
        HarnessOptions o = support::RunOptions(dir / "data", seed);
        // A fixed start keeps the day and period changes at the same place in a run, whatever the
        // real date is.
        o.clockStart = engine::DateTime::FromParts(2026, 1, 5, 9, 0, 0);
        Harness harness(o);
        ASSERT_TRUE(harness.Boot()) << harness.Error();
        ScriptRunner runner(harness);
        std::ostringstream err;
        ASSERT_EQ(runner.Run(script, "features.txt", err), 0) << err.str();
    }
    // Returns a script line and writes nothing itself; the file exists only once Run has executed
    // that line, so Read belongs after Run.
    std::string Dump(const char* name) const { return "dump " + (dir / name).string() + "\n"; }
    nlohmann::json Read(const char* name) const { return support::ReadJson(dir / name); }
    static std::string GuideSteps() {
        std::string s;
        for (int step = 1; step <= 4; ++step) s += "press " + kMain + "UI_WallGuide/Guide_" + std::to_string(step) + "\n";
        return s;
    }
    // A first start opens the cash-out introduction over the start guide; its button shows once
    // its steps are typed in.
    static std::string PastIntro() { return "advance 7\npress " + kMain + "UI_CashoutPre/Btn\nadvance 0.5\n"; }
    // The common opening of the scripts that are not about the guide. It takes about 8.5 s of game
    // time (7 + 0.5 + 1), which counts toward anything timed from the start of the game.
    static std::string Start() { return PastIntro() + GuideSteps() + "advance 1\n"; }
    // The rewarded videos the ad network showed, by placement.
    int VideosShown(const std::string& placement) const {
        // The whole log is counted, not one part of the run. The rfind at position 0 is a prefix
        // test, so a placement may carry more text after the given name, and the defaults in
        // value() keep events without these fields out of the count.
        int n = 0;
        for (const auto& e : sdk::EventLog::ReadFolder(dir / "data"))
            if (e.sdk == "mediation" && e.name == "show" && e.properties.value("format", "") == "rewarded" &&
                e.properties.value("placement", "").rfind(placement, 0) == 0)
                ++n;
        return n;
    }
};

TEST_F(FeatureScript, TheFirstWallAndShakeAreFreeAndTheSecondAskForAVideo) {
    const std::string wall = kPopup + "UI_Wall/content/btn_ad", shake = kPopup + "UI_Shake/content/btn_ad";
    // The 95 s wait outlasts the wall's 70 + 20 = 90 s with 5 s to spare; a shorter one would
    // press while the booster is still busy. The 8 s after each paid press give the video time to
    // finish before the next command and the dump.
    Run(Start() +
        "press " + kMain + "UI_Menu/Wall\nadvance 0.5\npress " + wall + "\nadvance 1\n" +
        "press " + kMain + "UI_Menu/Shake\nadvance 0.5\npress " + shake + "\nadvance 1\n" + Dump("free.json") +
        "advance 95\n"  // the wall stands 70 s, then cools down 20 s
        "press " + kMain + "UI_Menu/Wall\nadvance 0.5\npress " + wall + "\nadvance 8\n" +
        "press " + kMain + "UI_Menu/Shake\nadvance 0.5\npress " + shake + "\nadvance 8\n" + Dump("paid.json"));
    const auto free = Read("free.json")["player"];
    EXPECT_EQ(free["isUseWall"], 0);
    EXPECT_EQ(free["isUseShake"], 0);
    EXPECT_EQ(free["WallTimes"], 1);
    EXPECT_EQ(free["ShakeTimes"], 1);
    const auto paid = Read("paid.json")["player"];
    // One free and one paid use each take one off: 1 to 0 in the first dump, 0 to -1 here, while
    // the times counters go up to 2.
    EXPECT_EQ(paid["isUseWall"], -1);
    EXPECT_EQ(paid["isUseShake"], -1);
    EXPECT_EQ(paid["WallTimes"], 2);
    EXPECT_EQ(paid["ShakeTimes"], 2);
    // Counted over the whole run, so exactly one also proves that the free use showed no video.
    EXPECT_EQ(VideosShown("UI_Wall RV"), 1);
    EXPECT_EQ(VideosShown("UI_Shake RV"), 1);
}

TEST_F(FeatureScript, TheStartGuideShowsItsFourStepsOnce) {
    // Step 0 is dumped before any press, so the file number equals the number of steps done.
    std::string script = PastIntro() + Dump("step0.json");
    for (int step = 1; step <= 4; ++step)
        script += "press " + kMain + "UI_WallGuide/Guide_" + std::to_string(step) + "\nadvance 0.2\n" +
                  Dump(("step" + std::to_string(step) + ".json").c_str());
    // The restart is part of the same script and the same data folder, so the saved step carries
    // over and the log read below covers both starts.
    Run(script + "restart\nadvance 2\n" + Dump("again.json"));
    for (int step = 0; step <= 4; ++step) {
        SCOPED_TRACE(step);
        const auto d = Read(("step" + std::to_string(step) + ".json").c_str());
        EXPECT_EQ(d["player"]["StartGuideStep"], step);
        // The dump lists a MainLayer entry while the guide is up: present in the dumps of steps 0
        // to 3, gone once the fourth button is pressed.
        EXPECT_EQ(d["panels"].contains("MainLayer"), step < 4) << d["panels"].dump();
    }
    const auto again = Read("again.json");
    EXPECT_EQ(again["player"]["StartGuideStep"], 4);
    EXPECT_FALSE(again["panels"].contains("MainLayer")) << "not shown again";
    int reported = 0;
    // Guide reports with an id above 4 are left out. A total of four after the restart means that
    // no step was reported twice.
    for (const auto& e : sdk::EventLog::ReadFolder(dir / "data"))
        if (e.name == "guide" && e.properties.value("id", 0) <= 4) ++reported;
    EXPECT_EQ(reported, 4);
}

TEST_F(FeatureScript, FiftyCoinsDroppedFinishTheFirstTaskWhoseClaimShowsTheNext) {
    std::string taps;
    // Fifty taps 0.2 s apart take 10 s, so the first dump falls about 18.5 s after the start and
    // the second, 44 s later, at about 62.5 s.
    for (int i = 0; i < 50; ++i) taps += "tap 0.5 0.55\nadvance 0.2\n";
    Run(Start() + taps + Dump("dropped.json") + "advance 44\n" + Dump("card.json") + "press " + kMain +
        "UI_Menu/GameTask/Claim\nadvance 1\n" + Dump("claimed.json"));
    const auto dropped = Read("dropped.json")["task"];
    EXPECT_EQ(dropped["index"], 1);
    EXPECT_EQ(dropped["progress"], 50);
    EXPECT_EQ(dropped["goal"], 50);
    // The goal is already reached here, but the card waits for its time and not for the progress.
    EXPECT_EQ(dropped["shown"], false);
    const auto card = Read("card.json");
    EXPECT_EQ(card["task"]["shown"], true) << "a minute after the start the card is up";
    const auto claimed = Read("claimed.json");
    EXPECT_EQ(claimed["task"]["index"], 2);
    // The new task starts from zero; the fifty coins of the first do not carry over.
    EXPECT_EQ(claimed["task"]["progress"], 0);
    EXPECT_EQ(claimed["task"]["goal"], 1);
    EXPECT_EQ(claimed["task"]["shown"], true) << "the next task shows on the card";
    EXPECT_EQ(claimed["player"]["GameExp"], 100);
    // A lower bound and not an exact amount, since coins still falling between the two dumps may
    // add cash of their own.
    EXPECT_GE(claimed["player"]["CommonCash"].get<int>() - card["player"]["CommonCash"].get<int>(), 1000);
    // The dump's texts are a flat list of path and text pairs, so the card's line is searched for
    // by both together.
    bool tipShown = false;
    for (const auto& t : claimed["texts"])
        tipShown |= t["path"] == kMain + "UI_Menu/GameTask/Tip" && t["text"] == "Use the Wall or the Shake";
    EXPECT_TRUE(tipShown);
}

TEST_F(FeatureScript, AThreeBoxFromTheCollectorOpensItsFreeBoxAndPaysIt) {
    // The two dumps catch the draw in different phases: 1.5 s after the spawn the boxes are still
    // flying, and 6 s later they wait for a choice.
    Run(Start() + Dump("before.json") + "spawn ThreeBox 0 0.5 1.2\nadvance 1.5\n" + Dump("flying.json") + "advance 6\n" +
        Dump("opened.json"));
    const auto flying = Read("flying.json")["threeBox"];
    ASSERT_TRUE(flying.is_object()) << "the item in the collector opened no draw";
    EXPECT_EQ(flying["phase"], "flying");
    const auto opened = Read("opened.json");
    const auto& draw = opened["threeBox"];
    ASSERT_TRUE(draw.is_object());
    EXPECT_EQ(draw["phase"], "choosing");
    ASSERT_EQ(draw["boxes"].size(), 3u);
    // The script presses no box, so the first one opened by itself, while the second stays shut
    // and asks for a video.
    EXPECT_EQ(draw["boxes"][0]["open"], true);
    EXPECT_EQ(draw["boxes"][1]["open"], false);
    EXPECT_EQ(draw["boxes"][1]["video"], true);
    EXPECT_EQ(opened["player"]["OpenThreeBoxNum"], 1);
    const auto before = Read("before.json")["player"];
    // Which reward the box holds depends on the draw, so the field to compare is chosen from the
    // dump: CommonCash for "Cash", Gold for anything else.
    const std::string kind = draw["boxes"][0]["reward"];
    const char* field = kind == "Cash" ? "CommonCash" : "Gold";
    // The box's amount, and whatever coins fell in meanwhile.
    EXPECT_GE(opened["player"][field].get<int>() - before[field].get<int>(), draw["boxes"][0]["amount"].get<int>());
}

TEST_F(FeatureScript, ASpinWithTheDaysTokenPaysItsFragmentsAndEightDaysLaterAllAreGone) {
    // The first shift is eight days exactly, 8 x 86400 = 691200 s, with the game running. The
    // second is 20 days and comes after quit, so that period ends while the game is closed. The
    // Macbook reward in between matters: without those 7 fragments the second clearing would have
    // nothing to clear and the last check would prove nothing.
    Run(Start() + "press " + kMain + "UI_Menu/Collect\nadvance 0.5\n" + Dump("open.json") + "press " + kMain +
        "UI_Giveaways/View/RewardPanel/SpinButton\nadvance 8\n" + Dump("spun.json") + "press " + kPopup +
        "UI_GetReward/Main/NoThanksButton\nadvance 3\n" + Dump("paid.json") +
        "clock +691200\nadvance 1\n" + Dump("cleared.json") +
        "reward Macbook 7\nquit\nclock +1728000\nrestart\nadvance 2\n" + Dump("closed.json"));
    const auto open = Read("open.json")["giveaways"];
    EXPECT_EQ(open["tokens"], 1);
    EXPECT_EQ(open["shown"], true);
    ASSERT_EQ(open["wheel"].size(), 8u);
    const auto spun = Read("spun.json")["giveaways"];
    EXPECT_EQ(spun["tokens"], 0);
    const int target = spun["lastTarget"];
    // Guards the lookup below, which uses the target as an index into the wheel dumped before the
    // spin.
    ASSERT_GE(target, 0);
    EXPECT_EQ(spun["lastPrize"], open["wheel"][target]) << "the prize of the slot the light stopped on";
    const std::string kind = spun["lastPrize"]["reward"];
    const int kinds[] = {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    const char* names[] = {"Macbook", "SamsungPhone", "SonyTV", "LV_Bag", "iPad", "DysonHairDryer",
                           "Switch", "PhilipsCoffeeMachine", "GucciPerfume", "ChanelLipstick", "CashCard"};
    // The fragment list starts at the reward numbered 5, so a kind's place in it is its number
    // less 5: iPad is 9 and sits at index 4. An index left at -1 means the spin paid something
    // that is not a fragment.
    int index = -1;
    for (int i = 0; i < 11; ++i)
        if (kind == names[i]) index = kinds[i] - 5;
    // The test depends on the seed. If a change shifts the random draws and the spin lands on
    // another kind of reward, it stops here and needs a different seed.
    ASSERT_GE(index, 0) << "this seed's spin lands on a prize: " << kind;
    const auto paid = Read("paid.json")["giveaways"];
    // Equal and not merely greater, since the new player had no fragments before this spin.
    EXPECT_EQ(paid["fragments"][index], spun["lastPrize"]["amount"]);
    const auto cleared = Read("cleared.json")["giveaways"];
    EXPECT_EQ(cleared["fragments"], nlohmann::json(std::vector<int>(11, 0)));
    EXPECT_NE(cleared["refreshTime"], paid["refreshTime"]) << "the next period began";
    const auto closed = Read("closed.json")["giveaways"];
    EXPECT_EQ(closed["fragments"], nlohmann::json(std::vector<int>(11, 0))) << "a period that ended while the game was closed";
}

}  // namespace
