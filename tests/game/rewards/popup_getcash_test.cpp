// The cash and gift-card popup through the real panel and the simulated ad network: what a
// decline and a video pay, the interstitial a decline asks for, the plain claim of a first gift
// card with the guide it starts, and a payout that cannot run twice.
#include "PopupWorld.h"

#include "game/core/EventCenterManager.h"
#include "game/core/events/BeginCashOutGuideEvent.h"
#include "game/ui/GuideType.h"
#include "game/rewards/UIUtil.h"
#include "game/rewards/UI_GetCash.h"
#include "game/table/TableItem.h"
#include "game/table/TableItemManager.h"

namespace {

constexpr const char* kPanel = "UI_GetCash";

class GetCashTest : public PopupWorld {
protected:
    void SetUp() override {
        Boot();
        ClearTheTable();
    }
    // The live table pays too (coins tipping into the collector): empty it and let what is already
    // on its way in pay, so a balance change is the popup's alone.
    void ClearTheTable() {
        if (auto* items = TableItemManager::Existing()) {
            std::vector<TableItem*> all;
            for (auto& [id, item] : items->dataItems()) all.push_back(item);
            for (TableItem* item : all) item->LeaveAndDestroy();
        }
        game->Advance(5.0);
    }
    UI_GetCash* Open(Reward reward, int amount, TOpenBy openBy = TOpenBy::GamePlay) {
        UIUtil::ShowRewardUI(reward, amount, openBy, 0, {}, false);
        game->Advance(1.1);  // the no-thanks and close buttons come back after a second
        return ui->FindView<UI_GetCash>();
    }
};

}  // namespace

TEST_F(GetCashTest, ThreeHundredAndOneCashPaysHalfDeclinedAndFiveTimesWithAVideo) {
    struct Case {
        const char* press;
        bool video;
        int paid;
    } cases[] = {{"Main/NoThanksButton", false, 150}, {"Main/CloseButton", false, 150}, {"Main/ClaimButton", true, 1505}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        const int before = Player().CommonCash;
        UI_GetCash* panel = Open(Reward::Cash, 301);
        ASSERT_NE(panel, nullptr);
        ASSERT_FALSE(panel->IsPlainClaim());
        EXPECT_TRUE(Active(kPanel, "Main/ClaimButton/ADIcon"));
        EXPECT_EQ(TextOf(kPanel, "Main/ClaimButton/Claim"), "CLAIM MORE");
        ASSERT_TRUE(Press(kPanel, c.press)) << game->Error();
        if (c.video) {
            ASSERT_TRUE(AdOnScreen());
            EXPECT_EQ(Player().CommonCash, before) << "nothing is paid while the video runs";
            RunAdToItsEnd();
        }
        game->Advance(2.0);
        EXPECT_EQ(Player().CommonCash - before, c.paid);
        EXPECT_FALSE(Shown(kPanel));
        game->Advance(1.5);  // the next video loads
    }
}

TEST_F(GetCashTest, ADeclineWaitsForTheInterstitialAndWithoutOneStillPaysHalfUnreported) {
    struct Case {
        const char* answer;
        bool adShows;
        int reports;
    } cases[] = {{"watched", true, 1}, {"nofill", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        game.reset();
        Boot(engine::RunMode::Headless, 11, c.answer);
        MakeRegularPlayer();
        // The first interstitial a regular player is due is skipped; the second, 20 s on, is due.
        ADUtil::PlayIV(nullptr, "test", "game", "test", nullptr, false);
        game->ClockShift(20.0);
        const int before = Player().CommonCash;
        const int reports = Sent("save_money", "直接领50%");
        ASSERT_NE(Open(Reward::Cash, 301), nullptr);
        ASSERT_TRUE(Press(kPanel, "Main/NoThanksButton")) << game->Error();
        EXPECT_EQ(AdOnScreen(), c.adShows);
        if (c.adShows) {
            game->Advance(1.0);
            EXPECT_EQ(Player().CommonCash, before) << "the half waits for the interstitial to close";
            RunAdToItsEnd();
        }
        game->Advance(1.0);
        EXPECT_EQ(Player().CommonCash - before, 150);
        EXPECT_EQ(Sent("save_money", "直接领50%") - reports, c.reports);
        EXPECT_FALSE(Shown(kPanel));
    }
}

TEST_F(GetCashTest, TheFirstGiftCardIsAPlainClaimThatStartsTheGiftCardGuide) {
    int guides = 0;
    GuideType guide{};
    EventCenterManager::Register<BeginCashOutGuideEvent>(this, [&](const BeginCashOutGuideEvent& e) {
        ++guides;
        guide = e.guideType;
    });
    ASSERT_EQ(Player().CommonAmazon, 0);
    UI_GetCash* panel = Open(Reward::Amazon, 500);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsPlainClaim());
    EXPECT_FALSE(Active(kPanel, "Main/ClaimButton/ADIcon"));
    EXPECT_FALSE(Active(kPanel, "Main/NoThanksButton"));
    EXPECT_FALSE(Active(kPanel, "Main/CloseButton"));
    EXPECT_TRUE(Active(kPanel, "Main/MidBg/RewardNameText2"));
    EXPECT_FALSE(Active(kPanel, "Main/MidBg/Cash"));
    EXPECT_EQ(TextOf(kPanel, "Main/ClaimButton/Claim"), "CLAIM");
    ASSERT_TRUE(Press(kPanel, "Main/ClaimButton")) << game->Error();
    game->Frames(2);
    EXPECT_EQ(Player().CommonAmazon, 500);
    EXPECT_EQ(Requests("RV"), 0) << "a plain claim asks for no video";
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_EQ(guides, 1);
    EXPECT_EQ(guide, GuideType::Cashout_Amazon);

    // Holding gift-card points, the next one is a video claim again, and no guide starts.
    panel = Open(Reward::Amazon, 500);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->IsPlainClaim());
    EXPECT_TRUE(Active(kPanel, "Main/ClaimButton/ADIcon"));
    EventCenterManager::UnRegister<BeginCashOutGuideEvent>(this);
}

TEST_F(GetCashTest, ASecondPressDuringThePayoutPaysNothingMore) {
    const int before = Player().CommonCash;
    UI_GetCash* panel = Open(Reward::Cash, 301);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Press(kPanel, "Main/ClaimButton"));
    RunAdToItsEnd();
    game->Frames(2);
    ASSERT_TRUE(panel->IsPaying());
    // The buttons are gone; the handlers called anyway start nothing.
    EXPECT_FALSE(Press(kPanel, "Main/ClaimButton"));
    EXPECT_FALSE(Press(kPanel, "Main/NoThanksButton"));
    EXPECT_FALSE(Press(kPanel, "Main/CloseButton"));
    const int videos = Requests("RV");
    panel->OnClaim();
    panel->OnDecline();
    EXPECT_EQ(Requests("RV"), videos);
    EXPECT_EQ(Requests("IV"), 0);
    game->Advance(2.0);
    EXPECT_EQ(Player().CommonCash - before, 1505);
    EXPECT_FALSE(Shown(kPanel));
}

TEST_F(GetCashTest, AShowWithoutItsPayloadIsAProgrammingError) {
    EXPECT_DEATH(ui->ShowUIView(kPanel, {}, {}, false), "UI_GetCash is shown with a UIGetCashData payload");
    EXPECT_DEATH(ui->ShowUIView(kPanel, UIGetCashData{.RewardType = Reward::Gold, .RewardNum = 5}, {}, false),
                 "UI_GetCash pays cash or gift-card points, not Gold");
}
