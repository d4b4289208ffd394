// The spins a player earns play by themselves: a new player's first nine follow the script, each
// is paid on the table, no two results come closer than 3 s, a push-all result holds the next spin
// until its reward has ended, and no spin starts while a popup is open (the review prompt after
// the eighth finished spin holds the ninth). A miss offers a spin again for a video.
#include "SlotWorld.h"

#include "game/DebugEvent.h"
#include "game/ads/ADUtil.h"
#include "game/core/EventCenterManager.h"
#include "game/core/events/TableItemNoticeEvent.h"
#include "game/table/Coin.h"

#include <map>
#include <optional>

namespace {

// Every item that registers on the table, by kind and coin type, with the moment it came.
class Arrivals {
public:
    struct Arrival {
        TableItemType kind;
        CoinType coin;
        double time;
    };
    explicit Arrivals(const double& clock) : clock_(clock) {
        EventCenterManager::Register<TableItemNoticeEvent>(this, [this](const TableItemNoticeEvent& e) {
            if (e.IsEmpty || !e.Item) return;
            auto* coin = dynamic_cast<Coin*>(e.Item);
            list.push_back({e.Item->itemType, coin ? coin->coinType : CoinType::None, clock_});
        });
    }
    ~Arrivals() { EventCenterManager::UnRegister<TableItemNoticeEvent>(this); }
    int Count(TableItemType kind, CoinType coin, double from, double to) const {
        int n = 0;
        for (const Arrival& a : list) n += a.kind == kind && (coin == CoinType::None || a.coin == coin) && a.time >= from && a.time < to;
        return n;
    }
    std::vector<Arrival> list;

private:
    const double& clock_;
};

struct Spin {
    double start = -1, paid = -1, rewardEnd = -1;
    std::optional<SlotResultT> result;
    std::array<int, 3> reels{};
    bool pausedAtStart = false;
};

// What each scripted result lays on the table: the rain's coins or the push-all stack's.
struct Pay {
    SlotResultT result;
    CoinType coin;
    int count;
    bool pushAll;
};
constexpr Pay kScript[] = {
    {SlotResultT::R7771, CoinType::Green5, 60, true},    {SlotResultT::Gold160, CoinType::Coin10, 160, true},
    {SlotResultT::R7772, CoinType::Coin10, 60, true},    {SlotResultT::Cash160, CoinType::Green5, 160, true},
    {SlotResultT::Box, CoinType::Coin1, 15, false},      {SlotResultT::Gold10, CoinType::Coin1, 10, false},
    {SlotResultT::Gold10, CoinType::Coin1, 10, false},   {SlotResultT::Gold10, CoinType::Coin1, 10, false},
    {SlotResultT::Gold10, CoinType::Coin1, 10, false},
};
constexpr int kSpins = static_cast<int>(std::size(kScript));
constexpr double kReviewHold = 10.0;  // how long the player leaves the review prompt open
// A stack's coins come down as columns of ten (0.8 high); a coin thrown up lies higher than that.
constexpr float kLandedHeight = 1.0f;

}  // namespace

TEST_F(SlotRun, ANewPlayersNineSpinsFollowTheScriptEachPaidOnTheTable) {
    BootPlaying();
    ASSERT_FALSE(HasFatalFailure());
    double now = 0.0;
    Arrivals arrivals(now);
    std::vector<Spin> spins;
    std::vector<std::string> airborne;  // items still in the air after a stack has landed
    double rateOpened = -1, rateClosed = -1;
    std::vector<double> landingChecks;
    int finished = Data().SlotCount;
    bool wasPlaying = false, wasPushAll = false;

    GiveSpins(kSpins);
    for (int frame = 0; frame < 200 * 60 && (spins.size() < kSpins || spins.back().paid < 0); ++frame) {
        game->Frames(1);
        now += Harness::kFrameSeconds;
        SlotsMachine* machine = Machine();
        if (machine->IsPlaying() && !wasPlaying) spins.push_back({.start = now, .pausedAtStart = UIManager::NeedGamePause()});
        wasPlaying = machine->IsPlaying();
        if (Data().SlotCount != finished && !spins.empty()) {
            finished = Data().SlotCount;
            spins.back().paid = now;
            spins.back().result = machine->LastResult();
            spins.back().reels = Reels();
        }
        if (wasPushAll && !Game()->isplay777 && !spins.empty()) {
            spins.back().rewardEnd = now;
            landingChecks.push_back(now + 2.0);  // the stack came down 1 s before the reward's end
        }
        wasPushAll = Game()->isplay777;
        if (!landingChecks.empty() && now >= landingChecks.front()) {
            landingChecks.erase(landingChecks.begin());
            // Three seconds after a stack came down nothing is higher than its own columns stand.
            for (auto& [id, item] : Items()->dataItems()) {
                const engine::Vec3 p = item->transform().position();
                if (p.y > kLandedHeight)
                    airborne.push_back(std::string(TableItemTypeName(item->itemType)) + " at height " + std::to_string(p.y));
            }
        }
        // The review prompt stays up a while; every other popup the player closes at once.
        if (Open("UI_Rate")) {
            if (rateOpened < 0) rateOpened = now;
            if (now - rateOpened >= kReviewHold) {
                Close("UI_Rate");
                rateClosed = now;
            }
        }
        for (const char* other : {"UI_CashBubble", "UI_NewGetCash", "UI_RunSlotAgain"})
            if (Open(other)) Close(other);
    }

    for (int frame = 0; frame < 2 * 60; ++frame) {  // the last rain falls
        game->Frames(1);
        now += Harness::kFrameSeconds;
    }

    ASSERT_EQ(spins.size(), static_cast<size_t>(kSpins));
    for (int i = 0; i < kSpins; ++i) {
        SCOPED_TRACE(testing::Message() << "spin " << i + 1);
        const Spin& s = spins[static_cast<size_t>(i)];
        const Pay& pay = kScript[i];
        ASSERT_TRUE(s.result.has_value());
        EXPECT_EQ(SlotResultTName(*s.result), SlotResultTName(pay.result));
        const int stop = static_cast<int>(std::lround(SlotsMachine::GetOffset(pay.result) * SlotsItem::kPositions));
        EXPECT_EQ(s.reels, (std::array<int, 3>{stop, stop, stop})) << "all three reels on the result";
        EXPECT_FALSE(s.pausedAtStart) << "a spin started under a popup";
        const double until = i + 1 < kSpins ? spins[static_cast<size_t>(i) + 1].paid : now;
        EXPECT_EQ(arrivals.Count(TableItemType::Coin, pay.coin, s.paid, until), pay.count) << "paid on the table";
        if (pay.result == SlotResultT::Box) EXPECT_EQ(arrivals.Count(TableItemType::Chip, CoinType::None, s.paid, until), 4);
        if (i == 0) continue;
        const Spin& before = spins[static_cast<size_t>(i) - 1];
        EXPECT_GE(s.paid - before.paid, 3.0) << "results 3 s apart at least";
        EXPECT_GE(s.start - before.paid, 3.0 - 1e-9) << "the next spin waits 3 s after a result";
        if (kScript[i - 1].pushAll) {
            ASSERT_GT(before.rewardEnd, 0.0);
            EXPECT_GE(s.start, before.rewardEnd) << "a push-all reward holds the next spin to its end";
        }
    }
    EXPECT_TRUE(airborne.empty()) << airborne.size() << " items in the air, first: " << (airborne.empty() ? "" : airborne.front());

    // The eighth finished spin's rain asked for the review as it began; the ninth waited for it.
    ASSERT_GT(rateOpened, 0.0) << "no review prompt";
    EXPECT_NEAR(rateOpened, spins[7].paid, 2 * Harness::kFrameSeconds);
    EXPECT_GE(spins[8].start, rateClosed);
}

TEST_F(SlotRun, ARainsCoinsAppearInTheDumpsTable) {
    BootPlaying();
    ASSERT_FALSE(HasFatalFailure());
    Data().SlotCount = 5;  // past the sweeps and stacks: the script's Gold10
    GiveSpins(1);
    auto goldCoins = [&] {
        const nlohmann::json dump = game->Dump();
        int n = 0;
        for (const auto& item : dump["table"]) n += item["kind"] == "Coin" && item["coinType"] == static_cast<int>(CoinType::Coin1);
        return n;
    };
    const int before = goldCoins();
    ASSERT_GE(RunUntil([&] { return !Machine()->IsPlaying() && Data().SlotCount == 6; }, 4.0), 0.0);
    game->Advance(1.2);  // ten coins, one every 0.1 s
    EXPECT_EQ(goldCoins(), before + 10);
    EXPECT_EQ(game->Dump()["slot"]["lastResult"], "Gold10");
}

// A miss: the reels stop apart and the spin-again offer opens. A watched video gives a spin that
// plays by itself; an ad closed early gives nothing and leaves the offer up; closing the offer
// asks for an interstitial and gives nothing.
TEST_F(SlotRun, AMissOffersASpinAgainForAVideo) {
    struct Case {
        const char* name;
        const char* answer;
        const char* press;
        bool spinAgain;
        bool stillOpen;
    } cases[] = {
        {"video watched", "watched", "UI_RunSlotAgain/Main/Btn", true, false},
        {"video closed early", "closed", "UI_RunSlotAgain/Main/Btn", false, true},
        {"offer closed", "watched", "UI_RunSlotAgain/Main/Close", false, false},
    };
    BootPlaying();
    ASSERT_FALSE(HasFatalFailure());
    DebugEvent buttons;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Close("UI_RunSlotAgain");
        Game()->NextSlotTime = engine::LocalClock::Now();
        buttons.slotScratch();  // the test button that forces a miss
        GiveSpins(1);
        ASSERT_GE(RunUntil([&] { return Open("UI_RunSlotAgain"); }, 5.0), 0.0);
        EXPECT_EQ(Machine()->LastResult(), SlotResultT::Empty);
        const auto reels = Reels();
        EXPECT_FALSE(reels[0] == reels[1] && reels[1] == reels[2]) << "a miss never lines up three";
        EXPECT_EQ(Data().SlotNumber, 0);
        const int finished = Data().SlotCount;

        ASSERT_TRUE(game->AdAnswer(c.answer));
        ASSERT_TRUE(Press(c.press)) << game->Error();
        game->Advance(12.0);  // the ad's load and its five seconds, then a spin's 2.2 s
        EXPECT_EQ(Open("UI_RunSlotAgain"), c.stillOpen);
        EXPECT_EQ(Data().SlotCount - finished, c.spinAgain ? 1 : 0) << "spins played since the miss";
        const auto& requests = ADUtil::Requests();
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests.back().kind, std::string(c.spinAgain || c.stillOpen ? "RV" : "IV"));
        EXPECT_EQ(requests.back().des, std::string("UI_RunSlotAgain ") + requests.back().kind);
        EXPECT_EQ(requests.back().sys, "game");
    }
}
