/*
 * Builds the wheel's slots from the table rows, draws the winning slot and lists the timed steps
 * that bring the light to it. The functions keep no state of their own: the list from
 * RandomSpinList goes into PickTarget, and the index that returns goes into Walk.
 */
#include "game/features/GiveawaysWheel.h"

#include "game/config/Giveaways_Record.h"
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/rewards/UIUtil.h"
#include "game/ui/ExtendsUtil.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <algorithm>

int GiveawaysWheel::NextOnRing(int slot) {
    const auto at = std::find(kRing.begin(), kRing.end(), slot);
    ENGINE_FAIL_COND_V_MSG(at == kRing.end(), 0, "GiveawaysWheel.NextOnRing takes a slot from 0 to 7.");
    const auto next = std::next(at);
    return next == kRing.end() ? kRing.front() : *next;
}

std::vector<GiveawaysWheel::Step> GiveawaysWheel::Walk(int target) {
    ENGINE_FAIL_COND_V_MSG(target < 0 || target >= kSlots, {}, "GiveawaysWheel.Walk takes a target slot from 0 to 7.");
    std::vector<Step> steps;
    int passes = kPasses;
    float interval = kFastStep;
    int slowSteps = kSlowSteps;
    bool slowing = false;
    // The slot opposite the target, four ring steps before it: target 3 gives slot 4, and the ring
    // goes on 0, 1, 2, 3.
    const int slowStart = kSlots - 1 - target;
    int current = 0;
    // For target 3 the light passes it at steps 3, 11 and 19, starts slowing on slot 4 at step 23
    // and stops at step 27. The counter runs from 4 down to -1 because slowStart itself uses one
    // count.
    while (slowSteps >= 0) {
        // Taken before interval grows, so the step onto slowStart is still fast and the last four
        // wait 0.15, 0.25, 0.35 and 0.45 seconds.
        const float wait = interval;
        current = NextOnRing(current);
        if (current == target) --passes;
        if (passes < 1 && (current == slowStart || slowing)) {
            slowing = true;
            --slowSteps;
            interval += kSlowDown;
        }
        steps.push_back({wait, current});
    }
    return steps;
}

int GiveawaysWheel::SlotAmount(const GameData& data, const Giveaways_Record& row, Reward kind) {
    if (row.FirstRewardNum() <= 0) return row.Num();
    if (!IsFragmentReward(kind)) return row.FirstRewardNum();
    const size_t index = FragmentIndex(kind);
    // An index past the end of the list counts as not yet won.
    const bool won = index < data.GiveawaysFirstGet.size() && data.GiveawaysFirstGet[index];
    return won ? row.Num() : row.FirstRewardNum();
}

bool GiveawaysWheel::CanGet(const Giveaways_Record& row, Reward kind) {
    return row.Limit() <= 0 || GameDataManager::Instance().GetNumByType(kind) < row.Limit();
}

std::vector<SpinItemData> GiveawaysWheel::RandomSpinList(const GameData& data, const std::vector<Giveaways_Record>& rows) {
    std::vector<SpinItemData> slots;
    std::vector<const Giveaways_Record*> free;
    auto add = [&](const Giveaways_Record& row) {
        const auto kind = RewardFromName(row.Name());
        if (!kind) {
            engine::Log::Error("Giveaways: row {} names no reward kind; it is left off the wheel", row.Name());
            return;
        }
        slots.push_back({*kind, SlotAmount(data, row, *kind), row.Weight(), CanGet(row, *kind)});
    };
    for (const Giveaways_Record& row : rows) {
        if (row.Lock()) add(row);
        else free.push_back(&row);
    }
    while (static_cast<int>(slots.size()) < kSlots && !free.empty()) {
        const int pick = engine::Random::Range(0, static_cast<int>(free.size()));
        add(*free[static_cast<size_t>(pick)]);
        // Erased even if add() turned the row down, so no row is drawn twice and the loop ends.
        free.erase(free.begin() + pick);
    }
    if (static_cast<int>(slots.size()) != kSlots)
        engine::Log::Error("Giveaways: the table gives {} slots for a wheel of {}", slots.size(), kSlots);
    // Cut before the shuffle, so with more than eight locked rows the first eight in table order
    // stay.
    slots.resize(std::min<size_t>(slots.size(), kSlots));
    ExtendsUtil::Shuffle(slots);
    for (SpinItemData& slot : slots)
        if (slot.RewardNum <= 0) slot.RewardNum = UIUtil::GetRandomNumByType(std::string(RewardName(slot.RewardType)));
    return slots;
}

int GiveawaysWheel::PickTarget(const std::vector<SpinItemData>& slots) {
    std::vector<int> weights;
    std::vector<size_t> candidates;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i].CanGet) continue;
        weights.push_back(slots[i].Weight);
        // Maps a draw back to its slot: with only slot 0 blocked, draw 0 means slot 1.
        candidates.push_back(i);
    }
    const int drawn = UIUtil::GetIndexByWeight(weights);
    if (drawn < 0) return -1;
    const Reward kind = slots[candidates[static_cast<size_t>(drawn)]].RewardType;
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].RewardType == kind) return static_cast<int>(i);
    return -1;
}
