#pragma once
// Rich-text tags, read out of a string into plain text and styled spans:
//
//   <color=#RRGGBB>  <color=#RRGGBBAA>  <color=#RGB>  <color=#RGBA>  <color=red>   ... </color>
//   <size=40> (pixels)  <size=150%> (of the text's own size)                       ... </size>
//   <b>                                                                            ... </b>
//
// Tags nest; each kind closes its own latest opening, so `<b><color=red>x</b>y</color>` makes
// "y" red but not bold. A tag left open lasts to the end. Anything else in angle brackets -- an
// unknown tag, a bad value, a closing tag with nothing open -- stays in the text as written.
// Tabs become spaces and carriage returns are dropped, so the layout sees only '\n' breaks.
#include "engine/core/Math.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextStyle {
    Color color = Color::White();
    float size = 32.0f;  // pixels
    bool bold = false;
    bool operator==(const TextStyle&) const = default;
};

struct StyledSpan {
    size_t begin = 0;  // bytes of the plain text
    size_t end = 0;
    TextStyle style;
};

class RichText {
public:
    // `tags` false keeps every angle bracket as text (a label that shows user input).
    static RichText Parse(std::string_view source, const TextStyle& base, bool tags = true);

    // "#RRGGBB", "#RRGGBBAA", "#RGB", "#RGBA" or a colour name ("red", "yellow", ...).
    static std::optional<Color> ParseColor(std::string_view value);

    const std::string& Plain() const { return plain_; }
    const std::vector<StyledSpan>& Spans() const { return spans_; }  // in order, covering Plain()
    const TextStyle& StyleAt(size_t byte) const;

private:
    std::string plain_;
    std::vector<StyledSpan> spans_;
};

}  // namespace engine
