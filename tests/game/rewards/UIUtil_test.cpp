/*
 * Checks the reward helpers of UIUtil on a headless canvas: weighted draws, amounts by holding,
 * the cash cap, names and pictures, the popup a reward opens, the counter roll-up, layout and the
 * support mail. A test usually writes the player record or a small JSON table first, calls one
 * helper and compares with numbers that can be worked out by hand. Draws come from the engine's
 * one random generator, which a test seeds when it needs a repeatable run. Helpers that act over
 * time, such as the roll-up and the centring, show their result only after frames have been run.
 * Two derived fixtures add an amount table and a packaged configuration on top of the common
 * set-up.
 */
#include "RewardsWorld.h"

#include "game/config/ConfigCipher.h"
#include "game/config/ConfigManager.h"
#include "game/config/LanguageManager.h"
#include "game/config/TableStore.h"
#include "game/core/ConstDefine.h"
#include "game/ui/ExtendsUtil.h"
#include "game/core/TimeUtil.h"
#include "game/rewards/UIUtil.h"
#include "game/ui/UIManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Device.h"
#include "engine/platform/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

class UIUtilTest : public RewardsWorld {};

// Reads a percent-escaped text back, refusing anything that is not plain unreserved or %XX.
std::string Unescape(const std::string& s, const std::string& alsoRaw = "") {
    // The inverse of the escaping under test, written apart from it so that both cannot share a
    // mistake. `alsoRaw` names further characters that may stand unescaped, as "@" does in a mail
    // address.
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            // An EXPECT, so a wrong raw character is reported but still kept and the rest of the
            // text is decoded too.
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(s[i])) || (std::string("-_.~") + alsoRaw).find(s[i]) != std::string::npos)
                << "raw '" << s[i] << "' in " << s;
            out += s[i];
            continue;
        }
        // "%20" gives the digits "20", which is 32, a space. Skipping two here plus the loop's own
        // step passes the whole triple. If no hex digit follows the percent sign, stoi throws and
        // the test fails.
        out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
        i += 2;
    }
    return out;
}

// ---- Weighted index ----

// The thresholds of the weights [50, 35, 10, 5] on a draw r from [0, 100).
int BandOf(int r) {
    // The running sums of the weights are 50, 85, 95 and 100, and a draw belongs to the first sum
    // it is below: 49 is band 0, 50 is band 1, 94 is band 2 and 95 is band 3.
    if (r < 50) return 0;
    if (r < 85) return 1;
    if (r < 95) return 2;
    return 3;
}

TEST_F(UIUtilTest, WeightedIndexFollowsTheCumulativeThresholdsOfEachDraw) {
    const std::vector<int> weights{50, 35, 10, 5};
    // The same seed gives the same raw draws; each pick must be the band its draw falls in.
    engine::Random::InitState(77);
    // Drawn from 0 up to 100, the sum of the weights. The comparison below holds only while
    // GetIndexByWeight takes exactly one such draw for each pick; an extra draw would shift all
    // the later ones.
    std::vector<int> raw;
    for (int i = 0; i < 200; ++i) raw.push_back(engine::Random::Range(0, 100));
    engine::Random::InitState(77);
    for (int i = 0; i < 200; ++i) ASSERT_EQ(UIUtil::GetIndexByWeight(weights), BandOf(raw[i])) << "draw " << raw[i];
}

TEST_F(UIUtilTest, WeightedIndexFrequenciesMatchTheWeights) {
    engine::Random::InitState(2024);
    std::array<int, 4> counts{};
    // With 40000 draws the share of a weight of 50 percent has a standard deviation of 0.0025, so
    // the tolerance of 0.01 is four of them, and more for the smaller weights.
    constexpr int kDraws = 40000;
    for (int i = 0; i < kDraws; ++i) {
        const int index = UIUtil::GetIndexByWeight({50, 35, 10, 5});
        // Both bounds are asserted before the index is used, as a -1 cast to size_t would write
        // far outside `counts`.
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 4);
        ++counts[static_cast<size_t>(index)];
    }
    const std::array<double, 4> expected{0.50, 0.35, 0.10, 0.05};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(counts[i] / static_cast<double>(kDraws), expected[i], 0.01) << "index " << i;
}

TEST_F(UIUtilTest, WeightedIndexNeverPicksAZeroWeightAndFallsBackToTheLastIndex) {
    engine::Random::InitState(5);
    // In {0, 7, 0} a draw of 0 is not below the first sum, 0, so it moves on to index 1. In {3, 0,
    // 1} the sums are 3, 3 and 4, and a draw of 3 must pass both threes and land on index 2.
    // Comparing with "not above" instead of "below" would let the zero weights be picked.
    for (int i = 0; i < 500; ++i) {
        ASSERT_EQ(UIUtil::GetIndexByWeight({0, 7, 0}), 1);
        const int pick = UIUtil::GetIndexByWeight({3, 0, 1});
        ASSERT_TRUE(pick == 0 || pick == 2) << pick;
    }
    // With a sum of zero no entry can win, so the last index comes out: 2 for three entries and,
    // by the same rule, -1 for an empty list. A caller that may pass an empty list has to check
    // before indexing.
    EXPECT_EQ(UIUtil::GetIndexByWeight({0, 0, 0}), 2);
    EXPECT_EQ(UIUtil::GetIndexByWeight({}), -1);
}

// ---- Multiplier and amount draws ----

TEST_F(UIUtilTest, MultiplierIsTheRateAtTheWeightedIndex) {
    // Gold has its only weight at index 2, so its rate must be 4 each time. Cash has equal weights
    // at the two ends, so it gives 2 or 10 and nothing in between.
    TableStore::LoadFromText<MultiplicityRewardCommon_Record>(
        R"([{"Name": "Gold", "RandomRate": [2, 3, 4, 5, 10], "RandomWeight": [0, 0, 1, 0, 0]},
            {"Name": "Cash", "RandomRate": [2, 3, 4, 5, 10], "RandomWeight": [1, 0, 0, 0, 1]}])",
        "test");
    std::map<int, int> seen;
    for (int i = 0; i < 300; ++i) {
        ASSERT_EQ(UIUtil::GetCommonRateByName("Gold"), 4);
        ++seen[UIUtil::GetCommonRateByName("Cash")];
    }
    // The size is checked before the lookups below, because operator[] on a map adds the key it
    // does not find.
    EXPECT_EQ(seen.size(), 2u);
    // An even split of 300 draws averages 150 a side with a standard deviation of about 9, so 100
    // leaves wide room for chance.
    EXPECT_GT(seen[2], 100);
    EXPECT_GT(seen[10], 100);

    engine::LogCapture logs;
    EXPECT_EQ(UIUtil::GetCommonRateByName("Gem"), 1);  // no row: the reward stays as it is
    EXPECT_TRUE(logs.Contains("Gem"));
}

// Each condition value is the highest holding its band still covers, and -1 in the last Gold band
// covers whatever lies above 500. Key has a single band that ends at a holding of 1 and splits 30
// to 70 between its two ranges. Gold's second ranges are negative, so a draw from one would fail
// the lower bound of the checks at once.
class AmountBandTest : public UIUtilTest {
protected:
    void SetUp() override {
        UIUtilTest::SetUp();
        // Band 0 pays 1..9, band 1 10..99, band 2 1000..2000; each band's second range never comes up.
        TableStore::LoadFromText<DrawRewardBase_Record>(
            R"([{"Name": "Gold", "Need": 0, "RandomConditionValue": [100, 500, -1],
                 "Weight1": [1, 1, 1], "Weight2": [0, 0, 0],
                 "MinNum1": [1, 10, 1000], "MaxNum1": [9, 99, 2000],
                 "MinNum2": [-5, -5, -5], "MaxNum2": [-1, -1, -1]},
                {"Name": "Key", "Need": 0, "RandomConditionValue": [1],
                 "Weight1": [30], "Weight2": [70], "MinNum1": [1], "MaxNum1": [1], "MinNum2": [2], "MaxNum2": [3]}])",
            "test");
    }
};

TEST_F(AmountBandTest, TheBandIsTheFirstWhoseConditionTheHoldingHasNotPassed) {
    struct Case {
        int holding;
        int min, max;
    };
    // The holdings sit on both sides of each border: 100 still belongs to band 0 and 101 to band
    // 1, 500 to band 1 and 501 to band 2.
    const Case cases[] = {{0, 1, 9}, {100, 1, 9}, {101, 10, 99}, {500, 10, 99}, {501, 1000, 2000}, {10000, 1000, 2000}};
    for (const Case& c : cases) {
        Player().Gold = c.holding;
        // The three ranges do not overlap, so any single amount tells which band was used; the
        // repeats look for one outside its range.
        for (int i = 0; i < 50; ++i) {
            const int amount = UIUtil::GetRandomNumByType("Gold");
            ASSERT_GE(amount, c.min) << "holding " << c.holding;
            ASSERT_LE(amount, c.max) << "holding " << c.holding;
        }
    }
}

TEST_F(AmountBandTest, WeightsSplitTheRangesAndBothEndsCanBeDrawn) {
    // A holding of 0 is inside Key's only band.
    Player().Key = 0;
    engine::Random::InitState(99);
    std::map<int, int> seen;
    for (int i = 0; i < 5000; ++i) ++seen[UIUtil::GetRandomNumByType("Key")];
    // Asserted before seen[...] is read, since reading a missing key would add it.
    ASSERT_EQ(seen.size(), 3u) << "1 from range one, 2 and 3 (its upper end) from range two";
    EXPECT_NEAR(seen[1] / 5000.0, 0.30, 0.03);
    EXPECT_NEAR((seen[2] + seen[3]) / 5000.0, 0.70, 0.03);
    // The values 2 and 3 share 70 percent of 5000 draws, about 1750 each. More than 1000 threes
    // shows that the maximum of a range is as likely as its minimum.
    EXPECT_GT(seen[3], 1000);
}

// Both cases pay 0, but only the missing row is required to leave a log line that names the type.
TEST_F(AmountBandTest, NoMatchingBandOrNoRowGivesNothing) {
    Player().Key = 2;  // past the only band of "Key"
    EXPECT_EQ(UIUtil::GetRandomNumByType("Key"), 0);
    engine::LogCapture logs;
    EXPECT_EQ(UIUtil::GetRandomNumByType("Amazon"), 0);
    EXPECT_TRUE(logs.Contains("Amazon"));
}

// ---- Table items and the cash cap ----

TEST_F(UIUtilTest, CashValueOfTableItems) {
    struct Case {
        RewardType kind;
        int count;
        int cash;
    };
    // Worth of one piece: 1 for GREEN_COIN, 10 for SMALL_CASH, 25 for BIG_CASH and 77700 for
    // CASH_777, so two of the last make 155400. The other kinds are worth 0 whatever the count,
    // and so is a cash kind with a count of 0.
    const Case cases[] = {{RewardType::GREEN_COIN, 7, 7},  {RewardType::SMALL_CASH, 3, 30}, {RewardType::BIG_CASH, 4, 100},
                          {RewardType::CASH_777, 2, 155400}, {RewardType::COIN, 5, 0},      {RewardType::AMAZON_CARD, 9, 0},
                          {RewardType::CHIP_1M, 1, 0},      {RewardType::BIG_CASH, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(UIUtil::CalPropertyValue(c.kind, c.count), c.cash) << RewardTypeName(c.kind);
}

TEST_F(UIUtilTest, OnlyTheFourCashKindsAreCash) {
    // Walks over every value below kRewardTypeCount, so a kind added later is checked as well.
    // IsCashType and CalPropertyValue must agree on each one: a new cash kind has to be added to
    // both, and to the list here.
    for (int v = 0; v < kRewardTypeCount; ++v) {
        const auto kind = static_cast<RewardType>(v);
        const bool cash = kind == RewardType::GREEN_COIN || kind == RewardType::SMALL_CASH ||
                          kind == RewardType::BIG_CASH || kind == RewardType::CASH_777;
        EXPECT_EQ(UIUtil::IsCashType(kind), cash) << RewardTypeName(kind);
        EXPECT_EQ(UIUtil::CalPropertyValue(kind, 1) > 0, cash) << RewardTypeName(kind);
    }
}

TEST_F(UIUtilTest, ScratchCashStopsExactlyAtTheCap) {
    int64_t onTable = 0;
    // The source reads a local of this test by reference, so changing `onTable` changes the
    // answer, and it must not be called after the body ends. The fixture's TearDown clears it.
    UIUtil::TableMoneySource = [&onTable] { return onTable; };
    struct Case {
        int cash;
        int64_t table;
        int extra;
        bool canGet;
    };
    // The sum of holding, table and extra has to stay below 900,000,000; reaching it already
    // refuses. 899,000,000 + 999,999 + 0 is 899,999,999 and passes, and an extra of 1 lands on the
    // cap. In the last row the sum is 4,000,000,000, which as a signed 32-bit number would be
    // -294,967,296 and pass wrongly.
    const Case cases[] = {
        {899'999'999, 0, 0, true},
        {900'000'000, 0, 0, false},
        {899'000'000, 999'999, 0, true},
        {899'000'000, 999'999, 1, false},
        {899'000'000, 500'000, 499'999, true},
        {899'000'000, 500'000, 500'000, false},
        {0, 0, 899'999'999, true},
        {0, 0, 900'000'000, false},
        {2'000'000'000, 0, 2'000'000'000, false},  // beyond 32 bits, never wrapping back under
    };
    for (const Case& c : cases) {
        Player().CommonCash = c.cash;
        onTable = c.table;
        EXPECT_EQ(UIUtil::IsScratchCanGetCash(c.extra), c.canGet)
            << c.cash << " + " << c.table << " + " << c.extra << " against " << ConstDefine::SCRATCH_MAX_MONEY;
    }
}

// ---- Names and texts ----

TEST_F(UIUtilTest, AdGroupByOrigin) {
    // The value 42 checks the fallback: an origin that has no group of its own belongs to "game".
    const std::map<TOpenBy, std::string> groups = {
        {TOpenBy::FlyBalloon, "giveaway"}, {TOpenBy::Giveaways, "giveaway"}, {TOpenBy::DrawBox, "box9"},
        {TOpenBy::DailyTask, "game"},      {TOpenBy::Wheel, "wheel"},        {TOpenBy::Scratch, "game"},
        {TOpenBy::MainMenu, "game"},       {TOpenBy::GamePlay, "game"},      {TOpenBy::NewPlayerReward, "game"},
        {TOpenBy::SocialReward, "game"},   {TOpenBy::GiftBox, "box4"},       {static_cast<TOpenBy>(42), "game"},
    };
    for (const auto& [open, group] : groups) EXPECT_EQ(UIUtil::GetAdSysByOpenType(open), group) << static_cast<int>(open);
}

TEST_F(UIUtilTest, RewardNamesAndAmountTexts) {
    // Comes before any name is asked for, as the strings are looked up in the language chosen
    // here. Expected names are read from the same tables, so a changed wording does not break the
    // test.
    LanguageManager::Instance().Init(LanguageTypeEnum::English);
    const LanguageManager& language = LanguageManager::Instance();
    EXPECT_EQ(UIUtil::GetNameByReward(Reward::Cash), language.GetString("cash"));
    EXPECT_EQ(UIUtil::GetNameByReward(Reward::SonyTV), language.GetString("Module_Giveaways_RewardDes_SonyTV"));
    EXPECT_EQ(UIUtil::GetNameByReward(Reward::CashCard),
              language.GetString("CashFragment", {ExtendsUtil::CashShow(20000, true)}));
    // The comparison above would also hold if the amount were dropped on both sides; this one
    // makes sure that it really stands in the name.
    EXPECT_NE(UIUtil::GetNameByReward(Reward::CashCard).find(ExtendsUtil::CashShow(20000, true)), std::string::npos);
    for (Reward none : {Reward::Empty, Reward::Scratch, Reward::SlotNum, Reward::Ticket, Reward::BetTicket})
        EXPECT_EQ(UIUtil::GetNameByReward(none), "") << RewardName(none);

    EXPECT_EQ(UIUtil::GetTextByType(Reward::Gold, 1234567), "1,234,567");
    EXPECT_EQ(UIUtil::GetTextByType(Reward::Cash, 123456), ExtendsUtil::CashShow(123456, false));
    EXPECT_EQ(UIUtil::GetTextByType(Reward::Amazon, 250), ExtendsUtil::AmazonShow(250, false));
    EXPECT_EQ(UIUtil::GetTextByType(Reward::Key, 3), "3");
}

TEST_F(UIUtilTest, PicturesByNumberThroughTheSprTable) {
    TableStore::Load<Spr_Record>();  // the shipped picture table
    // Builds the "atlas/name" form that the picture helpers return. A missing row gives "no row"
    // and its number instead of an empty text, because GetSpriteById answers an unknown number
    // with "" and the two would match by accident.
    auto named = [](int id) {
        const Spr_Record* row = TableStore::GetRecord<Spr_Record>(id);
        return row ? row->AtlasName() + "/" + row->Name() : std::string("no row ") + std::to_string(id);
    };
    LanguageManager::Instance().Init(LanguageTypeEnum::English);
    // The country's number is an offset: it is added to 3116, 3026 and 3000 to reach that
    // country's row for the reward picture, the cash-out icon and the cash-out card.
    const int pay = LanguageManager::Instance().GetDifferentCountryPayId();
    EXPECT_EQ(UIUtil::GetRewardImage(Reward::Gold), named(1));
    EXPECT_EQ(UIUtil::GetRewardImage(Reward::SonyTV), named(7));
    EXPECT_EQ(UIUtil::GetRewardImage(Reward::CashCard), named(3116 + pay)) << "the country's payout card, not 15";
    // If both rows held the same picture, the check before this one could not tell the country's
    // card from row 15.
    EXPECT_NE(named(3116 + pay), named(15));
    EXPECT_EQ(UIUtil::GetCashOutIcon(), named(3026 + pay));
    EXPECT_EQ(UIUtil::GetCashOutCard(), named(3000 + pay));
    engine::LogCapture logs;
    EXPECT_EQ(UIUtil::GetSpriteById(999999), "");
    EXPECT_TRUE(logs.Contains("999999"));
}

TEST_F(UIUtilTest, TaskGoalByTaskIndex) {
    Player().TaskCount = 4;
    // Tasks 1 to 7 have goals of their own; 0 and 8 lie just outside that range and fall back to
    // 1.
    const std::map<int, int> goals = {{1, 200}, {2, 7}, {3, 4}, {4, 4}, {5, 7}, {6, 12}, {7, 7}, {0, 1}, {8, 1}};
    for (const auto& [index, goal] : goals) {
        Player().TaskIndex = index;
        EXPECT_EQ(UIUtil::TaskNeedDone(), goal) << "task " << index;
    }
}

// ---- Popup dispatch ----

TEST_F(UIUtilTest, EachRewardOpensItsPopupAndKindsWithoutOneOpenNothing) {
    TableStore::LoadFromText<MultiplicityRewardCommon_Record>(
        R"([{"Name": "Gold", "RandomRate": [2, 3, 4, 5, 10], "RandomWeight": [1, 1, 1, 1, 1]}])", "test");
    struct Case {
        Reward reward;
        int rate;
        const char* panel;  // null: no popup
    };
    // The rate can decide the panel: GameCard opens the multiplier panel at rate 2 but the token
    // panel at rate 0, while Gold goes to the multiplier panel at 0 and at 3 alike.
    const Case cases[] = {
        {Reward::Gold, 0, "UI_MultiplicityReward"},   {Reward::Gold, 3, "UI_MultiplicityReward"},
        {Reward::GameCard, 2, "UI_MultiplicityReward"}, {Reward::GameCard, 0, "UI_GetToken"},
        {Reward::Cash, 0, "UI_GetCash"},              {Reward::Amazon, 0, "UI_GetCash"},
        {Reward::Key, -1, "UI_GetKey"},               {Reward::Key, 0, "UI_GetKey"},
        {Reward::Macbook, 0, "UI_GetReward"},         {Reward::CashCard, 0, "UI_GetReward"},
        {Reward::Empty, 0, nullptr},                  {Reward::Gem, 0, nullptr},
        {Reward::Scratch, 0, nullptr},                {Reward::SlotNum, 0, nullptr},
        {Reward::CollectGold, 0, nullptr},            {Reward::BetTicket, 0, nullptr},
    };
    // The popups open undeferred, each pushed on the popup layer's stack; the out-of-tokens panel
    // always waits its turn, so it joins the deferral queue.
    auto popups = [] {
        // `auto` takes a copy of the stack's names, so adding the waiting ones does not touch the
        // manager's own lists.
        auto names = UIManager::Instance().OpenPanelsByLayer()["PopupLayer"];
        for (const DelayUI& waiting : UIManager::Instance().mDelayUIs) names.push_back(waiting.type);
        return names;
    };
    for (const Case& c : cases) {
        // Nothing is closed between the cases, so the panels pile up and only the growth counts:
        // one more for a reward with a popup, even when the same panel is already open, and none
        // for the others.
        const size_t before = popups().size();
        UIUtil::ShowRewardUI(c.reward, 5, TOpenBy::GamePlay, c.rate, {}, false);
        const auto shown = popups();
        if (c.panel == nullptr) {
            EXPECT_EQ(shown.size(), before) << RewardName(c.reward);
        } else {
            ASSERT_EQ(shown.size(), before + 1) << RewardName(c.reward);
            // The names are the stack plus the queue, so having more of them than the queue holds
            // means that the stack is not empty and back() may be called on it.
            const bool onTop = popups().size() > UIManager::Instance().mDelayUIs.size() &&
                               UIManager::Instance().OpenPanelsByLayer()["PopupLayer"].back() == c.panel;
            const bool queued = !UIManager::Instance().mDelayUIs.empty() &&
                                UIManager::Instance().mDelayUIs.back().type == c.panel;
            EXPECT_TRUE(onTop || queued) << RewardName(c.reward) << " rate " << c.rate << " opened something else";
        }
    }
}

// ---- Counter roll-up ----

TEST_F(UIUtilTest, RollUpCountsToTheHoldingAndASecondOneReplacesTheFirst) {
    engine::GameObject* label = engine::GameObject::Create("Counter", canvas);
    auto* text = label->AddComponent<engine::ui::Text>();
    // The holding is where a roll-up ends; the number passed to PlayChangeNum is only where it
    // starts.
    Player().Key = 3;

    UIUtil::PlayChangeNum(text, Reward::Key, 103);  // counts down 103 -> 3
    Frames(6, 0.025f);                               // 0.15 s: half way
    // Only the range is checked, so the test does not depend on the easing curve.
    const int halfway = std::stoi(text->text);
    EXPECT_GT(halfway, 3);
    EXPECT_LT(halfway, 103);

    UIUtil::PlayChangeNum(text, Reward::Key, 1003);  // a new roll from its own start
    // The second call on the same text replaces the running roll-up, so the count stays 1 instead
    // of becoming 2.
    EXPECT_EQ(UIUtil::RunningChangeNumCount(), 1u);
    Frames(1, 0.025f);
    // The first roll-up never shows more than its start of 103. One frame into the second, which
    // began at 1003, a number above 103 can only be the second one's.
    EXPECT_GT(std::stoi(text->text), 103) << "the first roll-up must not write any more";
    // Together with the frame before, 13 frames of 0.025 s make 0.325 s, just past the 0.3 s a
    // roll-up lasts.
    Frames(12, 0.025f);
    EXPECT_EQ(text->text, "3");
    EXPECT_EQ(UIUtil::RunningChangeNumCount(), 0u);

    // A text destroyed mid-roll takes its roll-up with it.
    UIUtil::PlayChangeNum(text, Reward::Key, 50);
    // Neither `label` nor `text` may be used from here on. The frames that follow give the loop
    // the chance to step a roll-up whose text is gone.
    engine::GameObject::Destroy(label);
    Frames(2, 0.025f);
    EXPECT_EQ(UIUtil::RunningChangeNumCount(), 0u);
}

// ---- UI utilities ----

TEST_F(UIUtilTest, MiddleAnchorCentresIconAndTextAsOneGroupAfterTheFrame) {
    engine::GameObject* button = Box(canvas, "Button", {540, 960}, {600, 120});
    engine::GameObject* icon = Box(button, "ADIcon", {0, 0}, {80, 80});
    icon->transform().localScale = {1.5f, 1.5f, 1.0f};  // counts 120 wide
    engine::GameObject* labelObject = Box(button, "Claim", {0, 0}, {400, 100});
    auto* label = labelObject->AddComponent<engine::ui::Text>();
    label->text = "Claim";
    label->fontSize = 50;
    // An offset in depth that the helper is expected to set back to 0.
    labelObject->transform().localPosition.z = 5.0f;

    UIUtil::SetMiddleAnchor(&icon->transform(), label, 20.0f);
    EXPECT_FLOAT_EQ(icon->rectTransform()->anchoredPosition.x, 0.0f) << "waits for the end of the frame";
    Frames(1, 0.02f);

    // Measured in a box so wide that the text stays on one line, which gives its natural width.
    // The two asserts below keep this first case under the 400 units of the label's own box, where
    // that width is used uncapped.
    const float textWidth = label->LayoutFor({1.0e6f, 100.0f}).width;
    ASSERT_GT(textWidth, 10.0f);
    ASSERT_LT(textWidth, 400.0f);
    // Half the width of icon, gap and text together. For a text 200 wide that is (120 + 200 + 20)
    // / 2 = 170: the icon's centre is at 60 - 170 = -110 and the text's at 170 - 100 = 70, so the
    // group reaches from -170 to 170.
    const float half = (120.0f + textWidth + 20.0f) / 2.0f;
    EXPECT_NEAR(icon->rectTransform()->anchoredPosition.x, 60.0f - half, 0.01f);
    EXPECT_NEAR(labelObject->rectTransform()->anchoredPosition.x, half - textWidth / 2.0f, 0.01f);
    EXPECT_FLOAT_EQ(labelObject->transform().localPosition.z, 0.0f);
    // The group is centred: its left edge and its right edge are as far from the middle.
    EXPECT_NEAR(icon->rectTransform()->anchoredPosition.x - 60.0f,
                -(labelObject->rectTransform()->anchoredPosition.x + textWidth / 2.0f), 0.01f);

    // A hidden icon takes no room and no gap: the text alone is centred.
    icon->SetActive(false);
    UIUtil::SetMiddleAnchor(&icon->transform(), label, 20.0f);
    Frames(1, 0.02f);
    EXPECT_NEAR(labelObject->rectTransform()->anchoredPosition.x, 0.0f, 0.01f);

    // A text wider than its box counts as wide as the box.
    label->text = "A claim label far too long to fit into the four hundred units of its box";
    icon->SetActive(true);
    UIUtil::SetMiddleAnchor(&icon->transform(), label, 20.0f);
    Frames(1, 0.02f);
    // The text counts as 400, so half the group is 270, and the centre of the box lies half its
    // width, 200, further in, at 70.
    EXPECT_NEAR(labelObject->rectTransform()->anchoredPosition.x, (120.0f + 400.0f + 20.0f) / 2.0f - 200.0f, 0.01f);
}

TEST_F(UIUtilTest, TouchIsSwitchedOffAndOnForTheWholeCanvas) {
    UIUtil::DisableTouch(true);
    // Looked up after the call, because the fixture itself puts no CanvasGroup on the canvas.
    auto* group = canvas->GetComponent<engine::ui::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->blocksRaycasts);
    // Asked of a layer below the canvas, which shows that blocking the root reaches its children.
    EXPECT_FALSE(engine::ui::CanvasGroup::AllowsInteraction(*rewardLayer));
    UIUtil::DisableTouch(false);
    EXPECT_TRUE(group->blocksRaycasts);
    EXPECT_TRUE(engine::ui::CanvasGroup::AllowsInteraction(*rewardLayer));
}

TEST_F(UIUtilTest, NotchHeightIsWhatTheSafeAreaTakesOff) {
    EXPECT_EQ(UIUtil::NotchHeight(), 0);
    engine::ui::Canvas::SetSafeAreaTop(44);
    EXPECT_EQ(UIUtil::NotchHeight(), 44);
}

// ---- Support mail ----

TEST_F(UIUtilTest, EscapingLeavesOnlyUnreservedCharactersRaw) {
    struct Case {
        const char* in;
        const char* out;
    };
    // A space becomes %20 and never "+", and a real plus sign becomes %2B, so the two stay apart.
    // The percent sign is escaped too, or the result could not be read back. Escaping works byte
    // by byte: "é" is two bytes in UTF-8 and gives two triples.
    const Case cases[] = {
        {"AZaz09-_.~", "AZaz09-_.~"},
        {"Question from Us", "Question%20from%20Us"},
        {"a+b", "a%2Bb"},
        {"x&cc=evil@example.com?bcc=y", "x%26cc%3Devil%40example.com%3Fbcc%3Dy"},
        {"line\nnext\r", "line%0Anext%0D"},
        {"50%", "50%25"},
        {"é", "%C3%A9"},
        {"#/:", "%23%2F%3A"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(UIUtil::MyEscapeURL(c.in), c.out) << c.in;
}

// A packaged configuration of this test's own, with a name and an address that would break an
// unescaped address.
class SupportMailTest : public UIUtilTest {
protected:
    // Used both to encrypt the file and as the app id given to ConfigManager; the two must be the
    // same for the file to be read back.
    static constexpr const char* kAppId = "com.test.rewards";
    void SetUp() override {
        UIUtilTest::SetUp();
        // Starts from the project's own configuration source, so the fields not replaced below
        // keep usable values.
        std::ifstream in(std::filesystem::path(COINPUSHER_SOURCE_DIR) / "assets/Config/config_source.json");
        nlohmann::json source = nlohmann::json::parse(in);
        source["Language_game_name"]["Us"] = "Coin & Cash";
        source["email"] = "help+pay@example.com?cc=evil@example.com";
        source["build_version"] = "2.3.4";  // the app version
        const auto folder = dir_.path() / "assets/Config";
        std::filesystem::create_directories(folder);
        // The stream is a temporary, so the file is written out and closed when this statement
        // ends, before anything can load it.
        std::ofstream(folder / "config_a") << *ConfigCipher::Encrypt(source.dump(), kAppId);
        engine::Resources::SetRoots({dir_.path() / "assets"});
        // Reset follows the change of roots, so that the next use of ConfigManager loads the file
        // just written and not a configuration kept from before.
        ConfigManager::Reset();
        ConfigManager::SetAppId(kAppId);
    }
    void TearDown() override {
        // The configuration and the resource roots are static state that outlives the fixture, so
        // both are put back before the base takes the rest down.
        ConfigManager::Reset();
        engine::Resources::SetRoots({});
        UIUtilTest::TearDown();
    }
};

TEST_F(SupportMailTest, SupportMailCarriesTheTotalsInItsEscapedBody) {
    Player().ADID = "ad-id&x=1";
    Player().PlayGameTimes = 12;
    Player().CommonCash = 3456;
    Player().CommonAmazon = 78;
    Player().Gold = 9000;
    const Basic& basic = ConfigManager::Instance().basic();
    // Shows that the test's own configuration was loaded. Without its "&" in the name the checks
    // on escaping would prove little.
    ASSERT_EQ(basic.gameName, "Coin & Cash");
    ASSERT_EQ(ConfigManager::Instance().version(), "2.3.4");

    const std::string url = UIUtil::SupportMailUrl();
    ASSERT_EQ(url.rfind("mailto:", 0), 0u) << url;
    const size_t subjectAt = url.find("?subject=");
    const size_t bodyAt = url.find("&body=");
    ASSERT_NE(subjectAt, std::string::npos);
    ASSERT_NE(bodyAt, std::string::npos);
    // Exactly one "?" and one "&": nothing from the player or the configuration adds a field.
    EXPECT_EQ(std::count(url.begin(), url.end(), '?'), 1);
    EXPECT_EQ(std::count(url.begin(), url.end(), '&'), 1);

    // The offsets are the lengths of the markers: 7 for "mailto:", 9 for "?subject=" and 6 for
    // "&body=". The "cc" part comes back as text of the address and not as a field of the mail.
    EXPECT_EQ(Unescape(url.substr(7, subjectAt - 7), "@"), "help+pay@example.com?cc=evil@example.com");
    EXPECT_EQ(Unescape(url.substr(subjectAt + 9, bodyAt - subjectAt - 9)), "Question from " + basic.gameName);
    const std::string body = Unescape(url.substr(bodyAt + 6));
    const std::string head = "\n\n\n------------------------------------\nAppName:" + basic.gameName + "\nAdID:ad-id&x=1\n";
    EXPECT_EQ(body.substr(0, head.size()), head);
    // After the days since install come the play count, cash, card amount and gold of the record,
    // joined by dashes in this order.
    EXPECT_NE(body.find("SPID:" + std::to_string(TimeUtil::GetTotalDaysSinceInstallGame()) + "-12-3456-78-9000\n"),
              std::string::npos)
        << body;
    EXPECT_NE(body.find("\nVersion:2.3.4\nModel:"), std::string::npos) << body;
    EXPECT_EQ(body.substr(body.size() - 29), ")\n---------------------------");

    // An empty id leaves out the whole AdID line, label included.
    Player().ADID.clear();
    const std::string withoutId = UIUtil::SupportMailUrl();
    EXPECT_EQ(Unescape(withoutId.substr(withoutId.find("&body=") + 6)).find("AdID:"), std::string::npos);
}

TEST_F(SupportMailTest, SendEmailOpensTheMailAddressOnceAndNothingWithoutARecord) {
    std::vector<std::string> opened;
    // Collects the addresses in place of opening them, so the test can count the calls.
    engine::Device::SetUrlOpenerForTests([&opened](const std::string& url) { opened.push_back(url); });
    UIUtil::SendEmail();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], UIUtil::SupportMailUrl());

    // Player() must not be called after this, as it dereferences the record. The count staying at
    // 1 shows that SendEmail opened nothing.
    GameDataManager::Instance().Data.reset();
    UIUtil::SendEmail();
    EXPECT_EQ(opened.size(), 1u);
    // Taken out again because the opener refers to the local `opened`.
    engine::Device::SetUrlOpenerForTests(nullptr);
}

}  // namespace
