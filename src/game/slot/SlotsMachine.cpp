/*
 * Runs a spin from start to payout. StartSlot takes the spin, asks SlotsConfigManager for the
 * result, turns that into three stop positions and sends each reel off with its own delay. The
 * result is therefore fixed before the reels move, and they only display it. The third reel's
 * completion stores the stops, counts the spin, clears isPlaying and runs the callback. On the
 * next start RestReels reads the stored stops back, or draws a miss if there are none to use.
 */
#include "game/slot/SlotsMachine.h"

#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/core/LocalDataUtil.h"
#include "game/core/Reward.h"
#include "game/slot/SlotsConfigManager.h"
#include "game/slot/SlotsItem.h"
#include "game/table/GameManager.h"
#include "game/table/TuibiJI.h"
#include "game/ui/AudioManager.h"
#include "game/ui/AudioModel.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

// Strip position of each winning result: Cash160 shares the red 777 with R7771, Gold160 the gold
// 777 with R7772.
int StopPosition(SlotResultT result) {
    switch (result) {
    case SlotResultT::Gold10: return 5;
    case SlotResultT::Gold20: return 12;
    case SlotResultT::Gold50: return 13;
    case SlotResultT::Gold160: return 2;
    case SlotResultT::Cash10: return 3;
    case SlotResultT::Cash20: return 11;
    case SlotResultT::Cash160: return 0;
    case SlotResultT::Box: return 1;
    case SlotResultT::VipCard: return 9;
    case SlotResultT::R7771: return 0;
    // R7772 comes here and shares position 2 with Gold160. Empty would land here as well, so
    // StopPositions handles a miss before it asks.
    default: return 2;
    }
}

// Three stops that never line up: the third leaves out the first two's position when they match.
// `draw(n)` picks uniformly from 0..n-1.
template <class Draw> std::array<int, 3> MissPositions(Draw draw) {
    // The list holds the positions still allowed, so after an erase an index is no longer the
    // position itself. With both first draws at 4, sixteen entries remain and a third draw of 4
    // gives position 5. When the first two differ, the third is free and may match one of them.
    std::vector<int> positions;
    for (int p = 0; p < SlotsItem::kPositions; ++p) positions.push_back(p);
    const int first = positions[static_cast<size_t>(draw(static_cast<int>(positions.size())))];
    const int second = positions[static_cast<size_t>(draw(static_cast<int>(positions.size())))];
    if (first == second) std::erase(positions, first);
    const int third = positions[static_cast<size_t>(draw(static_cast<int>(positions.size())))];
    return {first, second, third};
}

std::string StopsText(const std::array<int, 3>& stops) {
    return std::to_string(stops[0]) + "," + std::to_string(stops[1]) + "," + std::to_string(stops[2]);
}

// "p,p,p" with each p in 0..16, or nothing.
std::optional<std::array<int, 3>> ReadStops(const std::string& text) {
    // Strict, so that RestAt only gets positions it accepts: "5,12,3" reads, while "5,12" (no
    // second comma), "5,12,17" (out of range) and "5,12,3," (text left over) give nothing. An
    // empty string fails at the first number.
    std::array<int, 3> stops{};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (size_t i = 0; i < stops.size(); ++i) {
        if (i > 0) {
            if (at == end || *at != ',') return std::nullopt;
            ++at;
        }
        auto [next, error] = std::from_chars(at, end, stops[i]);
        if (error != std::errc{} || stops[i] < 0 || stops[i] >= SlotsItem::kPositions) return std::nullopt;
        at = next;
    }
    if (at != end) return std::nullopt;
    return stops;
}

}  // namespace

// Looked up again on each call, so no pointer to the machine is kept here; callers must handle
// null.
SlotsMachine* SlotsMachine::OnTable() {
    GameManager* game = GameManager::Existing();
    if (game == nullptr || !game->slotsMachine) return nullptr;
    return game->slotsMachine->GetComponent<SlotsMachine>();
}

void SlotsMachine::Awake() {
    auto reel = [this](const char* path) -> SlotsItem* {
        // A missing reel is logged and stays null, which RestReels and StartSlot both allow for. A
        // reel object without a SlotsItem gets one here.
        engine::GameObject* object = gameObject()->Find(path);
        if (object == nullptr) {
            engine::Log::Error("SlotsMachine: no reel at {}/{}", gameObject()->name(), path);
            return nullptr;
        }
        auto* item = object->GetComponent<SlotsItem>();
        return item ? item : object->AddComponent<SlotsItem>();
    };
    firstItem = reel("Reels/Reel1");
    secondItem = reel("Reels/Reel2");
    thirdItem = reel("Reels/Reel3");
}

// For example, Gold10 stops at position 5, so its offset is 5 / 17, about 0.294.
float SlotsMachine::GetOffset(SlotResultT result) {
    return static_cast<float>(StopPosition(result)) / static_cast<float>(SlotsItem::kPositions);
}

std::array<int, 3> SlotsMachine::StopPositions(SlotResultT result) {
    if (result != SlotResultT::Empty) {
        const int p = StopPosition(result);
        return {p, p, p};
    }
    return MissPositions([](int n) { return engine::Random::Range(0, n); });
}

// Not done in Awake, because RestAt has no effect until the reel's own Awake has found its
// material.
void SlotsMachine::Start() { RestReels(); }

void SlotsMachine::RestReels() {
    const std::string stored = LocalDataUtil::GetString(StorageKeys::SlotReels);
    std::optional<std::array<int, 3>> stops = ReadStops(stored);
    if (!stops) {
        // An empty string only means that nothing is stored yet, so it is not worth a warning.
        if (!stored.empty()) engine::Log::Warn("SlotsMachine: stored reel stops \"{}\" do not read; the reels rest anywhere", stored);
        // Its own generator from the run's seed: a fresh table's picture varies with the seed and
        // takes no draw away from the game's random source.
        std::mt19937_64 rest(engine::Random::Seed() ^ 0x5107'5107ULL);
        stops = MissPositions([&rest](int n) { return static_cast<int>(rest() % static_cast<uint64_t>(n)); });
    }
    SlotsItem* reels[] = {firstItem, secondItem, thirdItem};
    for (size_t i = 0; i < 3; ++i)
        if (reels[i] != nullptr) reels[i]->RestAt((*stops)[i]);
}

void SlotsMachine::StartSlot(std::function<void(SlotResultT)> callback) {
    // The second caller's callback is dropped, not queued.
    if (isPlaying) return;
    // Turning before the spin is taken: taking it announces the spins left, and a loop that this
    // starts may reach StartSlot at once.
    isPlaying = true;
    GameDataManager::Instance().AddReward(Reward::SlotNum, -1, true);
    // Drawn before SlotCount goes up, so the script sees only the spins finished before this one.
    const SlotResultT result = SlotsConfigManager::Instance().GetSlotResult();
    mLastResult = result;
    AudioManager::Instance().PlaySound(AudioModel::Jackpot);

    // Drawn once and used both for the reels and for the stored text; a second call could give a
    // miss other stops than those shown.
    const std::array<int, 3> stops = StopPositions(result);
    auto offset = [&](int reel) { return static_cast<float>(stops[static_cast<size_t>(reel)]) / SlotsItem::kPositions; };
    // Runs after StartSlot has returned, so it holds copies of the result and the stops; the
    // offset lambda above refers to locals and must not outlive this call.
    auto done = [this, result, stops, callback = std::move(callback)] {
        LocalDataUtil::SetString(StorageKeys::SlotReels, StopsText(stops));
        if (GameData* data = GameDataManager::UserData()) data->SlotCount += 1;
        // Cleared after the count goes up and before the callback runs, so a callback that starts
        // the next spin is not ignored and gets the next script entry.
        isPlaying = false;
        if (callback) callback(result);
        if (auto* lamps = TuibiJI::Instance()) lamps->Reset();
    };
    SlotsItem* reels[] = {firstItem, secondItem, thirdItem};
    const float delays[] = {0.0f, kSecondReelDelay, kThirdReelDelay};
    for (int i = 0; i < 3; ++i) {
        // Only the third reel carries the completion, as it stops last: the reels end 2.0, 2.1 and
        // 2.2 seconds after the start.
        std::function<void()> then = i == 2 ? std::function<void()>(done) : nullptr;
        if (reels[i] != nullptr) {
            reels[i]->PlayScroll(offset(i), std::move(then), delays[i]);
        } else if (then) {
            // A machine without its third reel still finishes its spin on time.
            engine::Tweens::DelayedCall(delays[i] + SlotsItem::NORMAL_DURATION, std::move(then));
        }
    }
}
