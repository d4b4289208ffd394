// The test panel on screen, driven as a tester would: the access page, the switch toggles, the
// language, group and country inputs and the one-press actions.
#include "app/Harness.h"
#include "game/ads/ADManager.h"
#include "game/GameSet.h"
#include "game/config/LanguageManager.h"
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "support/TempDir.h"

#include "engine/platform/PrefsStore.h"
#include "engine/scene/Scene.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "support/RunOptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Boots the whole game in a Harness and works the test panel through its scene objects, checking
// the result in GameSet, ADManager, LanguageManager and the player's data. A test calls Open, then
// EnterCode, and then presses or edits controls on the main page. Controls are found by paths
// relative to the panel, so renaming a node breaks the tests. The panel's handle is static and
// outlives one Harness, which is why the fixture clears it.
class GameSetScreenTest : public ::testing::Test {
protected:
    TempDir dir;
    std::unique_ptr<Harness> game;

    void SetUp() override {
        HarnessOptions o = support::RunOptions(dir / "data", 1);
        game = std::make_unique<Harness>(o);
        ASSERT_TRUE(game->Boot()) << game->Error();
        game->Frames(2);
    }
    // The game goes first, while the handle is still set; the handle is then cleared so the next
    // test does not start with a panel from a destroyed scene.
    void TearDown() override {
        game.reset();
        GameSet::mGameSet = nullptr;
    }

    engine::GameObject* Panel() { return GameSet::mGameSet.Get(); }
    std::string PathOf(const std::string& child) { return Panel()->Path() + "/" + child; }
    // Runs a frame after the press so its effects are in place when the caller looks. The result
    // tells whether the press itself was accepted.
    bool Press(const std::string& child) {
        bool ok = game->Press(PathOf(child));
        game->Frames(1);
        return ok;
    }
    // Gives null for a missing node as well as for a missing component, so callers check the
    // pointer before use.
    template <class T> T* Widget(const std::string& child) {
        engine::GameObject* node = Panel()->Find(child);
        return node ? node->GetComponent<T>() : nullptr;
    }
    // A failed ASSERT here leaves this helper but not the test that called it; the same holds for
    // EnterCode.
    void Open() {
        GameSet::ShowGameSet(false);
        ASSERT_NE(Panel(), nullptr);
        game->Frames(1);  // the panel's first frame wires it
    }
    void EnterCode(const std::string& code) {
        auto* input = Widget<engine::ui::InputField>("Pre/Input");
        ASSERT_NE(input, nullptr);
        input->SetText(code);
        ASSERT_TRUE(Press("Pre/Button"));
    }
    // Both conditions are needed: with the two pages active together, the access page would still
    // count as open.
    bool MainShown() { return Panel()->Find("Main")->activeSelf() && !Panel()->Find("Pre")->activeSelf(); }
    GameData& Player() { return *GameDataManager::Instance().UserData(); }
};

}  // namespace

TEST_F(GameSetScreenTest, OnlyTheAccessCodeOpensTheMainPage) {
    Open();
    EXPECT_TRUE(GameSet::IsShowGameSet());
    EXPECT_FALSE(MainShown());
    // Covers an empty code, a short one, the right code with one character too many, and plain
    // letters.
    for (const std::string& wrong : std::vector<std::string>{"", "00", GameSet::AccessCode() + "0", "QZX"}) {
        // The right code depends on the configuration, so a candidate that happens to equal it is
        // skipped.
        if (wrong == GameSet::AccessCode()) continue;
        EnterCode(wrong);
        EXPECT_FALSE(MainShown()) << "'" << wrong << "'";
    }
    EnterCode(GameSet::AccessCode());
    EXPECT_TRUE(MainShown());

    ASSERT_TRUE(Press("Main/Close"));
    EXPECT_FALSE(GameSet::IsShowGameSet());
    engine::GameObject* first = Panel();
    GameSet::ShowGameSet(false);
    EXPECT_EQ(Panel(), first) << "the panel is made once and shown again";
    EXPECT_TRUE(GameSet::IsShowGameSet());
}

TEST_F(GameSetScreenTest, EachTogglePairShowsAndStoresItsSwitch) {
    GameSet::SetIsOpenAdTips(true);  // stored before the panel opens: it shows as on
    Open();
    EnterCode(GameSet::AccessCode());
    struct Pair {
        const char* row;
        std::function<bool()> get;
    };
    const Pair pairs[] = {{"Main/Switches/ABTest", GameSet::IsABTestMode},
                          {"Main/Switches/ADTest", GameSet::IsADTestMode},
                          {"Main/Switches/MaxDebug", GameSet::IsOpenMediationDebugMode},
                          {"Main/Switches/AdTips", GameSet::IsOpenAdTips}};
    for (const Pair& p : pairs) {
        const std::string row = p.row;
        auto* off = Widget<engine::ui::Toggle>(row + "/Off");
        auto* on = Widget<engine::ui::Toggle>(row + "/On");
        ASSERT_TRUE(off && on) << row;
        // Read before pressing, so the toggles are compared with what was stored when the panel
        // opened. AdTips was set beforehand and must show On.
        const bool stored = p.get();
        EXPECT_EQ(on->isOn(), stored) << row;
        EXPECT_EQ(off->isOn(), !stored) << row;

        // For AdTips this presses a toggle that is already on, which must leave the switch on
        // rather than flip it.
        ASSERT_TRUE(Press(row + "/On"));
        EXPECT_TRUE(p.get()) << row;
        // The two toggles exclude each other: pressing one must also clear its partner on screen.
        EXPECT_FALSE(off->isOn()) << row;
        ASSERT_TRUE(Press(row + "/Off"));
        EXPECT_FALSE(p.get()) << row;
        EXPECT_FALSE(on->isOn()) << row;
    }
    EXPECT_FALSE(GameSet::IsTestMode()) << "no toggle touches the test mode";
}

TEST_F(GameSetScreenTest, LanguageGroupAndCountryInputs) {
    Open();
    EnterCode(GameSet::AccessCode());
    auto* language = Widget<engine::ui::InputField>("Main/Language/Input");
    auto* current = Widget<engine::ui::Text>("Main/Language/Current");
    ASSERT_TRUE(language && current);
    EXPECT_EQ(language->text(), "0");
    EXPECT_EQ(current->text, "当前语言：English");

    // The flag is static, so it is cleared first; a true value afterwards can come only from
    // selecting the input.
    ADManager::IsRvBack = false;
    ASSERT_TRUE(Press("Main/Language/Input"));
    EXPECT_TRUE(ADManager::IsRvBack) << "the keyboard opening counts as leaving the app";
    // Language text takes effect as it changes, with no need to end the edit, unlike the group
    // input below.
    language->SetText("3");
    EXPECT_EQ(GameSet::CurLanguage(), 3);
    EXPECT_EQ(current->text, GameSet::CurLanguageText());
    // Accepted numbers run from 0 to 11, so 12 falls back to 0, which is English.
    language->SetText("12");
    EXPECT_EQ(GameSet::CurLanguage(), 0);
    EXPECT_EQ(current->text, "当前语言：English");
    language->Deselect();

    auto* group = Widget<engine::ui::InputField>("Main/Group/Input");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->text(), "");
    group->Select();
    // Lower case on purpose: "b" must arrive as "B", and not before Deselect.
    group->SetText("b");
    EXPECT_NE(Player().GroupId, std::optional<std::string>("B")) << "the group is taken when editing ends";
    group->Deselect();
    EXPECT_EQ(Player().GroupId, std::optional<std::string>("B"));
    group->Select();
    group->SetText("");
    group->Deselect();
    EXPECT_EQ(Player().GroupId, std::optional<std::string>("B")) << "an empty edit keeps the group";

    auto* country = Widget<engine::ui::InputField>("Main/Country/Input");
    ASSERT_NE(country, nullptr);
    EXPECT_EQ(country->text(), LanguageManager::Instance().CountryCode());
    // Like the language, the country is taken on change and turned to upper case, so "de" reads
    // back as "DE" without a Deselect.
    country->SetText("de");
    EXPECT_EQ(LanguageManager::Instance().CountryCode(), "DE");
}

TEST_F(GameSetScreenTest, OnePressActions) {
    Open();
    EnterCode(GameSet::AccessCode());
    // A copy, not a reference: Player() returns the live data, and the differences below would be
    // zero against itself.
    const GameData before = Player();
    ASSERT_TRUE(Press("Main/Content/Btn1"));
    EXPECT_EQ(Player().WatchAdTimes - before.WatchAdTimes, 10);
    ASSERT_TRUE(Press("Main/Content/Btn3"));
    EXPECT_EQ(Player().CommonCash - before.CommonCash, 50000);
    ASSERT_TRUE(Press("Main/Content/Btn4"));
    EXPECT_EQ(Player().Gold - before.Gold, 1000000);
    // Gold is compared with the same starting copy, so the difference must still be exactly the
    // 1000000 that Btn4 added.
    ASSERT_TRUE(Press("Main/Content/Btn2"));
    ASSERT_TRUE(Press("Main/Content/Btn6"));
    EXPECT_EQ(Player().Gold - before.Gold, 1000000) << "the spare buttons do nothing";

    ASSERT_TRUE(Press("Main/TestModeOn"));
    EXPECT_TRUE(GameSet::IsTestMode());
    EXPECT_FALSE(GameSet::IsShowGameSet());
    // Turning test mode on closed the panel, so it is shown again. No code is entered this time,
    // yet the press on the main page must work.
    GameSet::ShowGameSet(false);
    ASSERT_TRUE(Press("Main/TestModeOff"));
    EXPECT_FALSE(GameSet::IsTestMode());
    EXPECT_FALSE(GameSet::IsShowGameSet());
    EXPECT_TRUE(game->IsRunning());
}
