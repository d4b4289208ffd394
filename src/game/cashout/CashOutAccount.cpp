/*
 * Checks a typed payout account and shortens it for the log. Both methods first split the text
 * into UTF-8 characters, so lengths and cuts are counted in characters and never fall inside one.
 */
#include "game/cashout/CashOutAccount.h"

#include "engine/text/Utf8.h"

#include <vector>

namespace {

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029; }
// Includes the no-break space, the ideographic space and the zero-width space U+200B, so an
// account that only looks empty counts as blank.
bool IsBlank(char32_t c) { return c == U' ' || c == 0x00A0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200B); }

// The characters of `text`; false when a byte sequence is no UTF-8 character.
bool Characters(std::string_view text, std::vector<std::string_view>& out) {
    for (size_t at = 0; at < text.size();) {
        const auto d = engine::utf8::Decode(text, at);
        if (d.codepoint == 0xFFFD && d.length == 1) return false;  // a real U+FFFD takes three bytes
        // The pieces are views into `text`, which must outlive them.
        out.push_back(text.substr(at, d.length));
        at += d.length;
    }
    return true;
}

}  // namespace

CashOutAccount::Problem CashOutAccount::Check(std::string_view account) {
    std::vector<std::string_view> characters;
    if (!Characters(account, characters)) return Problem::Malformed;
    // Counted in characters: 64 two-byte letters take 128 bytes and still pass.
    if (static_cast<int>(characters.size()) > MaxLength) return Problem::Malformed;
    bool blank = true;
    for (std::string_view ch : characters) {
        const char32_t c = engine::utf8::Decode(ch, 0).codepoint;
        // Outranks blankness: two spaces and a tab are Malformed, not Empty. Empty text skips the
        // loop and ends as Empty.
        if (IsControl(c)) return Problem::Malformed;
        if (!IsBlank(c)) blank = false;
    }
    return blank ? Problem::Empty : Problem::None;
}

std::string CashOutAccount::Masked(std::string_view account) {
    std::vector<std::string_view> characters;
    // With four characters, the first two and last two would reveal the whole account.
    if (!Characters(account, characters) || characters.size() <= 4) return "***";
    // A control character would break the log line it goes into.
    auto shown = [](std::string_view ch) { return IsControl(engine::utf8::Decode(ch, 0).codepoint) ? "?" : ch; };
    std::string masked;
    masked.append(shown(characters[0])).append(shown(characters[1])).append("***");
    masked.append(shown(characters[characters.size() - 2])).append(shown(characters.back()));
    return masked;
}
