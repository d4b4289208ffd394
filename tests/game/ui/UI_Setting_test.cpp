// The settings popup: the switches and their stored keys across a restart, the terms page and its
// hidden counter, the privacy button's layout, and the escaped support mail.
#include "UiWorld.h"

#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/SupportMail.h"
#include "game/ui/UI_Rate.h"
#include "game/ui/UI_Setting.h"
#include "game/analytics/AppReviewManager.h"
#include "sdk/core/EventLog.h"
#include "sdk/review/StoreReview.h"

#include "engine/platform/Device.h"
#include "engine/platform/PrefsStore.h"
#include "engine/ui/Text.h"

using namespace uitest;

namespace {

// Drives the settings popup by pressing its buttons by path and checks the effect where it lands:
// the audio device, the stored preferences, the positions of the buttons, the mail address handed
// to the platform and the review log. The fixture opens the popup in a fully loaded game before
// each of its tests. Tests that restart or close it call Open again, since the popup does not come
// back by itself.
constexpr const char* kPanel = "MainController/PopupLayerParent/UI_Setting";

std::string PathOf(const char* child) { return std::string(kPanel) + "/" + child; }

class SettingTest : public UiWorld {
protected:
    void SetUp() override {
        Boot();
        Open();
    }
    // Runs the game for 0.3 s after showing the popup, so that its opening has had time to run
    // before a test presses anything.
    void Open() {
        ASSERT_NE(MainController::ShowUI<UI_Setting>(), nullptr);
        game->Advance(0.3);
    }
    // False for a missing object as well as a hidden one. A child that is switched on under a
    // hidden parent also counts as hidden.
    bool Active(const char* child) {
        engine::GameObject* o = engine::Scene::Find(PathOf(child));
        return o && o->activeInHierarchy();
    }
    float Y(const char* child) { return engine::Scene::Find(PathOf(child))->rectTransform()->anchoredPosition.y; }
};

// Percent-decodes an address part.
std::string Unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // Needs two characters after the sign, so a cut-off "%4" at the end is copied as it
        // stands. For "%20", the digits are read as hexadecimal 32, a space, and the index skips
        // both of them.
        if (s[i] == '%' && i + 2 < s.size()) {
            out.push_back(static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

}  // namespace

TEST_F(SettingTest, EachSwitchFlipsShowsItsStateAndIsStoredAcrossARestart) {
    struct Row {
        const char* path;
        const char* key;
        // A pointer to the getter, so that one loop can ask the right question for either switch.
        bool (AudioManager::*on)() const;
    } rows[] = {{"Bg/Sound", "bingo_sound_on", &AudioManager::SoundOn},
                {"Bg/Music", "bingo_music_on", &AudioManager::MusicOn}};
    for (auto& row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_TRUE(Active((std::string(row.path) + "/On").c_str()));
        ASSERT_TRUE(game->Press(PathOf(row.path))) << game->Error();
        EXPECT_FALSE((AudioManager::Instance().*row.on)());
        EXPECT_FALSE(Active((std::string(row.path) + "/On").c_str()));
        EXPECT_TRUE(Active((std::string(row.path) + "/Off").c_str()));
        // The default of -1 tells a key that was never stored from a stored 0.
        EXPECT_EQ(engine::PrefsStore::Instance().GetInt(row.key, -1), 0);
    }
    // The loop has switched both off by now, so both channels must be silent.
    EXPECT_TRUE(AudioManager::Instance().Device().EffectsMuted());
    EXPECT_TRUE(AudioManager::Instance().Device().MusicMuted());

    ASSERT_TRUE(game->Restart());
    // The restarted game goes through its loading screen again, which takes about a second once
    // the flag is set.
    MainController::InitOk = true;
    game->Advance(1.5);
    EXPECT_FALSE(AudioManager::Instance().SoundOn());
    EXPECT_FALSE(AudioManager::Instance().MusicOn());
    EXPECT_TRUE(AudioManager::Instance().Device().MusicMuted());
    EXPECT_EQ(AudioManager::Instance().Device().MusicClip(), "MainBGM");  // plays, muted
    Open();
    EXPECT_TRUE(Active("Bg/Sound/Off"));
    ASSERT_TRUE(game->Press(PathOf("Bg/Music")));
    EXPECT_FALSE(AudioManager::Instance().Device().MusicMuted());  // audible at once
    EXPECT_EQ(engine::PrefsStore::Instance().GetInt("bingo_music_on", -1), 1);
}

TEST_F(SettingTest, TheTermsOpenAndCloseAndTheirTwentiethHiddenTapShowsTheTestObject) {
    EXPECT_FALSE(Active("TermOfUs"));
    ASSERT_TRUE(game->Press(PathOf("Bg/AllItems/TeamOfUs")));
    EXPECT_TRUE(Active("TermOfUs"));
    // Stops one tap short of kGameSetTaps, to show that the object stays hidden until the very
    // last one.
    for (int tap = 1; tap < UI_Setting::kGameSetTaps; ++tap) ASSERT_TRUE(game->Press(PathOf("TermOfUs/DebugBtn")));
    EXPECT_FALSE(Active("GameSet"));
    ASSERT_TRUE(game->Press(PathOf("TermOfUs/DebugBtn")));
    EXPECT_TRUE(Active("GameSet"));
    ASSERT_TRUE(game->Press(PathOf("TermOfUs/MaskBG/CloseButton")));
    EXPECT_FALSE(Active("TermOfUs"));

    // The counter restarts with the next showing.
    ASSERT_TRUE(game->Press(PathOf("Bg/CloseBtn")));
    AfterAnimation();
    // The closed popup keeps its objects, so this one is switched off by hand. Left on, it would
    // make the last check fail whatever the counter did.
    engine::Scene::Find(PathOf("GameSet"))->SetActive(false);
    Open();
    ASSERT_TRUE(game->Press(PathOf("Bg/AllItems/TeamOfUs")));
    // One tap short again: taps from the first showing must not count towards this one.
    for (int tap = 1; tap < UI_Setting::kGameSetTaps; ++tap) ASSERT_TRUE(game->Press(PathOf("TermOfUs/DebugBtn")));
    EXPECT_FALSE(Active("GameSet"));
}

TEST_F(SettingTest, ThePrivacyButtonShowsOnlyInTheConsentRegion) {
    EXPECT_FALSE(Active("Bg/AllItems/GdprBtn"));
    // The layout without the privacy button; the two heights are checked again below once it takes
    // up room.
    EXPECT_FLOAT_EQ(Y("Bg/AllItems/TeamOfUs"), 9.0f);
    EXPECT_FLOAT_EQ(Y("Bg/AllItems/ContactUs"), -244.0f);
    ASSERT_TRUE(game->Press(PathOf("Bg/CloseBtn")));
    AfterAnimation();

    // The next start's ad mediation SDK reports the user in the consent region.
    sdk::MediationSdk::SetConsentGeography(sdk::ConsentGeography::Gdpr);
    // The old game has to go first: Boot builds the new one before assigning it to the pointer, so
    // two would otherwise be alive at once.
    game.reset();
    Boot();
    Open();
    EXPECT_TRUE(Active("Bg/AllItems/GdprBtn"));
    // To make room for the third button, the terms button moves up by 81 units and the contact
    // button by 121.
    EXPECT_FLOAT_EQ(Y("Bg/AllItems/TeamOfUs"), 90.0f);
    EXPECT_FLOAT_EQ(Y("Bg/AllItems/ContactUs"), -123.0f);
}

TEST_F(SettingTest, TheSupportMailEscapesEveryPartThatComesFromData) {
    GameData* player = GameDataManager::Instance().UserData();
    ASSERT_NE(player, nullptr);
    // An id with the characters that could add recipients or fields to the address, plus a line
    // break, a space and a plus sign.
    player->ADID = "id&cc=evil@example.com?bcc=x\nbody=1 2+3";
    std::string opened;
    // Catches the address instead of opening it. The callback writes to a local of this test, so
    // it is taken out again right after the press.
    engine::Device::SetUrlOpenerForTests([&](const std::string& url) { opened = url; });
    ASSERT_TRUE(game->Press(PathOf("Bg/AllItems/ContactUs")));
    engine::Device::SetUrlOpenerForTests(nullptr);

    // A search backwards from position 0 can match only at the start, so this is a prefix test.
    ASSERT_EQ(opened.rfind("mailto:", 0), 0u) << opened;
    // Only the address's own separators remain: one "?", one "&", nothing the player's data added.
    EXPECT_EQ(std::count(opened.begin(), opened.end(), '?'), 1);
    EXPECT_EQ(std::count(opened.begin(), opened.end(), '&'), 1);
    EXPECT_EQ(opened.find(' '), std::string::npos);
    EXPECT_EQ(opened.find('\n'), std::string::npos);
    // No plain plus either: a space has to be written as %20 and the id's own plus as %2B.
    EXPECT_EQ(opened.find('+'), std::string::npos);
    const size_t subject = opened.find("?subject="), body = opened.find("&body=");
    ASSERT_NE(subject, std::string::npos);
    ASSERT_NE(body, std::string::npos);
    // "?subject=" is 9 characters long and "&body=" is 6, which gives the offsets here and below.
    EXPECT_EQ(Unescape(opened.substr(subject + 9, body - subject - 9)).rfind("Question from ", 0), 0u);
    const std::string text = Unescape(opened.substr(body + 6));
    EXPECT_EQ(text, *SupportMail::Body());
    // After decoding, the id is back whole, its line break included, so escaping has lost nothing.
    EXPECT_NE(text.find("AdID:" + player->ADID + "\n"), std::string::npos);
    EXPECT_NE(text.find("\nSPID:"), std::string::npos);
}

// Escaping works on bytes: "é" is two bytes in UTF-8 and becomes two escapes, with upper-case
// hexadecimal digits.
TEST(SupportMailEscape, KeepsOnlyUnreservedCharacters) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"Question from Us", "Question%20from%20Us"},
                 {"a+b&c=d?e", "a%2Bb%26c%3Dd%3Fe"},
                 {"line\nnext", "line%0Anext"},
                 {"keep-_.~09AZaz", "keep-_.~09AZaz"},
                 {"é", "%C3%A9"}};
    for (auto& c : cases) EXPECT_EQ(SupportMail::MyEscapeURL(c.in), c.out) << c.in;
}

TEST_F(SettingTest, TheRatePopupOpensTheReviewOnceAndIsNotOfferedAgain) {
    // Close the settings and let their animation end, so that the rate popup is asked for with no
    // other window in the way.
    ASSERT_TRUE(game->Press(PathOf("Bg/CloseBtn")));
    AfterAnimation();
    MainController::ReviewApp();
    game->Advance(0.3);
    ASSERT_TRUE(Shown("UI_Rate"));
    // The button that opens the review is the one that says so.
    auto label = [](const char* button) {
        return engine::Scene::Find(std::string("MainController/PopupLayerParent/UI_Rate/BASE/") + button + "/content")
            ->GetComponent<engine::ui::Text>()
            ->text;
    };
    EXPECT_EQ(label("Btn2"), "RATE NOW");
    EXPECT_EQ(label("Btn1"), "LATER");
    ASSERT_TRUE(game->Press("MainController/PopupLayerParent/UI_Rate/BASE/Btn2"));
    AfterAnimation();
    EXPECT_FALSE(Shown("UI_Rate"));
    EXPECT_EQ(sdk::EventLog::Instance().RecentOf(sdk::StoreReview::kSdkName, "request_flow").size(), 1u);
    // This is remembered by the manager, and the second ReviewApp below must therefore open
    // nothing.
    EXPECT_TRUE(AppReviewManager::Instance().HasReview());
    MainController::ReviewApp();
    game->Advance(0.3);
    EXPECT_FALSE(Shown("UI_Rate"));
}
