// The test panel's stored switches, its access code and inputs, and the forced slot outcomes.
#include "tables_world.h"

#include "game/config/ConfigManager.h"
#include "game/DebugEvent.h"
#include "game/GameSet.h"
#include "game/core/EventCenterManager.h"
#include "game/core/events/SlotNumChangeEvent.h"
#include "game/table/GameManager.h"

#include "engine/scene/GameObject.h"

#include "engine/core/Log.h"

#include <functional>
#include <vector>

using GameSetTest = TablesWorld;

// Checks GameSet's static functions, without the real panel, against the preference store, the
// language and app configuration, and then DebugEvent's buttons against a GameManager's slot
// queue. Switches and inputs are read back both through GameSet and from their stored keys, so a
// renamed key fails even when getter and setter agree. The panel test puts a bare object in
// GameSet's static handle, and the button test makes its own table; both remove what they made.
TEST_F(GameSetTest, SwitchesAreOffUntilSetAndLiveUnderTheirKeys) {
    struct Switch {
        const char* key;
        std::function<bool()> get;
        std::function<void(bool)> set;
    };
    const Switch switches[] = {
        {"GameSet_IsTestMode", GameSet::IsTestMode, GameSet::SetIsTestMode},
        {"GameSet_IsADTestMode", GameSet::IsADTestMode, GameSet::SetIsADTestMode},
        {"GameSet_ISABTestMode", GameSet::IsABTestMode, GameSet::SetIsABTestMode},
        {"GameSet_OpenMaxDebugMode", GameSet::IsOpenMediationDebugMode, GameSet::SetIsOpenMediationDebugMode},
        {"GameSet_OpenAdTips", GameSet::IsOpenAdTips, GameSet::SetIsOpenAdTips},
    };
    auto& store = engine::PrefsStore::Instance();
    // Runs before anything is set, so it checks the value a switch has when its key is not stored.
    for (const auto& s : switches) EXPECT_FALSE(s.get()) << s.key;
    for (const auto& s : switches) {
        s.set(true);
        EXPECT_TRUE(s.get()) << s.key;
        EXPECT_EQ(store.GetInt(s.key), 1) << s.key;
        for (const auto& other : switches) {
            // This compares pointers, not text, which is enough because both loops walk the same
            // array.
            if (other.key == s.key) continue;
            EXPECT_FALSE(other.get()) << s.key << " changed " << other.key;
        }
        // Switched off before the next turn; otherwise the check on the other switches would find
        // this one still on.
        s.set(false);
        EXPECT_FALSE(s.get()) << s.key;
    }
    EXPECT_EQ(GameSet::CurLanguage(), 0);
}

TEST_F(GameSetTest, TestModeReachesTheDiskAtOnce) {
    GameSet::SetIsADTestMode(true);  // stored in memory only
    GameSet::SetIsTestMode(true);    // saves the store
    auto& store = engine::PrefsStore::Instance();
    store.Close();  // as a crash would: nothing more is written
    // Reopening reads the store from its folder again, so the values below come from disk and not
    // from memory.
    ASSERT_TRUE(store.Open(folder() / "data"));
    EXPECT_TRUE(GameSet::IsTestMode());
    EXPECT_TRUE(GameSet::IsADTestMode()) << "the save takes every change made before it";
}

TEST_F(GameSetTest, LanguageInputStoresALanguageOrEnglish) {
    // The valid ends are 0 and 11, so 12 and -1 give 0. Text that is not wholly a number also
    // gives 0, as "4x" shows, and so does 99999999999, which is too large for a 32-bit int.
    const std::pair<const char*, int> cases[] = {
        {"3", 3}, {"0", 0}, {"11", 11}, {"12", 0}, {"-1", 0}, {"abc", 0}, {"", 0}, {"4x", 0}, {"99999999999", 0},
    };
    for (const auto& [input, stored] : cases) {
        // Starts from 7, a value no case expects, so a stored 0 must come from this input and not
        // from the case before.
        GameSet::SetCurLanguage(7);
        EXPECT_EQ(GameSet::OnLanguageInput(input), stored) << input;
        EXPECT_EQ(GameSet::CurLanguage(), stored) << input;
        EXPECT_EQ(engine::PrefsStore::Instance().GetInt(GameSet::kCurLanguageKey), stored) << input;
    }
    GameSet::OnLanguageInput("8");
    EXPECT_EQ(GameSet::CurLanguageEnum(), LanguageTypeEnum::ChineseTraditional);
    EXPECT_EQ(GameSet::CurLanguageText(), "当前语言：ChineseTraditional");

    // Goes around the input's own check: a stored 40 names no language, so the reading side has to
    // fall back to English too.
    engine::PrefsStore::Instance().SetInt(GameSet::kCurLanguageKey, 40);  // written by something else
    EXPECT_EQ(GameSet::CurLanguageEnum(), LanguageTypeEnum::English);
}

TEST_F(GameSetTest, AccessCodeIsTheThreeDigitsAfterCapitalLetters) {
    const std::string fallback = GameSet::FallbackAccessCode();
    ASSERT_EQ(fallback.size(), 3u);
    // Lower-case letters keep the fallback apart from codes taken from a name, which are three
    // digits.
    for (char c : fallback) EXPECT_TRUE(c >= 'a' && c <= 'z') << fallback;

    // The digits must directly follow a capital letter, and the first three count: "AB12345" gives
    // 123. In "A1B234" the A has just one digit after it, so the search goes on to B and gives
    // 234. Lower-case letters, too few digits, or digits standing before the letters give the
    // fallback.
    const std::pair<const char*, std::string> cases[] = {
        {"CPB123", "123"},   {"coin_CPX905_x", "905"}, {"AB12345", "123"}, {"A1B234", "234"},
        {"cpb123", fallback}, {"CPB12", fallback},      {"", fallback},      {"123CPB", fallback},
    };
    for (const auto& [name, code] : cases) EXPECT_EQ(GameSet::AccessCodeFor(name), code) << name;
}

TEST_F(GameSetTest, AccessCodeFollowsTheAppConfiguration) {
    // ConfigManager is shared, so it is reset here to start clean and again at the end to keep
    // this name out of other tests.
    ConfigManager::Reset();
    auto& config = ConfigManager::Instance();
    const nlohmann::json packaged = {{"bi_name", "PUSHER417"}};
    ASSERT_TRUE(config.FromJson(packaged.dump(), packaged));
    EXPECT_EQ(GameSet::AccessCode(), "417");
    EXPECT_TRUE(GameSet::IsAccessCode("417"));
    EXPECT_FALSE(GameSet::IsAccessCode("41"));
    // Once the name supplies a code, here 417 from "PUSHER417", the fallback no longer opens the
    // panel.
    EXPECT_FALSE(GameSet::IsAccessCode(GameSet::FallbackAccessCode()));
    ConfigManager::Reset();
}

TEST_F(GameSetTest, CountryInputIsStoredInUpperCase) {
    GameSet::OnCountryCodeInput("br");
    EXPECT_EQ(LanguageManager::Instance().CountryCode(), "BR");
    // The stored text is checked as well as the manager's answer, so upper-casing on reading alone
    // would not pass.
    EXPECT_EQ(engine::PrefsStore::Instance().GetString(LanguageManager::kCountryCodeKey), "BR");
}

TEST_F(GameSetTest, PanelShowsOnlyWhileItsObjectIsActive) {
    EXPECT_FALSE(GameSet::IsShowGameSet());
    auto* panel = engine::GameObject::Create("GameSet");
    GameSet::mGameSet = panel;
    EXPECT_TRUE(GameSet::IsShowGameSet());
    panel->SetActive(false);
    EXPECT_FALSE(GameSet::IsShowGameSet());
    engine::GameObject::DestroyImmediate(panel);
    // The handle has not been cleared yet, so this shows that a destroyed panel counts as not
    // shown.
    EXPECT_FALSE(GameSet::IsShowGameSet());
    GameSet::mGameSet = nullptr;
}

TEST_F(GameSetTest, DebugButtonsQueueTheirOutcomes) {
    DebugEvent buttons;
    engine::LogCapture logs;
    buttons.slot777();
    EXPECT_TRUE(logs.Contains("no table yet")) << "without a table the press is lost";

    engine::GameObject* table = engine::GameObject::Create("GameManager");
    auto* game = table->AddComponent<GameManager>();
    int announced = 0;
    // The handler holds a reference to the local counter, so it must be unregistered with the same
    // owner before the test returns.
    EventCenterManager::Register<SlotNumChangeEvent>(this, [&](const SlotNumChangeEvent&) { ++announced; });
    // Pairs a button with the outcome it queues. Numbers 17 to 19 have no button here, and
    // slotTickt and slotKey both queue 23.
    const std::pair<void (DebugEvent::*)(), int> cases[] = {
        {&DebugEvent::slotGold25, 0},       {&DebugEvent::slotGold50, 1},       {&DebugEvent::slotGold75, 2},
        {&DebugEvent::slotGold150, 3},      {&DebugEvent::slotGold300, 4},      {&DebugEvent::slotMoney25, 5},
        {&DebugEvent::slotMoney50, 6},      {&DebugEvent::slotMoney75, 7},      {&DebugEvent::slotCircleMoney, 8},
        {&DebugEvent::slotStackMoney, 9},   {&DebugEvent::slotAmazeCard, 10},   {&DebugEvent::slotChip1000, 11},
        {&DebugEvent::slotChip5000, 12},    {&DebugEvent::slotChip10000, 13},   {&DebugEvent::slotChip100000, 14},
        {&DebugEvent::slotChip1000000, 15}, {&DebugEvent::slotChipCoin, 16},    {&DebugEvent::slot777, 20},
        {&DebugEvent::slot777Reward, 21},   {&DebugEvent::slotScratch, 22},     {&DebugEvent::slotTickt, 23},
        {&DebugEvent::slotKey, 23},
    };
    for (const auto& [press, index] : cases) {
        // Outcomes pile up in the queue during the loop, so growth is measured from the size just
        // before the press.
        const size_t before = game->slotQueue.size();
        const int announcedBefore = announced;
        (buttons.*press)();
        // Stops the test if nothing was queued, since back() on an empty queue is undefined.
        ASSERT_EQ(game->slotQueue.size(), before + 1);
        EXPECT_EQ(game->slotQueue.back(), index);
        EXPECT_EQ(announced, announcedBefore + 1) << index;
    }
    buttons.randomSlot();
    // The random button queues -1 in place of an outcome number. The count of announcements stays
    // at 22, one for each press in the loop.
    EXPECT_EQ(game->slotQueue.back(), -1);
    EXPECT_EQ(announced, static_cast<int>(std::size(cases))) << "the random button announces nothing";
    EventCenterManager::UnRegister<SlotNumChangeEvent>(this);
    engine::GameObject::DestroyImmediate(table);
}
