// A scratch card as the player meets it: locked, unlocked for free or for a video, closed while
// locked, rubbed to half, the winning cells blinking and paying their shares, the shrink-away.
#include "ScratchWorld.h"

#include "game/cashout/CashOutTaskManager.h"
#include "game/cashout/TCashOutState.h"
#include "game/scratch/ScratchItem.h"
#include "game/table/CollectOtherEffectMgr.h"

#include "support/AnalyticsEvents.h"

#include "engine/render/PaintCompleteChecker.h"
#include "engine/render/RenderTexturePainter.h"
#include "engine/render/ScribbleCheckData.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"

namespace {

// The id the nth report of `event` sent; -1 when there was no such report.
int Ggl(const std::string& event, size_t nth) {
    // nth counts from 0. A report that carries no id also gives -1, so a test that expects a real
    // id fails in both cases.
    const auto sent = analyticstest::Sent(event);
    return nth < sent.size() ? sent[nth].properties.value("id", -1) : -1;
}

// The free unlock is a count on the player: 1 at the start, 0 once the first card has been
// scratched and is gone. The second card therefore takes the video path, where the press only
// sends the request and the dealing waits for the video to end.
TEST_F(ScratchWorld, TheFirstCardUnlocksFreeAndTheNextOneForAVideo) {
    Boot();
    ASSERT_EQ(Player().isUseScratch, 1) << "a new player has one free card";
    Open();
    ASSERT_NE(Card(), nullptr);
    EXPECT_TRUE(UIManager::ScratchCardShowing);
    EXPECT_TRUE(Active(kCard, "Background/LockMask/LockBtn/Text"));
    EXPECT_FALSE(Active(kCard, "Background/LockMask/LockBtn/Ad")) << "a free unlock shows no video icon";
    const int videos = Requests("RV");
    ASSERT_TRUE(Unlock()) << game->Error();
    // Checked with no frame in between: a free unlock deals the card within the press.
    EXPECT_TRUE(Card()->Dealt());
    EXPECT_EQ(Requests("RV"), videos);
    ScratchToHalf();
    game->Advance(ScratchCardView::kShrinkDelay + ScratchCardView::kShrinkSeconds + 0.1);
    EXPECT_EQ(Card(), nullptr);
    EXPECT_FALSE(UIManager::ScratchCardShowing);
    EXPECT_EQ(Player().isUseScratch, 0) << "the scratched card used up the free unlock";

    Open();
    EXPECT_TRUE(Active(kCard, "Background/LockMask/LockBtn/Ad"));
    ASSERT_TRUE(Unlock());
    ASSERT_EQ(Requests("RV"), videos + 1);
    EXPECT_EQ(ADUtil::Requests().back().des, "看广告解锁刮刮卡");
    EXPECT_EQ(ADUtil::Requests().back().sys, "scratch");
    EXPECT_FALSE(Card()->Dealt()) << "dealt before the video was watched";
    // A fatal failure inside a helper only leaves the helper; this wrapper ends the test as well,
    // so the checks below never run on a half-played ad.
    ASSERT_NO_FATAL_FAILURE(RunAdToItsEnd());
    game->Frames(2);
    EXPECT_TRUE(Card()->Dealt());
    EXPECT_EQ(Card()->state(), ScratchCardView::State::Scratching);
}

TEST_F(ScratchWorld, ClosingALockedCardKeepsTheFreeUnlockAndLetsTheQueueGoOn) {
    Boot();
    Open();
    ASSERT_NE(Card(), nullptr);
    EXPECT_EQ(Ggl("ggl_start", 0), 1);
    // What arrives meanwhile waits: a VIP card's flight and a second card.
    auto* queue = CollectOtherEffectMgr::Instance();
    // Both arrivals go into one queue in this order. The open card holds it back, so nothing is
    // current and two entries wait.
    queue->PlayEffect(1, TableItemType::CollectCoin);
    ScratchCardView::ShowScratch(0);
    EXPECT_EQ(queue->mCurEffect, nullptr);
    EXPECT_EQ(queue->mWait.size(), 2u);

    const int interstitials = Requests("IV");
    ASSERT_TRUE(Press(kCard, "Background/LockMask/Close")) << game->Error();
    ASSERT_EQ(Requests("IV"), interstitials + 1);
    EXPECT_EQ(ADUtil::Requests().back().des, "看插屏关闭刮刮卡");
    EXPECT_EQ(ADUtil::Requests().back().sys, "scratch");
    // Half way through the closing, the card must still exist and be partly faded. The wide alpha
    // bounds leave the exact fade curve free.
    game->Advance(ScratchCardView::kCloseSeconds / 2);
    ASSERT_NE(Card(), nullptr);
    const auto* group = Card()->gameObject()->GetComponent<engine::ui::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_GT(group->alpha, 0.05f) << "the card fades out as it shrinks";
    EXPECT_LT(group->alpha, 0.95f) << "the card fades out as it shrinks";
    game->Advance(ScratchCardView::kCloseSeconds / 2 + 0.05);
    EXPECT_EQ(Card(), nullptr);
    EXPECT_FALSE(UIManager::ScratchCardShowing);
    EXPECT_EQ(Player().isUseScratch, 1) << "closing a locked card is no use of the free unlock";
    EXPECT_EQ(Ggl("ggl_end", 0), 1);
    // The VIP card flies now; the second card opens when its flight has landed.
    EXPECT_NE(queue->mCurEffect, nullptr);
    // Gives the flight up to 600 frames to land and stops on the first frame that has a card, so
    // the state below is that of a card just opened.
    for (int i = 0; i < 600 && !Card(); ++i) game->Frames(1);
    ASSERT_NE(Card(), nullptr) << "the waiting card never opened";
    EXPECT_EQ(Card()->state(), ScratchCardView::State::Locked);
    // The ids run on from card to card: the first card started and ended with 1, the waiting one
    // starts with 2.
    EXPECT_EQ(Ggl("ggl_start", 1), 2);
}

// Each case loads a table of a single row, so the draw can only give that row, and then follows
// the card from the half-rubbed moment through blinking and payout to its end. The balance is read
// before, during and after, which fixes when the pay arrives and that it comes once.
TEST_F(ScratchWorld, TheWinningCellsBlinkThenPayTheirSharesAndTheCardShrinksAway) {
    Boot();
    struct Case {
        const char* row;
        const char* group;
        Reward paid;
        int amount;  // what the card pays
        int winners;
    };
    // The amount equals Num only for coins: Num 100 pays 100 gold, while in the cash rows Num 7
    // pays 150 and Num 20 pays 2000. The last row is the losing card, with no winners and nothing
    // to pay.
    const Case cases[] = {
        {R"({"Id": 3, "RewardType": "COIN", "Weight": 1, "Num": 100, "Count": 3, "BlackBox": []})", "A", Reward::Gold, 100, 3},
        {R"({"Id": 6, "RewardType": "GREEN_COIN", "Weight": 1, "Num": 7, "Count": 3, "BlackBox": []})", "B", Reward::Cash, 150, 3},
        {R"({"Id": 9, "RewardType": "BIG_CASH", "Weight": 1, "Num": 20, "Count": 7, "BlackBox": []})", "A", Reward::Cash, 2000, 7},
        {R"({"Id": 0, "RewardType": "COIN", "Weight": 1, "Num": 0, "Count": 0, "BlackBox": []})", "A", Reward::Gold, 0, 0},
    };
    // A cash request in its scratch step counts every scratched card.
    auto& tasks = CashOutTaskManager::Instance().GetTasks(TCashOutTaskType::Cash);
    ASSERT_FALSE(tasks.empty());
    // Edits the manager's own task through the reference, so the scratches below count on it.
    // AdNum must rise by one per card, the losing one included.
    tasks[0].State = TCashOutState::Task;
    tasks[0].TaskIndex = 2;
    tasks[0].AdNum = 0;
    int scratched = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        Rows((std::string("[") + c.row + "]").c_str());
        Player().GroupId = c.group;
        const int noReward = Player().ScratchNoRewardTime;
        Player().isUseScratch = 1;  // no video in the way
        Open();
        ASSERT_TRUE(Unlock());
        const int before = GameDataManager::Instance().GetNumByType(c.paid);
        ASSERT_NO_FATAL_FAILURE(ScratchToHalf());
        ++scratched;
        EXPECT_EQ(tasks[0].AdNum, scratched);
        EXPECT_EQ(Card()->PaidAmount(), c.amount);
        int winners = 0, sum = 0;
        for (size_t i = 0; i < Card()->itemList.size(); ++i) {
            winners += Card()->itemList[i]->isReward;
            // The shares must add up exactly even where they cannot be equal: 100 gold over 3
            // winners leaves a remainder, as does 2000 over 7.
            sum += Card()->Shares()[i];
            if (!Card()->itemList[i]->isReward) EXPECT_EQ(Card()->Shares()[i], 0);
        }
        EXPECT_EQ(winners, c.winners);
        EXPECT_EQ(sum, c.amount);
        // The amount is already fixed on the card at this point, but the balance must not move
        // until the blinking is over.
        EXPECT_EQ(GameDataManager::Instance().GetNumByType(c.paid), before) << "paid before the blinking ended";
        game->Advance(ScratchItem::kBlinkHalfSeconds);
        for (ScratchItem* item : Card()->itemList)
            EXPECT_EQ(item->HintAlpha() > 0.5f, item->isReward) << "only the winning cells blink";
        game->Advance(ScratchItem::kBlinkSeconds);
        EXPECT_EQ(GameDataManager::Instance().GetNumByType(c.paid), before + c.amount);
        // A win sets the losing streak back to 0 and a loss adds one. The losing case comes after
        // three wins, so there it goes from 0 to 1.
        EXPECT_EQ(Player().ScratchNoRewardTime, c.amount ? 0 : noReward + 1);
        // The blink time already spent is taken off, because the shrink delay runs from the
        // scratching and not from the payout. Half a blink remains as margin.
        game->Advance(ScratchCardView::kShrinkDelay + ScratchCardView::kShrinkSeconds - ScratchItem::kBlinkSeconds);
        EXPECT_EQ(Card(), nullptr) << "the card did not shrink away";
        EXPECT_EQ(GameDataManager::Instance().GetNumByType(c.paid), before + c.amount) << "paid twice";
    }
}

TEST_F(ScratchWorld, ATapWithoutADragRubsNothingAndAStrokeOutsideTheCardNeither) {
    Boot();
    Open();
    ASSERT_TRUE(Unlock());
    auto* checker = Child(kCard, "Background/CardContainer/Scratch")->GetComponent<engine::PaintCompleteChecker>();
    ASSERT_NE(checker, nullptr);
    const size_t points = checker->RemainingPoints().size();
    // Makes sure there are plenty of points to lose; with none, the equal counts below would prove
    // nothing.
    ASSERT_GT(points, 500u);
    const engine::Vec2 middle = OnSurface(0.5f, 0.5f);
    ASSERT_TRUE(game->Tap(middle.x, middle.y));
    game->Frames(3);
    ASSERT_TRUE(game->Drag(middle.x, middle.y, middle.x, middle.y, 0.5));  // held still
    EXPECT_EQ(checker->RemainingPoints().size(), points);
    // A stroke that starts beside the card is not a rub of it, even when it crosses it.
    const engine::Vec2 left = OnSurface(-0.08f, 0.5f), right = OnSurface(1.08f, 0.5f);
    ASSERT_TRUE(game->Drag(left.x, left.y, right.x, right.y, 0.5));
    EXPECT_EQ(checker->RemainingPoints().size(), points);
    EXPECT_FLOAT_EQ(Card()->Progress(), 0.0f);
    // The counterpart to the checks above: a stroke along the same middle row, but starting on the
    // card, does remove points. The surface was live all along.
    ASSERT_TRUE(Stroke(0.1f, 0.5f, 0.9f, 0.5f));
    EXPECT_LT(checker->RemainingPoints().size(), points);
}

// Needs no booted game. It computes the check points afresh from the foil and the size of the pen
// and compares them with the shipped file, so a changed foil or pen image whose points were not
// regenerated fails here.
TEST(ScratchSurfaceAssets, TheShippedCheckPointsAreThoseOfTheShippedFoil) {
    auto foil = engine::Texture::Load("atlas/ScratchFoil.png");
    auto pen = engine::Texture::Load("atlas/ScratchPen.png");
    auto shipped = engine::ScribbleCheckData::Load("scratch/ScratchCheck.json");
    ASSERT_NE(foil, nullptr);
    ASSERT_NE(pen, nullptr);
    ASSERT_NE(shipped, nullptr);
    auto made = engine::ScribbleCheckData::FromTexture(*foil, {pen->width(), pen->height()}, 1.0f, 0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(shipped->gridSize, made->gridSize);
    // Has to stop the test on a mismatch, since the loop indexes both lists by the same i. The
    // points must also come in the same order.
    ASSERT_EQ(shipped->checkPoints.size(), made->checkPoints.size());
    for (size_t i = 0; i < made->checkPoints.size(); ++i) {
        EXPECT_NEAR(shipped->checkPoints[i].x, made->checkPoints[i].x, 0.006f) << i;
        EXPECT_NEAR(shipped->checkPoints[i].y, made->checkPoints[i].y, 0.006f) << i;
    }
    // The rounded corners of the foil hold no points.
    EXPECT_LT(shipped->checkPoints.size(), 29u * 29u);
}

}  // namespace
