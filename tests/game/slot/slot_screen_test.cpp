// The slot's screen over the table: the spins-waiting badge, the token display (its countdown is the main screen's),
// and during Virur Oruz its display (time left, what it has collected) and the coin badges that
// slide in while coins are left to rain and out when the budget is spent.
#include "SlotWorld.h"

#include "game/config/LanguageManager.h"
#include "game/core/ConstDefine.h"
#include "game/rewards/TokenRefill.h"
#include "game/ui/ExtendsUtil.h"

#include "engine/ui/Text.h"

namespace {

constexpr const char* kScreen = "MainController/MainLayerParent/SlotScreen/";

engine::GameObject* Part(const std::string& path) { return engine::Scene::Find(kScreen + path); }
std::string TextOf(const std::string& path) {
    engine::GameObject* o = Part(path);
    auto* text = o ? o->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->text : "<no text at " + path + ">";
}
bool Shown(const std::string& path) {
    engine::GameObject* o = Part(path);
    return o && o->activeInHierarchy();
}
// Every text on screen that reads the countdown to the next free token, by path.
std::vector<std::string> CountdownsShown() {
    std::vector<std::string> shown;
    const std::string countdown = TokenRefill::CountdownText();
    for (const auto& root : engine::Scene::Roots()) {
        std::vector<engine::ui::Text*> texts;
        root->GetComponentsInChildren<engine::ui::Text>(texts);
        for (const engine::ui::Text* text : texts)
            if (text->text == countdown) shown.push_back(text->gameObject()->Path());
    }
    return shown;
}
float BadgeX(const std::string& badge) { return Part(badge)->rectTransform()->anchoredPosition.x; }

}  // namespace

TEST_F(SlotRun, TheSpinsBadgeAndTheTokenDisplayFollowTheRecord) {
    Boot();  // spins held: they wait on the badge
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(BadgeX("SlotNum"), GameManager::BadgeHiddenX) << "no spin waits";
    GiveSpins(3);
    game->Advance(0.5);
    EXPECT_EQ(TextOf("SlotNum/Num"), "3");
    EXPECT_EQ(BadgeX("SlotNum"), GameManager::BadgeShownX);

    EXPECT_EQ(TextOf("Slot/Token/Num"), std::to_string(Data().CardNum));
    ASSERT_TRUE(TapTable());
    EXPECT_EQ(TextOf("Slot/Token/Num"), std::to_string(ConstDefine::InitToken - 1));
    game->Advance(3.5);  // the main screen's refill brings the 50th
    EXPECT_EQ(TextOf("Slot/Token/Num"), std::to_string(ConstDefine::InitToken));
}

// Below 50 tokens the countdown to the next one reads once on screen, under the main screen's
// token counter: on the table, and during Virur Oruz, whose display shows the tokens too.
TEST_F(SlotRun, TheNextTokenCountdownShowsOnceUnderTheMainCounter) {
    Boot();
    ASSERT_FALSE(HasFatalFailure());
    const std::string mainCountdown = "MainController/MainLayerParent/UI_Menu/Token/Text";
    EXPECT_EQ(CountdownsShown(), std::vector<std::string>{}) << "none at 50 tokens";
    ASSERT_TRUE(TapTable());
    game->Advance(1.0);
    EXPECT_EQ(CountdownsShown(), std::vector<std::string>{mainCountdown}) << "on the table";

    ASSERT_TRUE(game->CrazyTimePoints(500));
    game->Advance(4.0);  // the greeting's bundle has flown
    ASSERT_TRUE(Shown("CrazyTime/Display"));
    GameDataManager::Instance().AddReward(Reward::GameCard, ConstDefine::InitToken / 2 - Data().CardNum, true);  // the mode pays tokens too
    game->Advance(1.0);
    EXPECT_EQ(TextOf("CrazyTime/Display/Token/Num"), std::to_string(Data().CardNum));
    EXPECT_EQ(CountdownsShown(), std::vector<std::string>{mainCountdown}) << "during Virur Oruz";
}

TEST_F(SlotRun, DuringVirurOruzItsDisplayShowsTheClockAndTheTotalsAndTheBadgesTheCoinsLeft) {
    Boot();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(Shown("CrazyTime")) << "hidden outside the mode";
    ASSERT_TRUE(game->CrazyTimePoints(500));
    game->Advance(4.0);
    ASSERT_TRUE(Shown("CrazyTime/Display"));
    auto seconds = [] { return Data().CrazyTimeTime / 1000; };
    EXPECT_EQ(TextOf("CrazyTime/Display/Time"),
              LanguageManager::Instance().GetString(LanguageEnum::CrazyTime_Tip, {(seconds() < 10 ? "0" : "") + std::to_string(seconds()) + "s"}));
    EXPECT_EQ(TextOf("CrazyTime/Display/Cash/Num"), ExtendsUtil::CashShow(Data().CrazyTimeGetCash, false));
    EXPECT_EQ(TextOf("CrazyTime/Display/Gold/Num"), ExtendsUtil::GetTokenShowString(Data().CrazyTimeGetGold));
    EXPECT_EQ(TextOf("CashBadge/Num"), std::to_string(Crazy()->greenCoinNumber()));
    EXPECT_EQ(BadgeX("CashBadge"), CrazyTimeController::kBadgeShownX);
    EXPECT_EQ(BadgeX("GoldBadge"), CrazyTimeController::kBadgeShownX);

    // The cash budget rains out first; its badge slides away while the gold one stays.
    ASSERT_GE(RunUntil([] { return Crazy()->greenCoinNumber() == 0; }, 15.0), 0.0);
    game->Advance(CrazyTimeController::kBadgeSlideSeconds + 0.05);
    ASSERT_GT(Crazy()->coinNumber(), 0);
    EXPECT_EQ(BadgeX("CashBadge"), CrazyTimeController::kBadgeHiddenX);
    EXPECT_EQ(BadgeX("GoldBadge"), CrazyTimeController::kBadgeShownX);
    EXPECT_EQ(TextOf("GoldBadge/Num"), std::to_string(Crazy()->coinNumber()));
    ASSERT_GE(RunUntil([] { return !Crazy()->isCrazyTime; }, 30.0), 0.0);
    game->Frames(1);
    EXPECT_FALSE(Shown("CrazyTime"));
}

// Ten spins earned at once close the slot box's cover even though the machine takes one of them at
// once; it stands in front of the reels.
TEST_F(SlotRun, TenWaitingSpinsCloseTheCoverInFrontOfTheReels) {
    BootPlaying();
    ASSERT_FALSE(HasFatalFailure());
    GiveSpins(10);
    game->Frames(2);
    ASSERT_TRUE(Machine()->IsPlaying());
    EXPECT_EQ(Data().SlotNumber, 9);
    EXPECT_EQ(Data().SlotBoxState, -1);
    engine::GameObject* cover = engine::Scene::Find("Table/SlotBox/dangban");
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->activeInHierarchy());
    for (SlotsItem* reel : {Machine()->firstItem, Machine()->secondItem, Machine()->thirdItem})
        EXPECT_LT(cover->transform().position().z, reel->transform().position().z - 0.1f) << "in front of the drum";
}
