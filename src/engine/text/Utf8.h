#pragma once
// UTF-8 decoding shared by the shaper, the rich-text parser and the layout. Malformed bytes
// decode as U+FFFD one byte at a time, so broken text still lays out and never reads past the end.
#include <cstddef>
#include <string_view>

namespace engine::utf8 {

struct Decoded {
    char32_t codepoint = 0;
    size_t length = 1;  // bytes consumed, at least 1
};

inline Decoded Decode(std::string_view text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return {lead, 1};
    size_t length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) { length = 2; cp = lead & 0x1F; minimum = 0x80; }
    else if ((lead & 0xF0) == 0xE0) { length = 3; cp = lead & 0x0F; minimum = 0x800; }
    else if ((lead & 0xF8) == 0xF0) { length = 4; cp = lead & 0x07; minimum = 0x10000; }
    else return {0xFFFD, 1};
    if (at + length > text.size()) return {0xFFFD, 1};
    for (size_t i = 1; i < length; ++i) {
        const unsigned char c = byte(at + i);
        if ((c & 0xC0) != 0x80) return {0xFFFD, 1};
        cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms and surrogates are not characters.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {0xFFFD, 1};
    return {cp, length};
}

inline size_t CountCodepoints(std::string_view text) {
    size_t count = 0;
    for (size_t at = 0; at < text.size(); at += Decode(text, at).length) ++count;
    return count;
}

}  // namespace engine::utf8
