// The slot's screen over the table: the spins-waiting badge, the token display with its countdown,
// and during Virur Oruz its display (time left, what it has collected) and the coin badges that
// slide in while coins are left to rain and out when the budget is spent.
#include "SlotWorld.h"

#include "game/config/LanguageManager.h"
#include "game/core/ConstDefine.h"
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
    EXPECT_FALSE(Shown("Slot/Token/Text")) << "no countdown at 50 tokens";
    ASSERT_TRUE(TapTable());  // 49 left: the refill counts down again
    EXPECT_EQ(TextOf("Slot/Token/Num"), std::to_string(ConstDefine::InitToken - 1));
    EXPECT_TRUE(Shown("Slot/Token/Text"));
    EXPECT_EQ(TextOf("Slot/Token/Text"),
              LanguageManager::Instance().GetString(LanguageEnum::Main_NextCard, {std::to_string(Data().NextGetCardCd)}));
    game->Advance(3.5);  // the main screen's refill brings the 50th
    EXPECT_EQ(TextOf("Slot/Token/Num"), std::to_string(ConstDefine::InitToken));
    EXPECT_FALSE(Shown("Slot/Token/Text"));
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
