#pragma once
// A local wall-clock moment without time zone, in ticks of 100 ns since 0001-01-01 00:00:00,
// as the game's rules count them. Whole-second arithmetic and calendar parts are exact.
// Moments stay within the calendar (0001-01-01 to 9999-12-31 23:59:59.9999999): an addition
// that would leave it stops at its edge, so a stored moment always has a four-digit year.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DateTime {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr DateTime() = default;
    constexpr explicit DateTime(int64_t ticks) : ticks_(ticks) {}
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int millisecond = 0);
    // Seconds since 1970-01-01 00:00:00 of the same (local) wall clock.
    static DateTime FromUnixSeconds(double seconds);
    double ToUnixSeconds() const;

    static constexpr DateTime MinValue() { return DateTime(0); }
    static constexpr DateTime MaxValue() { return DateTime(3'155'378'975'999'999'999LL); }

    constexpr int64_t Ticks() const { return ticks_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((ticks_ / TicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((ticks_ / TicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((ticks_ / TicksPerSecond) % 60); }
    int Millisecond() const { return static_cast<int>((ticks_ / TicksPerMillisecond) % 1000); }
    int DayOfWeek() const;  // 0 = Sunday
    DateTime Date() const { return DateTime(ticks_ - ticks_ % TicksPerDay); }

    DateTime AddTicks(int64_t t) const;
    // A NaN adds nothing; an infinite or huge amount stops at the calendar's edge.
    DateTime AddMilliseconds(double ms) const;
    DateTime AddSeconds(double s) const;
    DateTime AddMinutes(double m) const { return AddSeconds(m * 60.0); }
    DateTime AddHours(double h) const { return AddSeconds(h * 3600.0); }
    DateTime AddDays(double d) const { return AddSeconds(d * 86400.0); }

    // this - other, in seconds (fractional).
    double SecondsSince(DateTime other) const { return static_cast<double>(ticks_ - other.ticks_) / TicksPerSecond; }

    auto operator<=>(const DateTime&) const = default;

    // Patterns use yyyy MM dd HH mm ss fff; anything else is copied as it is.
    std::string Format(std::string_view pattern) const;
    // Parses exactly the given pattern; nullopt on any mismatch or an impossible date.
    static std::optional<DateTime> Parse(std::string_view text, std::string_view pattern);

    // The game's storage form: "MM/dd/yyyy HH:mm:ss".
    static constexpr std::string_view StoredPattern = "MM/dd/yyyy HH:mm:ss";
    std::string ToStored() const { return Format(StoredPattern); }
    static std::optional<DateTime> FromStored(std::string_view text) { return Parse(text, StoredPattern); }

private:
    int64_t ticks_ = 0;
};

}  // namespace engine
