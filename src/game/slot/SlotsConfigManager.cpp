/*
 * GetSlotResult asks three sources in turn: the queue of test buttons, the script indexed by the
 * record's SlotCount, then a weighted draw. The helpers are static and take what they need as
 * arguments, apart from VipCapReached, which reads the live game state. Nothing here advances
 * SlotCount; SlotsMachine does that when a spin finishes, so asking twice during the script gives
 * the same entry.
 */
#include "game/slot/SlotsConfigManager.h"

#include "game/core/ConstDefine.h"
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/table/CollectOtherEffectMgr.h"
#include "game/table/GameManager.h"
#include "game/table/TableItemManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <array>

namespace {

// Indexed by the number of finished spins, so SlotCount 0 gives R7771 and SlotCount 4 gives Box.
constexpr std::array<SlotResultT, SlotsConfigManager::kScriptedSpins> kScript = {
    SlotResultT::R7771,  SlotResultT::Gold160, SlotResultT::R7772,  SlotResultT::Cash160, SlotResultT::Box,
    SlotResultT::Gold10, SlotResultT::Gold10,  SlotResultT::Gold10, SlotResultT::Gold10};

// The test buttons name the results of an older pay table; each forces the nearest result of
// this one (a gold rain for gold coins, a cash rain or stack for cash, the box for big-cash
// chips and prizes, the sweeps for the 777 buttons, a miss for the scratch and ticket buttons).
struct TestButton {
    int index;
    SlotResultT result;
};
constexpr TestButton kTestButtons[] = {
    {0, SlotResultT::Gold10},   {1, SlotResultT::Gold20},  {2, SlotResultT::Gold50},  {3, SlotResultT::Gold160},
    {4, SlotResultT::R7772},    {5, SlotResultT::Cash10},  {6, SlotResultT::Cash20},  {7, SlotResultT::Cash160},
    {8, SlotResultT::Box},      {9, SlotResultT::Cash160}, {10, SlotResultT::VipCard}, {11, SlotResultT::Box},
    {12, SlotResultT::Box},     {13, SlotResultT::Box},    {14, SlotResultT::Box},    {15, SlotResultT::Box},
    {16, SlotResultT::Gold50},  {20, SlotResultT::R7771},  {21, SlotResultT::R7772},  {22, SlotResultT::Empty},
    {23, SlotResultT::Empty},
};

}  // namespace

std::optional<SlotResultT> SlotsConfigManager::ScriptedResult(int slotCount) {
    if (slotCount < 0 || slotCount >= kScriptedSpins) return std::nullopt;
    return kScript[static_cast<size_t>(slotCount)];
}

// Each limit is the last r of its band: 0..4 VIP card, 5..64 Gold20, 65..84 Gold50, 85..94 Cash10,
// 95..99 Cash20, 100..199 Gold10, 200..299 a miss. At the cap the VIP band joins Gold20, which
// then wins on 65 of 300 draws instead of 60.
SlotResultT SlotsConfigManager::DrawnResult(int r, bool vipCapReached) {
    if (r <= 4) return vipCapReached ? SlotResultT::Gold20 : SlotResultT::VipCard;
    if (r <= 64) return SlotResultT::Gold20;
    if (r <= 84) return SlotResultT::Gold50;
    if (r <= 94) return SlotResultT::Cash10;
    if (r <= 99) return SlotResultT::Cash20;
    if (r <= 199) return SlotResultT::Gold10;
    return SlotResultT::Empty;
}

std::optional<SlotResultT> SlotsConfigManager::TestButtonResult(int index) {
    for (const TestButton& button : kTestButtons)
        if (button.index == index) return button.result;
    return std::nullopt;
}

bool SlotsConfigManager::VipCapReached() {
    GameData* data = GameDataManager::UserData();
    int held = data ? data->Gem : 0;
    // Cards not yet collected count too; otherwise a draw could add a card that passes the maximum
    // once they all arrive.
    if (auto* items = TableItemManager::Existing()) held += items->VipCardNum();
    if (auto* flights = CollectOtherEffectMgr::Instance()) held += flights->GetVipCardNum();
    return held >= ConstDefine::MaxBadge;
}

SlotResultT SlotsConfigManager::GetSlotResult() {
    if (GameManager* game = GameManager::Existing(); game && !game->slotQueue.empty()) {
        const int index = game->slotQueue.front();
        // Taken off before the lookup, so an index without a result is used up and cannot block
        // the queue. A forced spin still raises SlotCount when it finishes and so uses up a script
        // entry.
        game->slotQueue.pop_front();
        if (auto forced = TestButtonResult(index)) return *forced;
        if (index != -1) engine::Log::Warn("SlotsConfigManager: test button {} forces no result; drawn instead", index);
    }
    GameData* data = GameDataManager::UserData();
    // Without a record the count is 0, which gives the script's first result.
    if (auto scripted = ScriptedResult(data ? data->SlotCount : 0)) return *scripted;
    return DrawnResult(engine::Random::Range(0, kDrawRange), VipCapReached());
}
