#pragma once
// Labels on the pictures (coin values, brand names, "777"), rasterised with FreeType from a
// Noto font that fontconfig finds. Without a font the labels are skipped with one log line:
// the pictures stay usable, only unlabelled.
#include "Canvas.h"

#include <memory>
#include <string>

namespace assetgen {

struct TextStyle {
    float size = 32;             // pixel height of the em
    Paint fill = Solid({1, 1, 1, 1});
    Color outline{0, 0, 0, 0};   // drawn when outlineWidth > 0
    float outlineWidth = 0;
    float shadow = 0;            // drop shadow offset in pixels, 0 for none
    float maxWidth = 0;          // shrink to fit when > 0
    bool bold = true;
};

class TextPainter {
public:
    TextPainter();
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    bool Ready() const;
    // Draws the text with its visual centre at (cx, cy).
    void Draw(Canvas& canvas, const std::string& text, float cx, float cy, const TextStyle& style);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace assetgen
