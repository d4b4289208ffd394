/*
 * Deals one card by choosing a table row and then building its cells. GetScratchResult first
 * advances the counters in the player record, because generateScratchResult reads the play number
 * back from there to look for a BlackBox row. It repeats the draw while the cash cap refuses the
 * prize. Deal copies the chosen row into the result, and getImage fills the cells from the prize
 * symbol and the decoys.
 */
#include "game/scratch/ScratchConfigManager.h"

#include "game/config/Scratch_Record.h"
#include "game/config/TableStore.h"
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/rewards/UIUtil.h"
#include "game/ui/ExtendsUtil.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <set>
#include <string>

namespace {

// The row's kind; none (logged once per name) for a name that is not a RewardType.
std::optional<RewardType> KindOf(const Scratch_Record& row) {
    auto kind = RewardTypeFromName(row.RewardType());
    if (!kind) {
        static std::set<std::string> warned;
        // insert reports true only the first time a name goes in, so a bad row does not fill the
        // log on every draw.
        if (warned.insert(row.RewardType()).second)
            engine::Log::Error("ScratchConfigManager: Scratch row {} has the kind \"{}\", which is no RewardType; "
                               "the row is never dealt",
                               row.Id(), row.RewardType());
    }
    return kind;
}

}  // namespace

ScratchResult ScratchConfigManager::GetScratchResult(int /*cheatIndex*/, bool /*skipFixed*/) {
    GameData* data = GameDataManager::Instance().UserData();
    ENGINE_FAIL_COND_V_MSG(data == nullptr, ScratchResult{}, "A scratch card is dealt before the player record exists.");
    data->ScratchTotalPlayTimes += 1;
    // One card counts once for the scratch task, however often the cash cap makes the deal draw again.
    if (data->TaskIndex == kScratchTaskIndex) data->TaskPro += 1;

    ScratchResult result;
    bool passed = false;
    // The bound is inclusive, so 20 redraws mean up to 21 draws. The play number does not change
    // between them, so a BlackBox cash row refused by the cap comes back each time until the
    // fallback leaves cash kinds out.
    for (int draw = 0; draw <= kMaxCashRedraws && !passed; ++draw) {
        result = generateScratchResult();
        passed = !UIUtil::IsCashType(result.rewardType) ||
                 UIUtil::IsScratchCanGetCash(UIUtil::CalPropertyValue(result.rewardType, result.rewardCount));
    }
    if (!passed) {
        engine::Log::Warn("ScratchConfigManager: the cash cap refused {} cash prizes in a row; dealing another prize",
                          kMaxCashRedraws + 1);
        result = generateScratchResult(false);
    }
    data->ScratchCount += 1;
    return result;
}

ScratchResult ScratchConfigManager::generateScratchResult(bool cashAllowed) const {
    const GameData* data = GameDataManager::Instance().UserData();
    const int playNumber = data ? data->ScratchTotalPlayTimes : 0;
    std::vector<const Scratch_Record*> candidates;
    std::vector<RewardType> kinds;
    std::vector<int> weights;
    for (const Scratch_Record& row : TableStore::GetRecords<Scratch_Record>()) {
        auto kind = KindOf(row);
        if (!kind || *kind == RewardType::GAME_CARD) continue;
        // Both filters come before the BlackBox test, so a forced play number cannot bring back a
        // kind that is left out.
        if (!cashAllowed && UIUtil::IsCashType(*kind)) continue;
        const auto& forced = row.BlackBox();
        // The first matching row in table order wins at once, whatever its weight.
        if (std::find(forced.begin(), forced.end(), playNumber) != forced.end()) return Deal(row, *kind);
        // The three lists grow together, so one index picks the row, its kind and its weight.
        candidates.push_back(&row);
        kinds.push_back(*kind);
        weights.push_back(row.Weight());
    }
    if (candidates.empty()) {
        engine::Log::Error("ScratchConfigManager: no Scratch row can be dealt; the card has no prize");
        // With a count of 0 all nine cells become decoys, and id keeps its 0.
        return {.scratchImages = getImage(RewardType::NONE, 0)};
    }
    const int pick = UIUtil::GetIndexByWeight(weights);
    return Deal(*candidates[pick], kinds[pick]);
}

ScratchResult ScratchConfigManager::Deal(const Scratch_Record& row, RewardType kind) {
    return {.id = row.Id(),
            .rewardType = kind,
            .rewardCount = row.Num(),
            .matchCount = row.Count(),
            .scratchImages = getImage(kind, row.Count())};
}

std::vector<int> ScratchConfigManager::getImage(RewardType kind, int count) {
    if (count < 0 || count > kCells) {
        engine::Log::Error("ScratchConfigManager: {} prize cells asked for; a card has 0 to {}", count, kCells);
        count = std::clamp(count, 0, kCells);
    }
    std::vector<int> cells(count, GetTypeImage(kind));
    if (count == kCells) return cells;
    std::vector<int> decoys;
    for (int d = 0; d < kDecoyKinds; ++d)
        for (int copy = 0; copy < kDecoyCopies; ++copy) decoys.push_back(kFirstDecoy + d);
    // Shuffled before the cut so that the decoy kinds vary. A count of 3 takes 6 of the 12 pooled
    // symbols, and a count of 0 takes 9, so the pool is large enough.
    ExtendsUtil::Shuffle(decoys);
    cells.insert(cells.end(), decoys.begin(), decoys.begin() + (kCells - count));
    ExtendsUtil::Shuffle(cells);
    return cells;
}
