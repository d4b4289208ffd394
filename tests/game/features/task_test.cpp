// The task card: its rhythm on the game screen (a minute hidden, five seconds shown), a claim that
// pays and moves on (task 7 to task 1 of the next rotation), "GO" on the booster task opening a
// booster without paying, and progress counted from what the game reports, for the current task
// only and up to its goal.
#include "FeaturesWorld.h"

#include "game/GameApp.h"
#include "game/core/EventCenterManager.h"
#include "game/core/events/SlotNumChangeEvent.h"
#include "game/features/GameTaskProgress.h"
#include "game/menu/UI_Menu.h"
#include "game/rewards/UIUtil.h"
#include "game/table/GameManager.h"

#include <functional>
#include <set>

namespace {

class TaskTest : public FeaturesWorld {
protected:
    static constexpr const char* kCard = "GameTask/";
    static GameTaskManager& Card() { return *GameTaskManager::Current(); }
    static bool CardShown() { return GameTaskManager::Current() && Card().IsShown(); }
    static std::string CardText(const std::string& child) {
        auto* o = engine::Scene::Find(std::string(kMenu) + kCard + child);
        auto* text = o ? o->GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->text : "<no text at " + child + ">";
    }
    void SetTask(int index, int count, int progress) {
        Player().TaskIndex = index;
        Player().TaskCount = count;
        Player().TaskPro = progress;
    }
    // Closes what a result opened, so the table goes on.
    void CloseAll() {
        for (const auto& [layer, panels] : ui->OpenPanelsByLayer())
            for (const auto& name : panels)
                if (name != "UI_Menu") ui->HideUIViewImmediate(ui->FindView(name));
        game->Frames(1);
    }
    // Up now, as after its minute's wait (no automatic hide).
    void ShowCard() {
        Card().Show(false);
        game->Advance(GameTaskManager::kScaleSeconds + 0.05);
    }
};

TEST_F(TaskTest, TheCardComesUpAMinuteAfterItHidAndHidesFiveSecondsAfterItGrew) {
    BootGame();
    ASSERT_NE(GameTaskManager::Current(), nullptr) << "the game screen has its task card";
    EXPECT_FALSE(CardShown()) << "created hidden";
    ASSERT_GT(Until([] { return CardShown(); }, GameTaskManager::kHiddenSeconds), 0.0) << "the card never came up";
    EXPECT_EQ(CardText("Tip"), "Drop coins on the table");
    EXPECT_EQ(CardText("Pro"), "(0/50)");
    EXPECT_EQ(CardText("Claim/Text"), "GO");
    constexpr double kFrame = Harness::kFrameSeconds;
    for (int cycle = 0; cycle < 2; ++cycle) {
        SCOPED_TRACE(cycle);
        // Grows, stays five seconds, shrinks away...
        const double shown = Until([] { return !CardShown(); }, 10.0);
        EXPECT_NEAR(shown, 2 * GameTaskManager::kScaleSeconds + GameTaskManager::kShownSeconds, 2 * kFrame);
        // ...and comes up again a minute later.
        const double hidden = Until([] { return CardShown(); }, 2 * GameTaskManager::kHiddenSeconds);
        EXPECT_NEAR(hidden, GameTaskManager::kHiddenSeconds, 2 * kFrame);
    }
}

TEST_F(TaskTest, AClaimPaysCashAndExperienceAndTaskSevenStartsTheNextRotation) {
    BootGame();
    SetTask(7, 1, 1);  // task 7's goal is TaskCount * 2 - 1
    ShowCard();
    EXPECT_EQ(CardText("Claim/Text"), "CLAIM");
    EXPECT_TRUE(engine::Scene::Find(std::string(kMenu) + kCard + "Complete")->activeInHierarchy());
    const int cash = Player().CommonCash, exp = Player().GameExp;
    ASSERT_TRUE(PressMenu(std::string(kCard) + "Claim")) << game->Error();
    EXPECT_EQ(Player().CommonCash, cash + GameTaskManager::GetCash);
    EXPECT_EQ(Player().GameExp, exp + GameTaskManager::GetExp);
    EXPECT_EQ(Player().TaskIndex, 1);
    EXPECT_EQ(Player().TaskCount, 2);
    EXPECT_EQ(Player().TaskPro, 0);
    // The card shows the next task at once, its goal raised by the new rotation.
    EXPECT_EQ(CardText("Tip"), "Drop coins on the table");
    EXPECT_EQ(CardText("Pro"), "(0/100)");
    EXPECT_EQ(CardText("Claim/Text"), "GO");
    EXPECT_FALSE(engine::Scene::Find(std::string(kMenu) + kCard + "Complete")->activeInHierarchy());
    // An unfinished task pays nothing.
    ASSERT_TRUE(PressMenu(std::string(kCard) + "Claim"));
    EXPECT_EQ(Player().CommonCash, cash + GameTaskManager::GetCash);
    EXPECT_EQ(Player().TaskIndex, 1);
}

TEST_F(TaskTest, GoOnTheUnfinishedBoosterTaskOpensTheWallOrTheShakeAndHidesTheCard) {
    BootGame();
    std::set<std::string> opened;
    for (int tap = 0; tap < 12; ++tap) {
        SCOPED_TRACE(tap);
        SetTask(2, 1, 0);
        ShowCard();
        const int cash = Player().CommonCash;
        ASSERT_TRUE(PressMenu(std::string(kCard) + "Claim"));
        game->Advance(GameTaskManager::kScaleSeconds + 0.1);
        EXPECT_FALSE(CardShown());
        EXPECT_EQ(Player().CommonCash, cash);
        EXPECT_EQ(Player().TaskIndex, 2);
        const bool wall = Shown("UI_Wall"), shake = Shown("UI_Shake");
        EXPECT_NE(wall, shake) << "one of the two boosters";
        opened.insert(wall ? "UI_Wall" : "UI_Shake");
        for (const char* panel : {"UI_Wall", "UI_Shake"})
            if (Shown(panel)) ui->HideUIViewImmediate(ui->FindView(panel));
    }
    EXPECT_EQ(opened.size(), 2u) << "both boosters come up, by chance";
    // Another unfinished task only hides the card.
    SetTask(4, 1, 0);
    ShowCard();
    ASSERT_TRUE(PressMenu(std::string(kCard) + "Claim"));
    game->Frames(2);
    EXPECT_FALSE(Shown("UI_Wall"));
    EXPECT_FALSE(Shown("UI_Shake"));
}

TEST_F(TaskTest, ProgressCountsWhatTheGameReportsForTheCurrentTaskUpToItsGoal) {
    BootGame();
    struct Case {
        int task;
        const char* what;
        std::function<void()> act;
    };
    const Case cases[] = {
        {GameTaskProgress::kDropCoins, "a tap of the table", [this] {
             ASSERT_TRUE(game->Tap(0.5f, 0.55f));
             game->Frames(3);
         }},
        {GameTaskProgress::kUseBooster, "a free wall", [this] {
             Player().isUseWall = 1;
             ui->ShowUIView("UI_Wall", {}, {}, false);
             ASSERT_TRUE(Press("UI_Wall", "content/btn_ad"));
             game->Advance(0.6);
         }},
        {GameTaskProgress::kSpinSlot, "a spin earned and played by the slot machine", [this] {
             GameDataManager::Instance().AddReward(Reward::SlotNum, 1, true);
             // The machine takes it as soon as it may (after a spin before it has paid).
             auto idle = [this] { return Player().SlotNumber == 0 && !GameApp::DumpSlot().value("spinning", true); };
             ASSERT_GE(Until(idle, 60.0), 0.0) << "the spin was never played";
             game->Advance(6.0);  // its result paid
             CloseAll();
         }},
        {GameTaskProgress::kCollectPrizes, "a cash stack in the collector", [this] {
             ASSERT_TRUE(game->Spawn("StackMoney", 0, 0.5f, 1.2f)) << game->Error();
             game->Advance(2.0);
         }},
        {GameTaskProgress::kOpenThreeBox, "a three-box shown", [this] {
             engine::Transform* from = &UI_Menu::Current()->transform();
             ASSERT_NE(ui->ShowUIView("UI_ThreeBox", from, {}, false), nullptr);
             ui->HideUIViewImmediate(ui->FindView("UI_ThreeBox"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const int current : {c.task, c.task == 1 ? 6 : 1}) {
            SetTask(current, 2, 0);
            c.act();
            if (HasFatalFailure()) return;
            EXPECT_EQ(Player().TaskPro, current == c.task ? 1 : 0) << "task " << current;
            Player().isUseWall = 1;
            Player().WallCd = Player().ShakeCd = 0;
        }
        // At its goal the count stops.
        SetTask(c.task, 1, 0);
        const int goal = UIUtil::TaskNeedDone();
        Player().TaskPro = goal;
        c.act();
        EXPECT_EQ(Player().TaskPro, goal);
    }
}

}  // namespace
