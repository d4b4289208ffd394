// The out-of-tokens panel: 99 gold cannot buy tokens, 100 gold can, and a video grants them; the
// grant hands the token coin to the main screen.
#include "PopupWorld.h"

#include "game/config/CompositeFormat.h"
#include "game/core/ConstDefine.h"
#include "game/core/EventCenterManager.h"
#include "game/core/events/DoAddTokenEvent.h"
#include "game/rewards/UIUtil.h"
#include "game/rewards/UI_GetToken.h"
#include "game/ui/TipsManager.h"

namespace {

constexpr const char* kPanel = "UI_GetToken";

// Listens for the token grant instead of checking a card balance: the handler counts the events
// and keeps the icon each one carries, so a test can tell no grant from one and from two. The
// listener is registered after Boot and removed before the base TearDown, since its lambda holds
// this fixture.
class GetTokenTest : public PopupWorld {
protected:
    void SetUp() override {
        Boot();
        EventCenterManager::Register<DoAddTokenEvent>(this, [this](const DoAddTokenEvent& e) {
            ++grants;
            icon = e.Icon;
        });
    }
    void TearDown() override {
        EventCenterManager::UnRegister<DoAddTokenEvent>(this);
        PopupWorld::TearDown();
    }
    void Open() {
        UIUtil::ShowRewardUI(Reward::GameCard, 0, TOpenBy::GamePlay, 0, {}, false);
        game->Advance(0.4);
        ASSERT_TRUE(Shown(kPanel));
    }
    int grants = 0;
    // The icon of the latest grant, not owned here and only compared by address.
    engine::Transform* icon = nullptr;
};

}  // namespace

// A refused purchase leaves the panel open, so the second half presses the same button on the same
// panel with one more gold.
TEST_F(GetTokenTest, NinetyNineGoldCannotBuyTokensAndAHundredCan) {
    Player().Gold = 99;
    Open();
    EXPECT_FALSE(Active(kPanel, "content/bg/btn")) << "the cash price stays hidden";
    ASSERT_TRUE(Press(kPanel, "content/bg/btn2")) << game->Error();
    game->Advance(1.5);
    EXPECT_EQ(Player().Gold, 99);
    EXPECT_EQ(TipsManager::Instance().CurrentTip(), MainController::GetString(LanguageEnum::Tip_CashoutNotEnough));
    EXPECT_EQ(grants, 0);
    EXPECT_TRUE(Shown(kPanel));
    EXPECT_TRUE(Active(kPanel, "content/bg"));

    Player().Gold = 100;
    ASSERT_TRUE(Press(kPanel, "content/bg/btn2")) << game->Error();
    // No time passes between the press and this check: the price is taken in the press itself,
    // while the grant follows within the next 1.2 s.
    EXPECT_EQ(Player().Gold, 0);
    EXPECT_TRUE(Active(kPanel, "content/Get"));
    EXPECT_FALSE(Active(kPanel, "content/bg"));
    EXPECT_FALSE(Press(kPanel, "content/bg/btn2")) << "the offer is gone while the coin turns";
    game->Advance(1.2);
    EXPECT_EQ(grants, 1);
    EXPECT_EQ(icon, &Child(kPanel, "Icon")->transform());
    EXPECT_FALSE(Shown(kPanel));
    // Checked again after the grant, so a price taken a second time on the way out would show.
    EXPECT_EQ(Player().Gold, 0);
}

// Closing comes first, while the count is still 0; the single grant at the end can then only come
// from the video.
TEST_F(GetTokenTest, AWatchedVideoGrantsAndTheCloseButtonDoesNot) {
    Open();
    ASSERT_TRUE(Press(kPanel, "content/bg/btn_close")) << game->Error();
    game->Advance(0.4);
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_EQ(grants, 0);

    Open();
    ASSERT_TRUE(Press(kPanel, "content/bg/btn_ad")) << game->Error();
    RunAdToItsEnd();
    game->Advance(1.2);
    EXPECT_EQ(grants, 1);
    EXPECT_FALSE(Shown(kPanel));
}

// The offer follows the cards behind it: opened with none it says so and when the next free one
// comes; once the refill brings one in (the panel still open) it offers more, not "out of cards".
TEST_F(GetTokenTest, TheOfferSaysWhatTheCardsBehindItAre) {
    // Set before Open, so that the panel's first texts are already made from these values.
    Player().CardNum = 0;
    Player().NextGetCardCd = 2;
    Open();
    EXPECT_EQ(TextOf(kPanel, "content/bg/Title/Text"), MainController::GetString(LanguageEnum::Get_Token_Title));
    EXPECT_EQ(TextOf(kPanel, "content/bg/Caption"), MainController::GetString(LanguageEnum::Get_Token_Des));
    EXPECT_EQ(TextOf(kPanel, "content/bg/Next"), CompositeFormat::Format(MainController::GetString(LanguageEnum::Main_NextCard), {"2"}));

    Player().NextGetCardCd = 1;
    // One frame is enough: the open panel follows the player's data without being shown again.
    game->Frames(1);
    EXPECT_EQ(TextOf(kPanel, "content/bg/Next"), CompositeFormat::Format(MainController::GetString(LanguageEnum::Main_NextCard), {"1"}));
    Player().CardNum = 1;
    Player().NextGetCardCd = 3;
    game->Frames(1);
    EXPECT_EQ(TextOf(kPanel, "content/bg/Title/Text"), MainController::GetString(LanguageEnum::GetMoreCards_Title));
    EXPECT_EQ(TextOf(kPanel, "content/bg/Caption"), MainController::GetString(LanguageEnum::GetMoreCards_Tip));
    EXPECT_TRUE(Active(kPanel, "content/bg/Next"));

    // The countdown value is left at 3, so it is the card count reaching InitToken that hides the
    // line, not a countdown that ran out.
    Player().CardNum = ConstDefine::InitToken;
    game->Frames(1);
    EXPECT_FALSE(Active(kPanel, "content/bg/Next")) << "no free card is coming at the cap";
}
