// The tip line, audio and the sprite lookup, each through the booted game.
#include "UiWorld.h"

#include "game/config/Spr_Record.h"
#include "game/config/TableStore.h"
#include "game/ui/AudioManager.h"
#include "game/ui/ResourceUtil.h"
#include "game/ui/StarAnimPanel.h"
#include "game/ui/TipsManager.h"
#include "game/ui/UITouchScale.h"

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace uitest;

namespace {

class ServicesTest : public UiWorld {
protected:
    void SetUp() override { Boot(); }
};

}  // namespace

TEST_F(ServicesTest, ATipShowsForItsTimeThenFadesAndANewTipRestartsTheWait) {
    auto& tips = TipsManager::Instance();
    ASSERT_TRUE(tips.mTipsCanvas);
    EXPECT_FLOAT_EQ(tips.MaskAlpha(), 0.0f);
    tips.ShowTips("first", 1.0f);
    EXPECT_FLOAT_EQ(tips.MaskAlpha(), 1.0f);
    // The second tip comes 0.8 s into the first. After another 0.8 s the first would have been
    // gone for 0.6 s, so full alpha shows that the wait counts from the second call.
    game->Advance(0.8);
    tips.ShowTips("second", 1.0f);
    game->Advance(0.8);
    EXPECT_FLOAT_EQ(tips.MaskAlpha(), 1.0f);  // the wait started again
    auto* text = tips.mTipsCanvas->GetChild(0)->GetChild(0)->GetComponent<engine::ui::Text>();
    EXPECT_EQ(text->text, "second");
    // Now 1.1 s after the second tip: its 1 s is over and the mask is part way out. By 1.6 s the
    // fade must have ended and the tip text been cleared.
    game->Advance(0.3);
    EXPECT_GT(tips.MaskAlpha(), 0.0f);  // fading
    EXPECT_LT(tips.MaskAlpha(), 1.0f);
    game->Advance(0.5);
    EXPECT_FLOAT_EQ(tips.MaskAlpha(), 0.0f);
    EXPECT_TRUE(tips.CurrentTip().empty());
}

TEST_F(ServicesTest, EffectsFollowTheSoundSwitchAndMissingClipsPlayNothing) {
    auto& audio = AudioManager::Instance();
    ASSERT_TRUE(audio.IsInitialised());
    EXPECT_EQ(audio.Device().MusicClip(), "MainBGM");
    const int player = audio.PlayOneShot(AudioModel::Coin);
    // Stops the test here on failure, because the number is used as an index on the next line.
    ASSERT_NE(player, AudioManager::kNoPlayer);
    EXPECT_EQ(audio.allPlayerType[player], "coin");
    audio.SetSoundState(false);
    EXPECT_TRUE(audio.Device().EffectsMuted());
    audio.SetSoundState(true);
    EXPECT_FALSE(audio.Device().EffectsMuted());

    engine::LogCapture logs;
    // A wrong clip name must leave both traces: the no-player value for the caller and a log line
    // that names the clip.
    EXPECT_EQ(audio.PlayOneShot("no_such_clip"), AudioManager::kNoPlayer);
    EXPECT_TRUE(logs.Contains("配置的音频文件路径错误:no_such_clip"));
}

TEST_F(ServicesTest, ASpriteNumberLoadsItsAtlasOnceAndUnknownNumbersGiveNone) {
    // The booted game may have loaded atlases already; the count of one load further down only
    // holds from an empty cache.
    ResourceUtil::ClearCaches();
    const Spr_Record* row = TableStore::GetRecord<Spr_Record>(201);
    ASSERT_NE(row, nullptr);
    const ResourceSprite* first = ResourceUtil::GetSprite(201);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->imageName, row->AtlasName() + "/" + row->Name());
    // The same pointer, not just an equal sprite: the second request is answered from the cache.
    EXPECT_EQ(ResourceUtil::GetSprite(201), first);
    // Another picture of the same atlas reads no file.
    for (auto& other : TableStore::GetRecords<Spr_Record>())
        if (other.AtlasName() == row->AtlasName() && other.Id() != 201) {
            EXPECT_NE(ResourceUtil::GetSprite(other.Id()), nullptr);
            break;
        }
    EXPECT_EQ(ResourceUtil::AtlasLoads(), 1);

    engine::LogCapture logs;
    EXPECT_EQ(ResourceUtil::GetSprite(987654), nullptr);
    EXPECT_TRUE(logs.Contains("图片不存在987654"));
}

TEST(ResourceUtilLetters, TheTableReplacesCapitalsByAlphabetPosition) {
    const std::string table = "QWERTYUIOPASDFGHJKLZXCVBNM";
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"ABC", "QWE"}, {"Common", "Eommon"}, {"atlas_09", "atlas_09"}, {"Z", "M"}, {"", ""}};
    // A capital's place in the alphabet indexes the table: A is 0 and gives Q, Z is 25 and gives
    // M. Small letters, digits and underscores pass through, so "Common" changes only in its first
    // letter.
    for (auto& c : cases) EXPECT_EQ(ResourceUtil::GetEStr(c.in, table), c.out) << c.in;
    EXPECT_EQ(ResourceUtil::GetEStr("Common", ""), "Common");  // no table: the names as they are
    // A short table only reaches the first letters.
    EXPECT_EQ(ResourceUtil::GetEStr("ABCD", "xy"), "xyCD");
}

TEST_F(ServicesTest, APressSquashesAndReturnsToItsScaleOnRealTime) {
    engine::GameObject* widget = engine::GameObject::Create("Widget", ui->GetLayerRoot(UILayers::MainLayer)->gameObject());
    widget->AddRectTransform();
    auto* press = widget->AddComponent<UITouchScale>();
    int downs = 0, completes = 0;
    press->onTouchDown.AddListener([&] { ++downs; });
    press->animComplete = [&] { ++completes; };
    engine::Time::timeScale = 0.0f;  // held game time does not hold the feedback
    press->OnPointerDown({});
    // A few frames in, the widget is caught in mid-squash, wider and flatter than at rest.
    game->Frames(5);
    EXPECT_GT(widget->transform().localScale.x, 1.0f);
    EXPECT_LT(widget->transform().localScale.y, 1.0f);
    game->Advance(0.5);
    // The time scale is global, so it is put back to normal before the checks.
    engine::Time::timeScale = 1.0f;
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(widget->transform().localScale.x, 1.0f);
    EXPECT_FLOAT_EQ(widget->transform().localScale.y, 1.0f);
}

TEST_F(ServicesTest, StarsTwinkleInPicksOfFourToSixDistinctStars) {
    engine::GameObject* panel = engine::GameObject::Create("Stars", ui->GetLayerRoot(UILayers::MainLayer)->gameObject());
    panel->AddRectTransform();
    // Eight stars are more than the largest pick of six, so a pick can never take them all and
    // there is room for the next to differ.
    for (int i = 0; i < 8; ++i) {
        engine::GameObject* star = engine::GameObject::Create("Star" + std::to_string(i), panel);
        star->AddRectTransform();
        star->AddComponent<engine::ui::Image>();
    }
    auto* stars = panel->AddComponent<StarAnimPanel>();
    game->Frames(1);
    for (int pick = 0; pick < 5; ++pick) {
        // A copy, because the sort below would otherwise disturb the order the panel holds. In a
        // sorted list equal stars are neighbours, so unique returns the end only when there are no
        // doubles.
        auto picked = stars->Picked();
        ASSERT_GE(picked.size(), 4u);
        ASSERT_LE(picked.size(), 6u);
        std::sort(picked.begin(), picked.end());
        EXPECT_EQ(std::unique(picked.begin(), picked.end()), picked.end());
        const auto before = stars->Picked();
        // Comes to 2.35 s, by which time a new pick must have replaced the old. The lists are
        // compared in pick order, so the same stars in another order count as a new pick too.
        game->Advance(0.25 * 5 + 1.0 + 0.1);  // the slowest pick of the normal rate
        EXPECT_NE(stars->Picked(), before);
    }
}
