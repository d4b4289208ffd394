#pragma once
// The slot machine on the table: three reels that turn one after another and stop together on
// the result's position (or, for a miss, on positions that are not all the same). One spin at a
// time: a start while the reels turn is ignored. Starting takes one waiting spin; when the third
// reel stops the spin counts as finished, the lamp row goes out and the result is handed on. The
// reels keep their stops across restarts.
//
// Lives on the table controller's slotsMachine ("Table/SlotMachine"), with the reels
// "Reels/Reel1".."Reel3" under it.
#include "game/slot/SlotResultT.h"

#include "engine/scene/Component.h"

#include <array>
#include <functional>
#include <optional>

class SlotsItem;

class SlotsMachine : public engine::Component {
    ENGINE_COMPONENT(SlotsMachine)
public:
    static constexpr float kSecondReelDelay = 0.1f;
    static constexpr float kThirdReelDelay = 0.2f;

    SlotsItem* firstItem = nullptr;
    SlotsItem* secondItem = nullptr;
    SlotsItem* thirdItem = nullptr;
    bool isPlaying = false;

    SlotsMachine() = default;
    SlotsMachine(const SlotsMachine& other) : Component(other) {}

    // The machine the table controller refers to (its slotsMachine), or null.
    static SlotsMachine* OnTable();

    // Spins once and hands the result to `callback` when the reels have stopped.
    void StartSlot(std::function<void(SlotResultT)> callback);
    bool IsPlaying() const { return isPlaying; }
    // The reels' stop offset (position / 17) for a winning result.
    static float GetOffset(SlotResultT result);
    // The three stop positions (0..16) of a spin with this result; a miss draws them so that the
    // third differs when the first two match.
    static std::array<int, 3> StopPositions(SlotResultT result);

    // The result of the last spin that turned (none before the first), for the driver's dump.
    std::optional<SlotResultT> LastResult() const { return mLastResult; }

    void Awake() override;
    void Start() override;

private:
    // The reels stand where they last stopped ("SlotReels"); a table that never spun, or whose
    // stored stops do not read, shows a seeded miss.
    void RestReels();
    std::optional<SlotResultT> mLastResult;
};
