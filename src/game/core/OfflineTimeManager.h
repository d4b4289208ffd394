#pragma once
// Notes when the app leaves (to the background, or quits) and, when it comes back from the
// background, gives the tokens regenerated in the time away: one per 5 s, while below 50.
// The moment is stored under "LastTime" as a packed date-time in decimal digits: the ticks of
// the moment in UTC with the local-time marker in the top bits, the binary form our stored data
// has always used, so it survives a change of time zone.
#include "engine/core/DateTime.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <optional>
#include <string>

class OfflineTimeManager : public engine::Component {
    ENGINE_COMPONENT(OfflineTimeManager)

public:
    static constexpr int SecondsPerToken = 5;
    // Coming back with enough time away to reach the limit gives this many tokens.
    static constexpr int TokensAfterLongAway = 40;

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // The packed form of a local moment, and back. A value without the local marker is read as
    // a plain wall-clock value.
    static int64_t ToBinary(engine::DateTime local);
    static engine::DateTime FromBinary(int64_t packed);
    // "LastTime" = now.
    static void StoreLastTime();
    // The stored "LastTime"; none when absent or unreadable (logged).
    static std::optional<engine::DateTime> ReadLastTime();
    // The refill for the time since "LastTime"; the player record must be loaded.
    static void RefillForTimeAway();

private:
    engine::Routine ComeBack();
};
