// The six spin lamps over the collector: a full row earns a spin once its last lamp has lit, a
// second pass over all six lit lamps earns another, and the row comes back lit after a restart.
#include "machinery_world.h"

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/EventCenterManager.h"
#include "game/core/events/RunSlotEvent.h"
#include "game/slot/SlotsMachine.h"

#include <algorithm>

namespace {

GameData& Player() { return *MainController::UserData(); }
int LitLamps() { return static_cast<int>(std::count(Player().SlotState.begin(), Player().SlotState.end(), true)); }
// Spins earned: those waiting and those the slot machine has taken (turning or finished).
int Spins() {
    const SlotsMachine* machine = SlotsMachine::OnTable();
    return Player().SlotNumber + Player().SlotCount + (machine && machine->IsPlaying() ? 1 : 0);
}
// Waits out the lamps' switch (0.5 s).
constexpr double kSwitch = TuibiJI::kSwitchSeconds + 0.05;

}  // namespace

TEST_F(MachineryRun, SixDifferentLampsGiveOneSpinOnceTheLastHasLit) {
    BootStill();
    TuibiJI* lamps = TuibiJI::Instance();
    const int spins = Spins();
    const int order[] = {3, 0, 5, 1, 4, 2};
    for (int k = 0; k < 6; ++k) {
        lamps->CheckDownPos(lamps->LampX(order[k]) + 0.2f);
        // A second hit while the row is not full changes nothing, lit or still switching.
        lamps->CheckDownPos(lamps->LampX(order[k]) - 0.2f);
        if (k < 5) game->Advance(kSwitch);
        EXPECT_EQ(Spins(), spins) << "after lamp " << k + 1;
    }
    EXPECT_EQ(LitLamps(), 5) << "the last lamp is still switching";
    game->Advance(kSwitch);
    EXPECT_EQ(LitLamps(), 6);
    EXPECT_EQ(Spins(), spins + 1);

    // The second pass: every lit lamp hit once more (repeats do not count) gives one more spin.
    for (int i = 0; i < 6; ++i) {
        lamps->CheckDownPos(lamps->LampX(i));
        lamps->CheckDownPos(lamps->LampX(i));
        EXPECT_EQ(Spins(), spins + 1 + (i == 5 ? 1 : 0)) << "second-pass hit " << i;
    }
    // Then nothing more until the lamps go out.
    for (int i = 0; i < 6; ++i) lamps->CheckDownPos(lamps->LampX(i));
    game->Advance(1.0);
    EXPECT_EQ(Spins(), spins + 2);

    lamps->Reset();
    game->Advance(kSwitch);
    EXPECT_EQ(LitLamps(), 0);
    EXPECT_EQ(Spins(), spins + 2);
}

TEST_F(MachineryRun, HitsOnAnyLampCountOnceTheLastLampHasStartedToLight) {
    BootStill();
    TuibiJI* lamps = TuibiJI::Instance();
    for (int i = 0; i < 5; ++i) lamps->CheckDownPos(lamps->LampX(i));
    game->Advance(kSwitch);
    const int spins = Spins();
    lamps->CheckDownPos(lamps->LampX(5));  // starts to light: the second pass begins at once
    for (int i = 0; i < 6; ++i) lamps->CheckDownPos(lamps->LampX(i));
    EXPECT_EQ(Spins(), spins + 1) << "the second pass counts before the last switch ends";
    game->Advance(kSwitch);
    EXPECT_EQ(Spins(), spins + 2) << "and the full row its own spin";
}

TEST_F(MachineryRun, ACoinFallingIntoTheCollectorLightsTheLampUnderIt) {
    BootStill();
    TuibiJI* lamps = TuibiJI::Instance();
    const int collected = Data().TotalDroyCount;
    PlaceCoin(CoinType::Coin1, OverCollector(lamps->LampX(4) + 0.1f));
    ASSERT_GE(RunUntil([&] { return Data().TotalDroyCount > collected; }, 3.0), 0.0);
    game->Advance(kSwitch);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Data().SlotState[i], i == 4) << "lamp " << i;
}

TEST_F(MachineryRun, ARowLeftFullGivesOneMoreSpinAtTheNextStart) {
    BootStill();
    std::fill(Data().SlotState.begin(), Data().SlotState.end(), true);
    Data().SlotNumber = 0;
    ASSERT_TRUE(Restart());
    EXPECT_EQ(Spins(), 1);
    EXPECT_EQ(LitLamps(), 6);
    // After a restart the second-pass marks are all set: no extra spins from hits.
    TuibiJI* lamps = TuibiJI::Instance();
    for (int i = 0; i < 6; ++i) lamps->CheckDownPos(lamps->LampX(i));
    EXPECT_EQ(Spins(), 1);
}

TEST_F(MachineryRun, DuringVirurOruzTheRowHidesAndTheCollectorCountsNoHit) {
    BootStill();
    TuibiJI* lamps = TuibiJI::Instance();
    lamps->ShowSlot(false);
    Data().IsCrazyTimeState = true;
    for (auto* lamp : lamps->sSlotItems) EXPECT_FALSE(lamp->gameObject()->activeSelf());
    const int collected = Data().TotalDroyCount;
    PlaceCoin(CoinType::Coin1, OverCollector(lamps->LampX(1)));
    ASSERT_GE(RunUntil([&] { return Data().TotalDroyCount > collected; }, 3.0), 0.0);
    game->Advance(kSwitch);
    EXPECT_EQ(LitLamps(), 0);
    lamps->ShowSlot(true);
    for (auto* lamp : lamps->sSlotItems) EXPECT_TRUE(lamp->gameObject()->activeSelf());
}

TEST(LampLook, LitAndOutOffsetsAndTheRowCameraFieldOfView) {
    for (int i : {0, 2, 5}) {
        EXPECT_FLOAT_EQ(TuibiJI::LampOffset(i, true), -0.345f);
        EXPECT_FLOAT_EQ(TuibiJI::LampOffset(i, false), 0.0f);
    }
    for (int i : {1, 3, 4}) {
        EXPECT_FLOAT_EQ(TuibiJI::LampOffset(i, true), 0.0f);
        EXPECT_FLOAT_EQ(TuibiJI::LampOffset(i, false), 0.345f);
    }
    EXPECT_NEAR(TuibiJI::FieldOfViewFor(9.0f / 21.0f), 71.25f, 0.1f);  // 21:9 phone
    EXPECT_NEAR(TuibiJI::FieldOfViewFor(0.75f), 86.67f, 0.01f);       // 4:3 tablet
    EXPECT_NEAR(TuibiJI::FieldOfViewFor(0.5625f), 65.0f, 1e-4f);
}

// The spin loop belongs to the slot machine, a layer above the table: the table asks for it on
// every change while spins wait and when it starts with spins waiting.
TEST_F(MachineryRun, WaitingSpinsAskForTheSpinLoop) {
    BootStill();
    int asked = 0;
    EventCenterManager::Register<RunSlotEvent>(this, [&](const RunSlotEvent&) { ++asked; });
    GameDataManager::Instance().AddReward(Reward::SlotNum, -Player().SlotNumber, true);
    EXPECT_EQ(asked, 0) << "no spin waits";
    GameDataManager::Instance().AddReward(Reward::SlotNum, 1, true);
    EXPECT_EQ(asked, 1);
    GameDataManager::Instance().AddReward(Reward::SlotNum, 1, true);
    EXPECT_EQ(asked, 2) << "each change with spins waiting starts a loop";
    EventCenterManager::UnRegister<RunSlotEvent>(this);

    // The next boot's table starts with the two spins waiting and asks at once: the slot machine
    // takes one within the first frames of play.
    const int earned = Spins();
    ASSERT_TRUE(Restart());
    EXPECT_EQ(Spins(), earned);
    EXPECT_EQ(Player().SlotNumber, 1) << "one spin taken by the loop the table asked for at its start";
}
