/*
 * Turns marked-up text into plain text plus styled spans, in one pass from left to right. Opening
 * tags push a colour or size or raise a bold count, closing tags undo the latest one, and each
 * piece of text is recorded with the style in force at that moment. Spans are half-open byte
 * ranges of the plain text, not of the source, in order and without gaps, which the style lookup
 * relies on for its binary search. Markup that is not understood stays visible as text.
 */
#include "engine/text/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace engine {

namespace {

// Counts the bytes between the brackets; anything longer is treated as text.
constexpr size_t kLongestTag = 64;
constexpr float kLargestSize = 1000.0f;

// Colours are 0xRRGGBB without alpha, and names are lower case because the lookup lowercases its
// input first.
struct NamedColor {
    const char* name;
    uint32_t rgb;
};

// The names rich text has always understood.
constexpr std::array<NamedColor, 22> kNamedColors{{
    {"aqua", 0x00FFFF},      {"black", 0x000000},  {"blue", 0x0000FF},   {"brown", 0xA52A2A},
    {"cyan", 0x00FFFF},      {"darkblue", 0x0000A0}, {"fuchsia", 0xFF00FF}, {"green", 0x008000},
    {"grey", 0x808080},      {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},  {"magenta", 0xFF00FF},
    {"maroon", 0x800000},    {"navy", 0x000080},   {"olive", 0x808000},  {"orange", 0xFFA500},
    {"purple", 0x800080},    {"red", 0xFF0000},    {"silver", 0xC0C0C0}, {"teal", 0x008080},
    {"white", 0xFFFFFF},     {"yellow", 0xFFFF00},
}};

std::string Lowercase(std::string_view text) {
    std::string out(text);
    // The cast matters: tolower is undefined for negative values, which bytes of UTF-8 text can be
    // where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string_view Unquote(std::string_view value) {
    // Only a matching pair is removed, and the length test keeps a lone quote from being taken as
    // both ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// "40" pixels, or "150%" of the base size.
std::optional<float> ParseSize(std::string_view value, float base) {
    const bool percent = !value.empty() && value.back() == '%';
    if (percent) value.remove_suffix(1);
    float number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The whole value has to be a number, so "40px" is refused.
    if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
    // A percentage refers to the base size, not the enclosing tag's: with base 20, "150%" gives 30
    // at any depth.
    const float size = percent ? base * number / 100.0f : number;
    // Written as a negation so that NaN, which from_chars accepts, fails as well; infinity fails
    // the upper limit.
    if (!(size > 0.0f) || size > kLargestSize) return std::nullopt;
    return size;
}

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
    value = Unquote(value);
    if (value.empty()) return std::nullopt;
    if (value.front() != '#') {
        const std::string name = Lowercase(value);
        for (const NamedColor& named : kNamedColors) {
            if (name == named.name) {
                return Color(static_cast<float>((named.rgb >> 16) & 0xFF) / 255.0f,
                             static_cast<float>((named.rgb >> 8) & 0xFF) / 255.0f,
                             static_cast<float>(named.rgb & 0xFF) / 255.0f, 1.0f);
            }
        }
        return std::nullopt;
    }
    const std::string_view hex = value.substr(1);
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha stays 1 unless the value has 4 or 8 digits.
    std::array<float, 4> channels{0, 0, 0, 1};
    const bool shortForm = hex.size() <= 4;
    const size_t count = shortForm ? hex.size() : hex.size() / 2;
    for (size_t i = 0; i < count; ++i) {
        int v = 0;
        if (shortForm) {
            const int d = HexDigit(hex[i]);
            if (d < 0) return std::nullopt;
            // Multiplying by 17 repeats the digit, so "#F80" means the same as "#FF8800": 15
            // becomes 255 and 8 becomes 136.
            v = d * 17;
        } else {
            const int hi = HexDigit(hex[2 * i]);
            const int lo = HexDigit(hex[2 * i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            v = hi * 16 + lo;
        }
        channels[i] = static_cast<float>(v) / 255.0f;
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

RichText RichText::Parse(std::string_view source, const TextStyle& base, bool tags) {
    RichText rich;
    rich.plain_.reserve(source.size());
    std::vector<Color> colors;
    std::vector<float> sizes;
    // Bold is a count, so nested bold ends only with its last closing tag. Colours and sizes have
    // stacks of their own, which lets tags of different kinds close in any order.
    int boldDepth = 0;

    const auto current = [&] {
        TextStyle style = base;
        if (!colors.empty()) style.color = colors.back();
        if (!sizes.empty()) style.size = sizes.back();
        style.bold = base.bold || boldDepth > 0;
        return style;
    };
    const auto append = [&](std::string_view text) {
        if (text.empty()) return;
        const TextStyle style = current();
        // Text that continues in an equal style extends the last span, so dropped characters and
        // tags without effect do not split it. Offsets are taken before the text is added to
        // plain_.
        if (!rich.spans_.empty() && rich.spans_.back().style == style && rich.spans_.back().end == rich.plain_.size()) {
            rich.spans_.back().end += text.size();
        } else {
            rich.spans_.push_back({rich.plain_.size(), rich.plain_.size() + text.size(), style});
        }
        rich.plain_ += text;
    };
    // A tag changes the style; true when it was one we understand and applied.
    const auto apply = [&](std::string_view tag) {
        const size_t equals = tag.find('=');
        const std::string name = Lowercase(tag.substr(0, equals));
        const std::string_view value = equals == std::string_view::npos ? std::string_view{} : tag.substr(equals + 1);
        const bool hasValue = equals != std::string_view::npos;
        if (name == "b" && !hasValue) {
            ++boldDepth;
            return true;
        }
        // A closing tag with nothing open falls through to false and is shown as text.
        if (name == "/b" && !hasValue && boldDepth > 0) {
            --boldDepth;
            return true;
        }
        if (name == "/color" && !hasValue && !colors.empty()) {
            colors.pop_back();
            return true;
        }
        if (name == "/size" && !hasValue && !sizes.empty()) {
            sizes.pop_back();
            return true;
        }
        if (name == "color" && hasValue) {
            const std::optional<Color> color = ParseColor(value);
            if (color) colors.push_back(*color);
            return color.has_value();
        }
        if (name == "size" && hasValue) {
            const std::optional<float> size = ParseSize(Unquote(value), base.size);
            if (size) sizes.push_back(*size);
            return size.has_value();
        }
        return false;
    };

    size_t at = 0;
    while (at < source.size()) {
        const char c = source[at];
        if (c == '\r') { ++at; continue; }
        if (c == '\t') { append(" "); ++at; continue; }
        if (c == '<' && tags) {
            // Stopping at either bracket means a stray "<" cannot swallow a later tag: in "a < b
            // <b>c" the first one is text and the second still opens bold.
            const size_t close = source.find_first_of("<>", at + 1);
            if (close != std::string_view::npos && source[close] == '>' && close - at - 1 <= kLongestTag &&
                apply(source.substr(at + 1, close - at - 1))) {
                at = close + 1;
                continue;
            }
            // Not a tag we know: the bracket is text, and scanning goes on after it.
            append("<");
            ++at;
            continue;
        }
        const size_t next = source.find_first_of(tags ? "<\r\t" : "\r\t", at);
        // The current character is not one of the stop characters, so stop lies beyond at and the
        // loop always advances.
        const size_t stop = next == std::string_view::npos ? source.size() : next;
        append(source.substr(at, stop - at));
        at = stop;
    }
    return rich;
}

const TextStyle& RichText::StyleAt(size_t byte) const {
    static const TextStyle kDefault;
    // Finds the first span ending after the byte. With spans [0, 1) and [1, 2), byte 1 belongs to
    // the second. A position at or past the end takes the last span's style, and text without
    // spans gets a default style rather than the base given to Parse.
    const auto it = std::upper_bound(spans_.begin(), spans_.end(), byte,
                                     [](size_t b, const StyledSpan& span) { return b < span.end; });
    if (it == spans_.end()) return spans_.empty() ? kDefault : spans_.back().style;
    return it->style;
}

}  // namespace engine
