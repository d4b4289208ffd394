#pragma once
// Numbered placeholders in a text, filled from a list of texts: "{0}", "{1}", with an optional
// width ("{0,6}" right-aligned, "{0,-6}" left-aligned) and an optional format after ":".
// A format applies to an argument that reads as a number ("{0:00}" pads to two digits,
// "{0:N0}" groups thousands, "{0:F2}" fixes two decimals, "{0:D3}" pads to three digits);
// any other argument is put in as it is. "{{" and "}}" stand for single braces.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace CompositeFormat {

// The filled text; none when the format is broken (an unclosed brace, a bad index) or refers
// to an argument that is not given.
std::optional<std::string> TryFormat(std::string_view format, const std::vector<std::string>& args);

// The filled text; on a broken format one log line and the format text unchanged, so the
// player sees a text rather than nothing.
std::string Format(std::string_view format, const std::vector<std::string>& args);

// The highest placeholder index the text uses plus one (0 when it has none; -1 when broken).
int ArgumentCount(std::string_view format);

}  // namespace CompositeFormat
