/*
 * Fills numbered placeholders in a text and shapes numeric arguments on the way. Run is the single
 * parser: TryFormat and Format use it with arguments, ArgumentCount without, so checking and
 * filling accept the same syntax. For each placeholder Run hands the argument to Shape, which
 * picks a standard format (N, F, D) or a digit pattern and falls back to the plain argument. A
 * syntax error ends the whole run with an empty optional, and no partly filled text gets out.
 */
#include "game/config/CompositeFormat.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kMaxIndex = 999;  // a placeholder index beyond this is a typo, not an argument
// The limits are tested after each digit, so the running value cannot go past 999 * 10 + 9 = 9999
// and cannot overflow an int.
constexpr int kMaxWidth = 999;

struct Number {
    bool integral = false;
    int64_t i = 0;
    double d = 0.0;
};

std::optional<Number> ReadNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    Number n;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // The whole text must be consumed: for "12.5" the integer read stops at the dot and the text
    // goes on to strtod. Integers that fit 64 bits keep their exact value in n.i.
    if (auto [p, ec] = std::from_chars(first, last, n.i); ec == std::errc() && p == last) {
        n.integral = true;
        n.d = static_cast<double>(n.i);
        return n;
    }
    char* end = nullptr;
    n.d = std::strtod(text.c_str(), &end);
    // Trailing characters, infinities and NaN make the text no number, so it is later shown as it
    // came.
    if (end != last || !std::isfinite(n.d)) return std::nullopt;
    return n;
}

// "1234567" -> "1,234,567" (a leading "-" stays in front).
std::string Group(std::string digits) {
    const size_t start = (!digits.empty() && digits[0] == '-') ? 1 : 0;
    // Commas go in from the right, so earlier positions stay valid. "1234567" has 7 characters:
    // pos 4 gives "1234,567", pos 1 gives "1,234,567". For "-123" pos is 1, equal to start, and no
    // comma follows the sign.
    for (int pos = static_cast<int>(digits.size()) - 3; pos > static_cast<int>(start); pos -= 3)
        digits.insert(static_cast<size_t>(pos), ",");
    return digits;
}

std::string Fixed(double value, int decimals, bool grouped) {
    std::string s = fmt::format("{:.{}f}", value, decimals);
    if (!grouped) return s;
    const size_t dot = s.find('.');
    // Only the whole part is grouped: 1234.5 with two decimals is "1234.50", split into "1234" and
    // ".50", giving "1,234.50". With no decimals there is no dot and the substring is the whole
    // text.
    return Group(s.substr(0, dot)) + (dot == std::string::npos ? "" : s.substr(dot));
}

std::string PadDigits(int64_t value, size_t digits) {
    std::string s = std::to_string(value < 0 ? -value : value);
    // The width counts digits only and the sign comes on top: -7 with 3 digits becomes "-007".
    if (s.size() < digits) s.insert(0, digits - s.size(), '0');
    return (value < 0 ? "-" : "") + s;
}

// A pattern of "0", "#", "," and "." with literal text around it: "00", "#,##0.00", "00s".
std::optional<std::string> Custom(const Number& n, std::string_view format) {
    // Text before the first "0" or "#" and after the last pattern character is copied unchanged.
    // In "00s" the pattern is "00" and the suffix "s", so 5 becomes "05s".
    const size_t begin = format.find_first_of("0#");
    if (begin == std::string_view::npos) return std::nullopt;
    size_t end = begin;
    while (end < format.size() && std::string_view("0#,.").find(format[end]) != std::string_view::npos) ++end;
    const std::string_view pattern = format.substr(begin, end - begin);
    const size_t dot = pattern.find('.');
    const std::string_view whole = pattern.substr(0, dot);
    const std::string_view frac = dot == std::string_view::npos ? std::string_view() : pattern.substr(dot + 1);
    // Only "0" demands a digit. "#,##0.00" has one required whole digit, two decimals and a comma
    // that switches grouping on, so 1234.5 gives "1,234.50".
    size_t minWhole = 0;
    for (char c : whole) minWhole += (c == '0');
    const int decimals = static_cast<int>(frac.size());
    const bool grouped = whole.find(',') != std::string_view::npos;

    // Formatted without its sign, which would otherwise be counted as a digit by the padding
    // below.
    std::string body = fmt::format("{:.{}f}", std::fabs(n.d), decimals);
    size_t point = body.find('.');
    std::string intPart = body.substr(0, point);
    std::string fracPart = point == std::string::npos ? "" : body.substr(point + 1);
    // "#" decimals are shown only when they are not zero.
    size_t keep = fracPart.size();
    // Trailing zeros are cut back to the count of "0" decimals: with "0.0#", 1.5 is first "1.50"
    // and then "1.5".
    size_t required = 0;
    for (char c : frac) required += (c == '0');
    while (keep > required && fracPart[keep - 1] == '0') --keep;
    fracPart.resize(keep);
    // With no required whole digit a zero is dropped, so "#.0" shows 0.5 as ".5"; if nothing at
    // all remains, a single "0" is put out below.
    if (intPart == "0" && minWhole == 0) intPart.clear();
    if (intPart.size() < minWhole) intPart.insert(0, minWhole - intPart.size(), '0');
    // Grouping must follow the zero padding so that the added zeros are grouped too: 12 in "0,000"
    // becomes "0012", then "0,012".
    if (grouped) intPart = Group(intPart);
    std::string out = intPart + (fracPart.empty() ? "" : "." + fracPart);
    if (out.empty()) out = "0";
    // The minus is decided on the rounded digits, so -0.001 in "0.00" shows as "0.00" and not
    // "-0.00".
    const bool negative = n.d < 0 && out.find_first_not_of("0.,") != std::string::npos;
    return std::string(format.substr(0, begin)) + (negative ? "-" : "") + out + std::string(format.substr(end));
}

// The argument shaped by the format after ":"; the argument itself when it is no number or the
// format is none we know.
std::string Shape(const std::string& arg, std::string_view format) {
    if (format.empty()) return arg;
    const auto n = ReadNumber(arg);
    if (!n) return arg;
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(format[0])));
    const std::string_view rest = format.substr(1);
    // At most two digits after the letter, which caps the precision at 99; a longer tail is tried
    // as a digit pattern instead.
    const bool digitsOnly = rest.find_first_not_of("0123456789") == std::string_view::npos && rest.size() <= 2;
    if (digitsOnly && (kind == 'N' || kind == 'F' || kind == 'D')) {
        const int precision = rest.empty() ? (kind == 'D' ? 0 : 2) : std::atoi(std::string(rest).c_str());
        // D applies to integers only: "7" with D3 is "007", while "7.5" comes back unchanged. N
        // and F default to two decimals.
        if (kind == 'D') return n->integral ? PadDigits(n->i, static_cast<size_t>(precision)) : arg;
        return Fixed(n->d, precision, kind == 'N');
    }
    if (auto custom = Custom(*n, format)) return *custom;
    return arg;
}

// Walks the format once. With `args` it fills the placeholders; without, it only checks the
// format. `highest` is the largest index met (-1 for none).
std::optional<std::string> Run(std::string_view format, const std::vector<std::string>* args, int& highest) {
    highest = -1;
    std::string out;
    out.reserve(format.size() + 16);
    size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '}') {
            // The doubled brace is tested first; without that order "}}" would be refused as a
            // lone one.
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            return std::nullopt;  // a lone "}"
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // {index[,width][:format]}
        ++i;
        // Example for the steps below: "{0,-6:N0}" gives index 0, width 6, left set and spec "N0".
        // At least one digit is required for the index, and also for the width once a comma is
        // there.
        int index = 0;
        size_t digits = 0;
        while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) {
            index = index * 10 + (format[i] - '0');
            if (index > kMaxIndex) return std::nullopt;
            ++i;
            ++digits;
        }
        if (digits == 0) return std::nullopt;
        int width = 0;
        bool left = false;
        if (i < format.size() && format[i] == ',') {
            ++i;
            if (i < format.size() && format[i] == '-') {
                left = true;
                ++i;
            }
            size_t widthDigits = 0;
            while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) {
                width = width * 10 + (format[i] - '0');
                if (width > kMaxWidth) return std::nullopt;
                ++i;
                ++widthDigits;
            }
            if (widthDigits == 0) return std::nullopt;
        }
        std::string_view spec;
        if (i < format.size() && format[i] == ':') {
            const size_t start = ++i;
            while (i < format.size() && format[i] != '}' && format[i] != '{') ++i;
            spec = format.substr(start, i - start);
        }
        // The spec stops at either brace, so a nested "{" fails here, as do an unclosed
        // placeholder and a blank before the closing brace.
        if (i >= format.size() || format[i] != '}') return std::nullopt;
        ++i;
        highest = std::max(highest, index);
        // The check-only run leaves here, after the index is recorded but before an argument is
        // touched.
        if (!args) continue;
        if (static_cast<size_t>(index) >= args->size()) return std::nullopt;
        std::string value = Shape((*args)[static_cast<size_t>(index)], spec);
        // Width counts characters as the reader sees them: UTF-8 continuation bytes do not count.
        size_t shown = 0;
        // Two Chinese characters take six bytes but count as 2, so a width of 6 adds four spaces.
        // A value already wider than the width is not cut.
        for (unsigned char b : value) shown += (b & 0xC0) != 0x80;
        if (static_cast<size_t>(width) > shown) {
            const std::string pad(static_cast<size_t>(width) - shown, ' ');
            value = left ? value + pad : pad + value;
        }
        out += value;
    }
    return out;
}

}  // namespace

namespace CompositeFormat {

std::optional<std::string> TryFormat(std::string_view format, const std::vector<std::string>& args) {
    int highest = -1;
    return Run(format, &args, highest);
}

std::string Format(std::string_view format, const std::vector<std::string>& args) {
    if (auto out = TryFormat(format, args)) return *out;
    engine::Log::Error("文本格式错误: \"{}\" cannot be filled with {} argument(s); shown unfilled", format, args.size());
    return std::string(format);
}

int ArgumentCount(std::string_view format) {
    int highest = -1;
    if (!Run(format, nullptr, highest)) return -1;
    // Based on the highest index and not on the number of placeholders: "{0} {2}" needs 3
    // arguments although index 1 is unused.
    return highest + 1;
}

}  // namespace CompositeFormat
