// The wall and shake popups: the first use of each free, every later one for a video (the counter
// going on below zero), an interstitial offered when closed unused and not after a use, and a
// video that cannot be had closing the shake popup only.
#include "FeaturesWorld.h"

#include "game/table/ShakeController.h"
#include "game/table/WallController.h"

namespace {

// Pointers to GameData members let one test body run over both popups: `Player().*b.uses` reads
// isUseWall in the first pass and isUseShake in the second.
struct Booster {
    const char* panel;
    int GameData::*uses;   // free uses left
    int GameData::*times;  // uses ever (the table's count)
    int GameData::*cd;     // the main screen's cool-down
};
const Booster kBoosters[] = {
    {"UI_Wall", &GameData::isUseWall, &GameData::WallTimes, &GameData::WallCd},
    {"UI_Shake", &GameData::isUseShake, &GameData::ShakeTimes, &GameData::ShakeCd},
};

class BoosterTest : public FeaturesWorld {
protected:
    // Goes through the panel manager instead of the menu button, so what is tested is the popup
    // itself.
    void Open(const Booster& b) {
        ASSERT_NE(ui->ShowUIView(b.panel, {}, {}, false), nullptr) << b.panel;
        game->Advance(0.5);
    }
    // Lets the popup close and the table's cool-down run out, so the next use starts afresh.
    void Settle(const Booster& b) {
        game->Advance(1.0);
        // The cool-down is cleared by hand instead of waited out. The uses and times counters stay
        // as they are, so the next Open in the same pass meets a spent free use.
        Player().*b.cd = 0;
    }
};

TEST_F(BoosterTest, TheFirstUseIsFreeAndEveryLaterOneAsksForAVideoLeavingTheCounterBelowZero) {
    BootGame();
    for (const Booster& b : kBoosters) {
        SCOPED_TRACE(b.panel);
        ASSERT_EQ(Player().*b.uses, 1) << "a new player has one free use";
        // The menu's own objects are named without the "UI_" of the panels, hence the separate
        // path.
        const std::string dot = std::string(b.panel) == "UI_Wall" ? "Wall/Dot" : "Shake/Dot";
        EXPECT_TRUE(engine::Scene::Find(kMenu + dot)->activeSelf());

        Open(b);
        EXPECT_FALSE(Active(b.panel, "content/btn_ad/Icon")) << "a free use shows no ad mark";
        EXPECT_EQ(TextOf(b.panel, "content/btn_ad/Text"), "FREE");
        // A fresh baseline for each booster: both passes share one game, so the shake's pass
        // starts with the wall's video already among the requests.
        const int videos = Requests("RV");
        ASSERT_TRUE(Press(b.panel, "content/btn_ad")) << game->Error();
        EXPECT_EQ(Requests("RV"), videos);
        EXPECT_EQ(Player().*b.uses, 0);
        EXPECT_EQ(Player().*b.times, 1) << "the booster was used on the table";
        EXPECT_GT(Player().*b.cd, 0);
        EXPECT_FALSE(engine::Scene::Find(kMenu + dot)->activeSelf()) << "the red dot goes with the free use";
        Settle(b);
        EXPECT_FALSE(Shown(b.panel));

        Open(b);
        EXPECT_TRUE(Active(b.panel, "content/btn_ad/Icon"));
        ASSERT_TRUE(Press(b.panel, "content/btn_ad"));
        // The free press left the count alone, so one more than the baseline belongs to this
        // second press.
        ASSERT_EQ(Requests("RV"), videos + 1);
        EXPECT_EQ(LastAd().des, std::string(b.panel) + " RV");
        EXPECT_EQ(LastAd().sys, "game");
        EXPECT_EQ(LastAd().uiName, b.panel);
        EXPECT_EQ(Player().*b.times, 1) << "nothing before the video";
        // An ASSERT inside a helper leaves only the helper; this wrapper ends the test as well, so
        // the counters below are not read after a failed ad.
        ASSERT_NO_FATAL_FAILURE(RunAdToItsEnd());
        game->Frames(2);
        // The paid use counts down too, 1 to 0 to -1. A check for a free use therefore has to ask
        // for more than zero and not merely for non-zero, which the third opening below confirms.
        EXPECT_EQ(Player().*b.uses, -1);
        EXPECT_EQ(Player().*b.times, 2);
        Settle(b);

        Open(b);
        EXPECT_TRUE(Active(b.panel, "content/btn_ad/Icon")) << "-1 is no free use either";
        ui->HideUIViewImmediate(ui->FindView(b.panel));
    }
}

TEST_F(BoosterTest, ClosingUnusedOffersAnInterstitialAndUsingOffersNone) {
    BootGame();
    MakeRegularPlayer();
    for (const Booster& b : kBoosters) {
        SCOPED_TRACE(b.panel);
        Open(b);
        const int interstitials = Requests("IV");
        ASSERT_TRUE(Press(b.panel, "content/btn_close"));
        ASSERT_EQ(Requests("IV"), interstitials + 1);
        EXPECT_EQ(LastAd().des, std::string(b.panel) + " IV");
        EXPECT_EQ(LastAd().sys, "game");
        EXPECT_EQ(Player().*b.uses, 1) << "closing is no use";
        RunAdToItsEnd();
        Settle(b);
        EXPECT_FALSE(Shown(b.panel));

        Open(b);
        ASSERT_TRUE(Press(b.panel, "content/btn_ad"));
        Settle(b);
        // Still measured against the baseline from before the close: that close accounts for the
        // one extra, so this opening, which ended in a use, added nothing.
        EXPECT_EQ(Requests("IV"), interstitials + 1);
    }
}

TEST_F(BoosterTest, AVideoThatCannotBeHadClosesTheShakePopupButLeavesTheWallOpen) {
    // The first two arguments only repeat the defaults to reach the third, which sets the ad
    // network's answer.
    BootGame(true, 11, "nofill");
    MakeRegularPlayer();
    for (const Booster& b : kBoosters) {
        SCOPED_TRACE(b.panel);
        // Spends the free use without playing it, so the press below has to ask for a video.
        Player().*b.uses = 0;
        Open(b);
        const int interstitials = Requests("IV");
        ASSERT_TRUE(Press(b.panel, "content/btn_ad"));
        // One second beyond the time ADUtil waits for a video, so the request has been given up
        // before the popup is looked at.
        game->Advance(ADUtil::kRvWaitSeconds + 1.0);
        const bool shake = std::string(b.panel) == "UI_Shake";
        EXPECT_EQ(Shown(b.panel), !shake);
        EXPECT_EQ(Requests("IV"), interstitials + (shake ? 1 : 0)) << "the shake's failure runs its close";
        EXPECT_EQ(Player().*b.uses, 0) << "no video, no use";
        // The wall is still open here and would otherwise stay up during the shake's pass.
        if (Shown(b.panel)) ui->HideUIViewImmediate(ui->FindView(b.panel));
    }
}

}  // namespace
