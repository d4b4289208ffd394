/*
 * Runs reward payouts frame by frame and checks how many icons fly, where they start and land, and
 * when the counter event comes. The fixture registers counters as targets and turns each event it
 * hears into a Refresh, stamped with the frame and with whether the watched icons were at the
 * target just then. A test that watches landings therefore sets targetPoint and fills flightIcons
 * before it steps. Payouts start either in GameDataManager, which also changes the balance, or in
 * FlyTo, which only flies. The last tests cover the rising plus texts.
 */
#include "RewardsWorld.h"

#include "game/config/LanguageManager.h"
#include "game/config/TableStore.h"
#include "game/core/EventCenterManager.h"
#include "game/ui/ExtendsUtil.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEvents.h"
#include "game/rewards/FlyRewardManager.h"
#include "game/rewards/UIUtil.h"

#include "engine/core/Log.h"
#include "engine/routine/Routines.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// 1/32 s frames: sums of them are exact, so a phase ends in a known frame.
constexpr float kDt = 1.0f / 32.0f;

class FlyRewardTest : public RewardsWorld {
protected:
    // One counter event as it was heard. The place flags are worked out on arrival, because they
    // cannot be recovered once the icons have been put away.
    struct Refresh {
        std::string kind;
        float animDur = 0;
        int begin = 0;
        int add = 0;
        int frame = 0;
        bool firstIconAtTarget = false;  // the first icon had just landed when it came
        bool secondIconAtTarget = false;
    };

    FlyRewardManager& fly = FlyRewardManager::Instance();
    GameObject* goldButton = nullptr;
    GameObject* cashButton = nullptr;
    std::vector<Refresh> refreshes;
    // Fill it after the payout has started and before the first step, while all its icons are
    // still active. If it is empty, both place flags of a Refresh stay false.
    std::vector<GameObject*> flightIcons;  // of the payout under watch, in flight order
    int frame = 0;
    // Only its address matters: it is the owner key under which the handlers are registered.
    int listener = 0;

    void SetUp() override {
        RewardsWorld::SetUp();
        // Atlas and name are joined with a slash to make the sprite the tests look for, so the
        // gold record gives "Common/icon_gold".
        TableStore::LoadFromText<Spr_Record>(
            R"([{"Id": 201, "AtlasName": "Common", "Name": "icon_gold"},
                {"Id": 202, "AtlasName": "Common", "Name": "icon_cash"},
                {"Id": 13003, "AtlasName": "Common", "Name": "icon_key"},
                {"Id": 15019, "AtlasName": "Common", "Name": "icon_token"}])",
            "test");
        // The panel manager's Init gave the service its roots and made it the record's flying icons.
        goldButton = Box(canvas, "GoldButton", {200, 1800});
        cashButton = Box(canvas, "CashButton", {800, 1800});
        // Only gold and cash get a counter here. The missing-target test relies on Amazon having
        // none, and the key and token tests set their own.
        fly.SetTarget(Reward::Gold, &goldButton->transform());
        fly.SetTarget(Reward::Cash, &cashButton->transform());
        Listen<UpdateGoldEvent>("Gold");
        Listen<UpdateCashEvent>("Cash");
        // The key and token handlers record zeros for duration and amounts, so for these kinds
        // only the name, the frame and the place flags mean anything.
        EventCenterManager::Register<UpdateKeyEvent>(&listener, [this](const UpdateKeyEvent&) { Heard("Key", 0, 0, 0); });
        EventCenterManager::Register<UpdateGameCardEvent>(&listener,
                                                          [this](const UpdateGameCardEvent&) { Heard("GameCard", 0, 0, 0); });
    }

    // Fits events that carry AnimDur, BeginValue and AddValue. The kind is captured as a pointer,
    // so pass a string that outlives the handler, such as a literal.
    template <class E>
    void Listen(const char* kind) {
        EventCenterManager::Register<E>(&listener, [this, kind](const E& e) { Heard(kind, e.AnimDur, e.BeginValue, e.AddValue); });
    }

    void Heard(const char* kind, float animDur, int begin, int add) {
        Refresh r{kind, animDur, begin, add, frame};
        // Must be asked inside the handler: a landed icon is soon made inactive, and AtTarget
        // would then answer false. With a single icon in flight the second flag stays false.
        if (!flightIcons.empty()) r.firstIconAtTarget = AtTarget(flightIcons[0]);
        if (flightIcons.size() > 1) r.secondIconAtTarget = AtTarget(flightIcons[1]);
        refreshes.push_back(r);
    }

    // In canvas coordinates, like the positions it is compared with. Set it before the flight, as
    // Heard reads it when the event arrives.
    Vec3 targetPoint{0.0f};
    // An inactive icon never counts, so one left lying on the counter from an earlier payout
    // cannot pass for a landing.
    bool AtTarget(GameObject* icon) const {
        const Vec3 p = UIUtil::CanvasPosition(*icon);
        return icon->activeSelf() && std::abs(p.x - targetPoint.x) < 0.01f && std::abs(p.y - targetPoint.y) < 0.01f;
    }

    // Gives the icons in pool order, which the tests take as flight order. It does not tell
    // payouts apart, so use it for flightIcons only when nothing else is in the air.
    std::vector<GameObject*> BusyIcons() const {
        std::vector<GameObject*> busy;
        for (GameObject* icon : fly.PoolIcons())
            if (icon && icon->activeSelf()) busy.push_back(icon);
        return busy;
    }

    void Step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            // Counted up before the frame runs, so an event raised in the first frame after a
            // reset is stamped 1, not 0.
            ++frame;
            Frames(1, kDt);
        }
    }

    // Runs frames until no flight is left (at most `limit`).
    void RunFlightsOut(int limit = 200) {
        // The limit of 200 frames is 6.25 s, so a flight that never ends fails the assertion below
        // instead of hanging the run.
        for (int i = 0; i < limit && fly.RunningFlights() > 0; ++i) Step();
        ASSERT_EQ(fly.RunningFlights(), 0);
    }
};

// ---- Set-up ----

TEST_F(FlyRewardTest, PaymentsFlyThroughTheRecord) {
    ASSERT_TRUE(GameDataManager::Instance().FlyRewardHook);
    GameDataManager::Instance().AddRewardWithAnim(Reward::Gold, 2, {540, 600, 0});
    EXPECT_EQ(fly.BusyIconCount(), 2);
    RunFlightsOut();
}

// ---- Timing ----

TEST_F(FlyRewardTest, TheRefreshComesWhenTheFirstIconLandsAndAsksForTheRestOfTheFlight) {
    struct Case {
        int amount;
        int icons;
    };
    // Up to ten, each unit gets its own icon; above that the number stays at ten, so 5000 flies as
    // many icons as 10.
    for (const Case c : {Case{1, 1}, Case{3, 3}, Case{10, 10}, Case{5000, 10}}) {
        SCOPED_TRACE(c.amount);
        refreshes.clear();
        // The frame count and the balance start afresh for each case, so the expected frame 17 and
        // begin value 700 hold for all four.
        frame = 0;
        Player().Gold = 700;
        targetPoint = UIUtil::CanvasPosition(*goldButton);
        GameDataManager::Instance().AddRewardWithAnim(Reward::Gold, c.amount, {540, 600, 0});
        EXPECT_EQ(Player().Gold, 700 + c.amount) << "the amount is added before any icon moves";
        EXPECT_TRUE(refreshes.empty()) << "no counter event until an icon lands";
        flightIcons = BusyIcons();
        ASSERT_EQ(static_cast<int>(flightIcons.size()), c.icons);

        // Spread: 0.2 s is 6.4 frames, so 7; then the first icon flies 0.3 s (9.6 frames, so 10).
        Step(16);
        EXPECT_TRUE(refreshes.empty()) << "one frame before the first landing";
        EXPECT_FALSE(AtTarget(flightIcons[0]));
        Step();
        ASSERT_EQ(refreshes.size(), 1u);
        const Refresh& r = refreshes[0];
        EXPECT_EQ(r.kind, "Gold");
        EXPECT_EQ(r.frame, 17);
        EXPECT_TRUE(r.firstIconAtTarget);
        if (c.icons > 1) {
            EXPECT_FALSE(r.secondIconAtTarget) << "the others are still on their way";
        }
        // The last icon leaves 0.05 s * (n - 1) after the first, and the counter's animation is
        // stretched by the same time: 0.4 s for one icon, 0.85 s for ten.
        EXPECT_NEAR(r.animDur, 0.4f + 0.05f * static_cast<float>(c.icons - 1), 1e-5f);
        EXPECT_EQ(r.begin, 700);
        EXPECT_EQ(r.add, c.amount) << "the full amount, not the number of icons";

        // The last icon lands 0.05 * (n - 1) + 0.3 s after the flight phase began (frame 7).
        const int lastLanding = 7 + static_cast<int>(std::ceil((0.3f + 0.05f * static_cast<float>(c.icons - 1)) / kDt - 1e-3f));
        // With one icon the first landing is also the last, in frame 17, and there is nothing left
        // to step through.
        if (lastLanding > 17) {
            // Stops one frame short of the last landing: 17 frames have run already, so three
            // icons need 20 - 17 - 1 = 2 more.
            Step(lastLanding - 17 - 1);
            EXPECT_EQ(fly.BusyIconCount(), 1) << "only the last icon is still flying";
            Step();
        }
        EXPECT_EQ(fly.BusyIconCount(), 0);
        EXPECT_TRUE(BusyIcons().empty());
        EXPECT_EQ(fly.RunningFlights(), 0);
        EXPECT_EQ(refreshes.size(), 1u) << "one refresh per payout";
    }
}

TEST_F(FlyRewardTest, IconsSpreadAroundTheStartThenFlyStraightToTheCounter) {
    const Vec3 start{540, 600, 0};
    targetPoint = UIUtil::CanvasPosition(*cashButton);
    fly.FlyTo(Reward::Cash, 10, start);
    flightIcons = BusyIcons();
    ASSERT_EQ(flightIcons.size(), 10u);
    // No frame has run yet, so all ten icons must still lie on the start point itself.
    for (GameObject* icon : flightIcons) {
        EXPECT_NEAR(UIUtil::CanvasPosition(*icon).x, start.x, 0.01f);
        EXPECT_NEAR(UIUtil::CanvasPosition(*icon).y, start.y, 0.01f);
        EXPECT_EQ(icon->GetComponent<engine::ui::Image>()->sprite, "Common/icon_cash");
    }
    Step(7);  // the spread is over
    // Positions are cut to whole units, so tiny differences do not count as separate places. Some
    // points may still coincide, hence more than five are asked for and not all ten.
    std::set<std::pair<int, int>> places;
    for (GameObject* icon : flightIcons) {
        const Vec3 p = UIUtil::CanvasPosition(*icon);
        EXPECT_LE(std::abs(p.x - start.x), 180.0f + 0.01f);
        EXPECT_LE(std::abs(p.y - start.y), 110.0f + 0.01f);
        places.insert({static_cast<int>(p.x), static_cast<int>(p.y)});
    }
    EXPECT_GT(places.size(), 5u) << "each icon has its own spread point";

    // Mid-flight, the first icon lies on the straight line from its spread point to the counter.
    const Vec3 from = UIUtil::CanvasPosition(*flightIcons[0]);
    const Vec3 last = UIUtil::CanvasPosition(*flightIcons[9]);
    Step(5);  // T = 5/32 s: icon 0 is past half way, icon 9 (leaves at 0.45 s) has not moved
    const Vec3 mid = UIUtil::CanvasPosition(*flightIcons[0]);
    // The share of the 0.3 s flight that is done: 0.15625 / 0.3, about 0.52. Applying it directly
    // to the distance only works because the icons move at constant speed.
    const float s = (5.0f * kDt) / 0.3f;
    EXPECT_NEAR(mid.x, from.x + (targetPoint.x - from.x) * s, 0.05f);
    EXPECT_NEAR(mid.y, from.y + (targetPoint.y - from.y) * s, 0.05f);
    EXPECT_NEAR(UIUtil::CanvasPosition(*flightIcons[9]).x, last.x, 0.01f);
    RunFlightsOut();
}

TEST_F(FlyRewardTest, IconsStartAndLandOnTheCanvasPointsWhereverTheirParentLies) {
    // A parent away from the canvas corner and scaled: its local space is not the canvas's.
    GameObject* parent = Box(canvas, "ShiftedLayer", {300, 500}, {400, 400});
    parent->transform().localScale = {0.5f, 0.5f, 1.0f};
    // Points the service at the shifted parent in place of the layer it had. The counters
    // registered in SetUp stay valid, as the flight to the gold button below shows.
    fly.Init(&parent->transform(), &normalLayer->transform());

    const Vec3 start{700, 1200, 0};
    targetPoint = UIUtil::CanvasPosition(*goldButton);
    fly.FlyTo(Reward::Gold, 2, start);
    flightIcons = BusyIcons();
    ASSERT_EQ(flightIcons.size(), 2u);
    EXPECT_EQ(flightIcons[0]->parent(), parent);
    // Half scale and an offset of (300, 500) mean that a canvas point written straight into the
    // local position would put the icon somewhere else.
    EXPECT_NEAR(UIUtil::CanvasPosition(*flightIcons[0]).x, start.x, 0.01f);
    EXPECT_NEAR(UIUtil::CanvasPosition(*flightIcons[0]).y, start.y, 0.01f);
    RunFlightsOut();
    ASSERT_EQ(refreshes.size(), 1u);
    EXPECT_TRUE(refreshes[0].firstIconAtTarget);
}

// ---- The pool ----

TEST_F(FlyRewardTest, TwoPayoutsInQuickSuccessionUseDisjointIconsAndThePoolIsReused) {
    fly.FlyTo(Reward::Gold, 5000, {300, 500, 0});
    const std::vector<GameObject*> first = BusyIcons();
    // One frame later the first payout is still spreading, so all ten of its icons are busy when
    // the second one asks for four.
    Step();
    fly.FlyTo(Reward::Cash, 4, {700, 500, 0});
    std::vector<GameObject*> all = BusyIcons();
    ASSERT_EQ(first.size(), 10u);
    ASSERT_EQ(all.size(), 14u);
    EXPECT_EQ(fly.PoolSize(), 14u) << "the pool grows to what flies at once";
    // Membership tells the payouts apart. A busy icon taken over by the second payout would show
    // up here as a gold icon with the cash sprite.
    std::set<GameObject*> firstSet(first.begin(), first.end());
    int cashIcons = 0;
    for (GameObject* icon : all) {
        if (firstSet.count(icon)) {
            EXPECT_EQ(icon->GetComponent<engine::ui::Image>()->sprite, "Common/icon_gold");
        } else {
            EXPECT_EQ(icon->GetComponent<engine::ui::Image>()->sprite, "Common/icon_cash");
            ++cashIcons;
        }
    }
    EXPECT_EQ(cashIcons, 4);

    // Both flights land on their own counters and send their own refresh.
    RunFlightsOut();
    ASSERT_EQ(refreshes.size(), 2u);
    // Both flights take 17 frames to their first landing and the cash one began a frame later, so
    // the gold event comes in frame 17 and the cash event in frame 18.
    EXPECT_EQ(refreshes[0].kind, "Gold");
    EXPECT_EQ(refreshes[1].kind, "Cash");
    EXPECT_EQ(refreshes[1].add, 4);

    // Idle icons are taken again rather than made anew.
    fly.FlyTo(Reward::Gold, 12, {300, 500, 0});
    // Twelve gold are capped at ten icons, which fit into the fourteen idle ones, so the pool does
    // not grow.
    EXPECT_EQ(fly.PoolSize(), 14u);
    EXPECT_EQ(fly.BusyIconCount(), 10);
    RunFlightsOut();
}

TEST_F(FlyRewardTest, IconsComeFromTheTemplateUnderTheRewardLayer) {
    fly.FlyTo(Reward::Gold, 2, {300, 500, 0});
    for (GameObject* icon : fly.PoolIcons()) {
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->parent(), rewardLayer);
        EXPECT_EQ(icon->name(), "FlyIcon");
        EXPECT_FALSE(icon->GetComponent<engine::ui::Image>()->raycastTarget) << "an icon must never catch a tap";
    }
    RunFlightsOut();
}

// ---- Targets and kinds ----

TEST_F(FlyRewardTest, KeysFlyToTheNextEmptySlotAndAFullBarGetsNoRefresh) {
    std::vector<engine::Transform*> slots;
    for (int i = 0; i < 3; ++i) slots.push_back(&Box(canvas, "Key" + std::to_string(i), {400.0f + 100.0f * i, 1700})->transform());
    fly.SetKeyTarget(slots);

    // Slots fill from index 0, so with one key held the next belongs in slots[1]. The slot must
    // follow from the count before the payment; the count after it, 2, would point to slots[2].
    Player().Key = 1;
    targetPoint = UIUtil::CanvasPosition(*slots[1]->gameObject());
    GameDataManager::Instance().AddRewardWithAnim(Reward::Key, 1, {540, 800, 0});
    flightIcons = BusyIcons();
    RunFlightsOut();
    ASSERT_EQ(refreshes.size(), 1u);
    EXPECT_EQ(refreshes[0].kind, "Key");
    EXPECT_TRUE(refreshes[0].firstIconAtTarget) << "the second slot, the first empty one";
    EXPECT_EQ(Player().Key, 2);

    refreshes.clear();
    // Three keys fill all three slots. The icon still needs somewhere to fly, but no slot is left
    // to light up, so no event follows.
    Player().Key = 3;
    GameDataManager::Instance().AddRewardWithAnim(Reward::Key, 1, {540, 800, 0});
    EXPECT_EQ(fly.BusyIconCount(), 1) << "the icon still flies";
    RunFlightsOut();
    EXPECT_TRUE(refreshes.empty());
}

TEST_F(FlyRewardTest, AKindWithoutTargetLogsAndFliesNothingButIsStillPaid) {
    engine::LogCapture logs;
    Player().CommonAmazon = 0;
    GameDataManager::Instance().AddRewardWithAnim(Reward::Amazon, 300, {540, 800, 0});
    // The logged text says that the target point does not exist, followed by the name of the kind.
    EXPECT_TRUE(logs.Contains("目标点不存在！Amazon"));
    EXPECT_EQ(fly.PoolSize(), 0u);
    EXPECT_EQ(Player().CommonAmazon, 300);
    // Forty frames are well past the 17 a first landing takes, so a late counter event would have
    // been heard by now.
    Step(40);
    EXPECT_TRUE(refreshes.empty());

    // A destroyed counter is no target either.
    engine::GameObject::DestroyImmediate(cashButton);
    GameDataManager::Instance().AddRewardWithAnim(Reward::Cash, 300, {540, 800, 0});
    EXPECT_TRUE(logs.Contains("目标点不存在！Cash"));
    // The target is looked up before icons are taken, so a payout without one leaves the pool
    // empty.
    EXPECT_EQ(fly.PoolSize(), 0u);
}

TEST_F(FlyRewardTest, TokensFlyToTheirCounterOrTheFixedPointWithoutOne) {
    engine::LogCapture logs;
    // A plain canvas point, not an object, so there is no counter to look up; it serves as long as
    // none is registered for this kind.
    fly.SetGameCardTarget({900, 100, 0});
    targetPoint = {900, 100, 0};
    fly.FlyTo(Reward::GameCard, 2, {540, 800, 0});
    flightIcons = BusyIcons();
    EXPECT_EQ(flightIcons[0]->GetComponent<engine::ui::Image>()->sprite, "Common/icon_token");
    RunFlightsOut();
    ASSERT_EQ(refreshes.size(), 1u);
    EXPECT_EQ(refreshes[0].kind, "GameCard");
    EXPECT_TRUE(refreshes[0].firstIconAtTarget);
    EXPECT_FALSE(logs.Contains("目标点不存在"));

    // A registered token counter wins over the fixed point.
    GameObject* tokens = Box(canvas, "Tokens", {100, 300});
    fly.SetTarget(Reward::GameCard, &tokens->transform());
    targetPoint = UIUtil::CanvasPosition(*tokens);
    refreshes.clear();
    fly.FlyTo(Reward::GameCard, 1, {540, 800, 0});
    // Taken again for the new payout: the old list still names two icons, and only one of them
    // flies now.
    flightIcons = BusyIcons();
    RunFlightsOut();
    ASSERT_EQ(refreshes.size(), 1u);
    EXPECT_TRUE(refreshes[0].firstIconAtTarget);
}

TEST_F(FlyRewardTest, KindsThatDoNotFlyAreAddedWithTheirCounterEventAtOnce) {
    fly.FlyTo(Reward::Gold, 0, {0, 0, 0});
    EXPECT_EQ(fly.PoolSize(), 0u) << "an empty payout flies nothing";
    std::vector<int> fragments;
    EventCenterManager::Register<ChangeFragmentsEvent>(&listener, [&](const ChangeFragmentsEvent&) { fragments.push_back(1); });
    GameDataManager::Instance().AddRewardWithAnim(Reward::SonyTV, 2, {540, 800, 0});
    // One event for the whole payout of two, not one for each piece.
    EXPECT_EQ(fragments.size(), 1u);
    EXPECT_EQ(fly.PoolSize(), 0u);
    EXPECT_EQ(Player().FragmentNums[2], 2);
}

// ---- Plus texts ----

TEST_F(FlyRewardTest, PlusTextRisesFadesAndHidesAndIsReused) {
    const Vec3 at{200, 1700, 0};
    fly.ShowGoldAddText(1234567, at);
    GameObject* text = rewardLayer->Find("AddGoldText");
    ASSERT_NE(text, nullptr);
    auto* label = text->Find("Text")->GetComponent<engine::ui::Text>();
    EXPECT_EQ(label->text, "+1,234,567");
    EXPECT_EQ(label->color, FlyRewardManager::kGoldTextColor);
    EXPECT_TRUE(text->activeSelf());
    EXPECT_NEAR(UIUtil::CanvasPosition(*text).y, at.y - 70.0f, 0.01f) << "starts 70 below";
    auto* group = text->GetComponent<engine::ui::CanvasGroup>();
    ASSERT_NE(group, nullptr);

    Step(16);  // 0.5 s: rising, not fading yet
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_GT(UIUtil::CanvasPosition(*text).y, at.y - 70.0f);
    // Together with the 16 frames before, this makes 80 frames or 2.5 s, a point where the fade
    // has begun but not ended.
    Step(64);  // 2.5 s: fading
    EXPECT_LT(group->alpha, 1.0f);
    EXPECT_GT(group->alpha, 0.0f);

    // Shown again before it ends: the same object starts over.
    fly.ShowGoldAddText(5, at);
    // The second call comes in the middle of the fade, so it has to put the opacity and the text
    // back to their starting state on the same object.
    EXPECT_EQ(rewardLayer->Find("AddGoldText"), text);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(label->text, "+5");
    // Four seconds are 128 frames; the extra one carries the animation past its end, so the final
    // position, opacity and hiding have all been applied.
    Step(4 * 32 + 1);
    EXPECT_FALSE(text->activeSelf());
    EXPECT_NEAR(UIUtil::CanvasPosition(*text).y, at.y, 0.01f);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
}

TEST_F(FlyRewardTest, CashAndGiftCardTextsAreMoneyEachInItsOwnObject) {
    LanguageManager::Instance().Init(LanguageTypeEnum::English);
    fly.ShowCashAddText(12345, {800, 1700, 0});
    fly.ShowAmazonAddText(250, {200, 1700, 0});
    // Looked up after both texts have been shown, so the second call would be caught if it had
    // taken over the first one's object.
    GameObject* cash = rewardLayer->Find("AddCashText");
    GameObject* amazon = rewardLayer->Find("AddAmazonText");
    ASSERT_NE(cash, nullptr);
    ASSERT_NE(amazon, nullptr);
    // The expected text comes from CashShow itself, so this checks the plus sign and the amount
    // passed on, not the money format.
    EXPECT_EQ(cash->Find("Text")->GetComponent<engine::ui::Text>()->text, "+" + ExtendsUtil::CashShow(12345, false));
    EXPECT_EQ(amazon->Find("Text")->GetComponent<engine::ui::Text>()->text, "+" + ExtendsUtil::CashShow(250, false));
}

}  // namespace
