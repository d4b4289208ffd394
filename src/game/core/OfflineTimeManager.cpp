/*
 * Measures time away as the difference between a stored moment and the present local clock, then
 * turns it into tokens. Pausing and quitting both store the moment; only a resume starts the
 * ComeBack routine, which waits for the player record before refilling. The moment is converted to
 * UTC when packed and back to local time when read, so both sides of the subtraction are local
 * wall-clock values. The refill does not move the stored moment, so each call counts from the last
 * pause or quit.
 */
#include "game/core/OfflineTimeManager.h"

#include "game/core/ConstDefine.h"
#include "game/core/GameDataManager.h"
#include "game/core/LocalDataUtil.h"
#include "game/core/StorageKeys.h"

#include "engine/core/Assert.h"
#include "engine/core/LocalClock.h"
#include "engine/core/Log.h"
#include "engine/routine/Routines.h"

#include <algorithm>
#include <charconv>
#include <ctime>

using engine::DateTime;
using engine::LocalClock;

namespace {

// A packed value keeps the ticks in its lower 62 bits and the kind in the top two. The local
// marker is the sign bit, so the stored decimal text of a local moment is a negative number.
constexpr uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;
constexpr uint64_t kKindMask = 0xC000'0000'0000'0000ull;
constexpr uint64_t kKindUtc = 0x4000'0000'0000'0000ull;
constexpr uint64_t kKindLocal = 0x8000'0000'0000'0000ull;
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000LL;  // 1970-01-01 in ticks

// Seconds the local wall clock is ahead of UTC at the local moment `local`.
int64_t UtcOffsetSecondsAtLocal(DateTime local) {
    std::tm parts{};
    parts.tm_year = local.Year() - 1900;
    parts.tm_mon = local.Month() - 1;
    parts.tm_mday = local.Day();
    parts.tm_hour = local.Hour();
    parts.tm_min = local.Minute();
    parts.tm_sec = local.Second();
    // A negative value makes mktime work out for itself whether daylight saving applies on that
    // date.
    parts.tm_isdst = -1;
    const std::time_t utc = std::mktime(&parts);
    if (utc == static_cast<std::time_t>(-1)) return 0;
    // The fraction of a second is dropped first, because mktime only saw whole seconds.
    const int64_t localSeconds = (local.Ticks() - local.Ticks() % DateTime::TicksPerSecond - kUnixEpochTicks) /
                                 DateTime::TicksPerSecond;
    return localSeconds - static_cast<int64_t>(utc);
}

// Seconds the local wall clock is ahead of UTC at the UTC moment `utcTicks`.
int64_t UtcOffsetSecondsAtUtc(int64_t utcTicks) {
    const std::time_t utc = static_cast<std::time_t>((utcTicks - kUnixEpochTicks) / DateTime::TicksPerSecond);
    std::tm local{};
    if (localtime_r(&utc, &local) == nullptr) return 0;
    return local.tm_gmtoff;
}

}  // namespace

int64_t OfflineTimeManager::ToBinary(DateTime local) {
    int64_t utcTicks = local.Ticks() - UtcOffsetSecondsAtLocal(local) * DateTime::TicksPerSecond;
    // Just after year 1 a zone ahead of UTC would give negative ticks, and masking those would
    // produce a moment far in the future.
    if (utcTicks < 0) utcTicks = 0;
    return static_cast<int64_t>((static_cast<uint64_t>(utcTicks) & kTicksMask) | kKindLocal);
}

DateTime OfflineTimeManager::FromBinary(int64_t packed) {
    const uint64_t bits = static_cast<uint64_t>(packed);
    const int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
    const uint64_t kind = bits & kKindMask;
    // Only the local marker calls for a shift; these ticks are returned as they stand.
    if (kind == kKindUtc || kind == 0) return DateTime(ticks);  // no zone to undo
    // Uses the device's present zone rules for that UTC moment, so a value packed in another zone
    // comes out as the wall-clock time here.
    return DateTime(ticks + UtcOffsetSecondsAtUtc(ticks) * DateTime::TicksPerSecond);
}

void OfflineTimeManager::StoreLastTime() {
    LocalDataUtil::SetString(StorageKeys::LastTime, std::to_string(ToBinary(LocalClock::Now())));
}

std::optional<DateTime> OfflineTimeManager::ReadLastTime() {
    if (!LocalDataUtil::HasKey(StorageKeys::LastTime)) return std::nullopt;
    const std::string text = LocalDataUtil::GetString(StorageKeys::LastTime);
    int64_t packed = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), packed);
    // The whole text must be consumed: "123x" parses as 123 but is refused because characters
    // remain.
    if (error != std::errc() || end != text.data() + text.size()) {
        engine::Log::Error("OfflineTimeManager: \"LastTime\" holds \"{}\", no packed date-time; no time away counted",
                           text);
        return std::nullopt;
    }
    return FromBinary(packed);
}

void OfflineTimeManager::OnApplicationPause(bool paused) {
    if (paused) {
        // A pause can arrive before the record is loaded; the stored moment is written regardless.
        if (auto* data = GameDataManager::Instance().Data.get()) data->LastExitTime = LocalClock::Now();
        StoreLastTime();
        return;
    }
    engine::Routines::Start(this, ComeBack());
}

void OfflineTimeManager::OnApplicationQuit() { StoreLastTime(); }

engine::Routine OfflineTimeManager::ComeBack() {
    // A resume may come before LoadData has run, and RefillForTimeAway refuses to work without the
    // record.
    co_await engine::Until([] { return GameDataManager::Instance().Data != nullptr; });
    RefillForTimeAway();
}

void OfflineTimeManager::RefillForTimeAway() {
    auto& manager = GameDataManager::Instance();
    GameData* data = manager.Data.get();
    ENGINE_FAIL_COND_MSG(data == nullptr, "OfflineTimeManager.RefillForTimeAway needs the loaded player record.");
    if (data->CardNum >= ConstDefine::InitToken) return;

    // With no readable moment this stays 0, so nothing is earned.
    double away = 0.0;
    if (auto last = ReadLastTime()) away = LocalClock::Now().SecondsSince(*last);
    // A clock set back gives no time away rather than taking tokens.
    const int64_t wholeSeconds = std::max<int64_t>(0, static_cast<int64_t>(away));
    // Division drops the remainder: 62 seconds earn 12 tokens, and the last 2 seconds are lost.
    const int64_t earned = wholeSeconds / SecondsPerToken;

    // With a limit of 50, a player holding 30 after 100 seconds earns 20, reaches the limit and is
    // topped up by 10 to 40. One holding 45 after 25 seconds also reaches it but is already above
    // 40, so the count stays.
    if (data->CardNum + earned >= ConstDefine::InitToken) {
        // Never below what the player already holds; through AddReward like every other change of
        // a balance, so the counter shows the new count at once.
        if (data->CardNum < TokensAfterLongAway)
            manager.AddReward(Reward::GameCard, TokensAfterLongAway - data->CardNum, true);
        return;
    }
    // Here the earned amount is less than the gap to the limit, so 30 tokens after 62 seconds
    // become 42.
    manager.AddReward(Reward::GameCard, static_cast<int>(earned), true);
}
