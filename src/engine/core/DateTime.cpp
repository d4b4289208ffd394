/*
 * Turns tick counts into calendar parts and back, adds to them within the calendar's limits, and
 * writes or reads them as text. A moment holds nothing but its ticks, so the parts are worked out
 * anew on each call from the whole days, by CivilFromDays, which undoes DaysFromCivil. Fractional
 * additions run through AddScaled and whole ticks through AddTicks; both end in Clamped or at an
 * edge. FromParts checks nothing, so Parse tests its fields before calling it.
 */
#include "engine/core/DateTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {

// Days from 0001-01-01 to y-m-d in the proleptic Gregorian calendar (H. Hinnant's civil algorithms).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so a leap day comes last and shifts no later month; January
    // and February belong to the year before.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are moved down first: year -1 gives (-1 -
    // 399) / 400 = -1, not 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // The 153/5 slope reproduces the month lengths from March on: 1 March gives 0 and 1 April
    // gives 155 / 5 = 31.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The 719468 days run from 0000-03-01, where era 0 starts, to 1970-01-01. For 0001-01-01 the
    // year becomes 0 and doe 306, so the function returns 306 - 719468 + 719162 = 0.
    const int64_t daysFrom1970 = era * 146097 + static_cast<int64_t>(doe) - 719468;
    return daysFrom1970 + 719162;  // 0001-01-01 is 719162 days before 1970-01-01
}

// Day 0 traced back: z = 306, yoe = 0, doy = 306, mp = 10, which gives day 1, month 1, and the
// year goes from 0 to 1.
void CivilFromDays(int64_t days, int& year, int& month, int& day) {
    int64_t z = days - 719162 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Leap days are taken out before dividing by 365. Day 1460, the 29 February closing the fourth
    // year, gives 1459 / 365 = 3; uncorrected it would give 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(y + (m <= 2));
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

// The month must be 1 to 12, since it indexes the table. February has 28 days in 1900 and 29 in
// 2000.
int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

constexpr int64_t UnixEpochTicks = 719162LL * DateTime::TicksPerDay;

DateTime Clamped(int64_t ticks) {
    return DateTime(std::clamp(ticks, DateTime::MinValue().Ticks(), DateTime::MaxValue().Ticks()));
}

// `ticks` + `amount` * `unit`, stopping at the calendar's edges; NaN adds nothing.
DateTime AddScaled(int64_t ticks, double amount, double unit) {
    if (std::isnan(amount)) return DateTime(ticks);
    const double delta = amount * unit;
    // Beyond the calendar's whole span the sum cannot land inside it (and would overflow).
    constexpr double kSpan = static_cast<double>(DateTime::MaxValue().Ticks());
    // These two exits also catch infinities, and keep llround within the range of int64_t.
    if (delta >= kSpan) return DateTime::MaxValue();
    if (delta <= -kSpan) return DateTime::MinValue();
    // Both terms are now at most about 3.16e18 in size for a start inside the calendar, so the sum
    // fits in int64_t before it is clamped.
    return Clamped(ticks + static_cast<int64_t>(std::llround(delta)));
}

}  // namespace

// Parts are summed, not validated: a second of 60 rolls into the next minute, but a month outside
// 1 to 12 breaks the day formula.
DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return DateTime(days * TicksPerDay + hour * TicksPerHour + minute * TicksPerMinute + second * TicksPerSecond +
                    millisecond * TicksPerMillisecond);
}

DateTime DateTime::FromUnixSeconds(double seconds) { return AddScaled(UnixEpochTicks, seconds, TicksPerSecond); }

// The subtraction is done in integers, so precision is lost only in the final conversion; moments
// before 1970 come out negative.
double DateTime::ToUnixSeconds() const { return static_cast<double>(ticks_ - UnixEpochTicks) / TicksPerSecond; }

int DateTime::Year() const {
    int y, m, d;
    CivilFromDays(ticks_ / TicksPerDay, y, m, d);
    return y;
}

int DateTime::Month() const {
    int y, m, d;
    CivilFromDays(ticks_ / TicksPerDay, y, m, d);
    return m;
}

int DateTime::Day() const {
    int y, m, d;
    CivilFromDays(ticks_ / TicksPerDay, y, m, d);
    return d;
}

int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>((ticks_ / TicksPerDay + 1) % 7);
}

DateTime DateTime::AddTicks(int64_t t) const {
    int64_t sum = 0;
    // A sum can overflow only when both terms have the same sign, so the sign of t tells which
    // edge was passed.
    if (__builtin_add_overflow(ticks_, t, &sum)) return t > 0 ? MaxValue() : MinValue();
    return Clamped(sum);
}

DateTime DateTime::AddMilliseconds(double ms) const { return AddScaled(ticks_, ms, TicksPerMillisecond); }

DateTime DateTime::AddSeconds(double s) const { return AddScaled(ticks_, s, TicksPerSecond); }

std::string DateTime::Format(std::string_view pattern) const {
    int y, mo, d;
    CivilFromDays(ticks_ / TicksPerDay, y, mo, d);
    std::string out;
    char buf[16];
    for (size_t i = 0; i < pattern.size();) {
        // substr shortens itself at the pattern's end, so a token longer than the rest just fails
        // to match. Matching is case-sensitive, which keeps MM (month) apart from mm (minute).
        auto take = [&](std::string_view token) { return pattern.substr(i, token.size()) == token; };
        if (take("yyyy")) { std::snprintf(buf, sizeof buf, "%04d", y); out += buf; i += 4; }
        else if (take("MM")) { std::snprintf(buf, sizeof buf, "%02d", mo); out += buf; i += 2; }
        else if (take("dd")) { std::snprintf(buf, sizeof buf, "%02d", d); out += buf; i += 2; }
        else if (take("HH")) { std::snprintf(buf, sizeof buf, "%02d", Hour()); out += buf; i += 2; }
        else if (take("mm")) { std::snprintf(buf, sizeof buf, "%02d", Minute()); out += buf; i += 2; }
        else if (take("ss")) { std::snprintf(buf, sizeof buf, "%02d", Second()); out += buf; i += 2; }
        else if (take("fff")) { std::snprintf(buf, sizeof buf, "%03d", Millisecond()); out += buf; i += 3; }
        else { out += pattern[i]; ++i; }
    }
    return out;
}

std::optional<DateTime> DateTime::Parse(std::string_view text, std::string_view pattern) {
    // A field the pattern leaves out keeps its default, so "HH:mm" alone yields a time on
    // 0001-01-01.
    int y = 1, mo = 1, d = 1, h = 0, mi = 0, s = 0, ms = 0;
    size_t t = 0;
    // Reads exactly `count` digits, without signs or spaces: "1/2/2024" fails against MM/dd/yyyy.
    // The position t moves only on success.
    auto digits = [&](int count, int& value) {
        if (t + count > text.size()) return false;
        value = 0;
        for (int k = 0; k < count; ++k) {
            char c = text[t + k];
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
        }
        t += count;
        return true;
    };
    for (size_t i = 0; i < pattern.size();) {
        auto take = [&](std::string_view token) { return pattern.substr(i, token.size()) == token; };
        bool ok = true;
        if (take("yyyy")) { ok = digits(4, y); i += 4; }
        else if (take("MM")) { ok = digits(2, mo); i += 2; }
        else if (take("dd")) { ok = digits(2, d); i += 2; }
        else if (take("HH")) { ok = digits(2, h); i += 2; }
        else if (take("mm")) { ok = digits(2, mi); i += 2; }
        else if (take("ss")) { ok = digits(2, s); i += 2; }
        else if (take("fff")) { ok = digits(3, ms); i += 3; }
        else {
            ok = t < text.size() && text[t] == pattern[i];
            ++t;
            ++i;
        }
        if (!ok) return std::nullopt;
    }
    // Text left over after the pattern is a mismatch too.
    if (t != text.size()) return std::nullopt;
    // The month is tested before DaysInMonth uses it as an index. Digits cannot give negative
    // values, and three of them cannot exceed 999 ms, so those cases need no test.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || s > 59)
        return std::nullopt;
    return FromParts(y, mo, d, h, mi, s, ms);
}

}  // namespace engine
