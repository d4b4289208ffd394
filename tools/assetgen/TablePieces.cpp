// The textures of the table's 3D pieces: the faces of a stack of banknotes, the cabinet behind
// the slot machine, the empty places of the big-cash board and the pill under its prize labels.
#include "Pictures.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace assetgen {
namespace {

const Color kWhite{1, 1, 1, 1};

TextStyle Seal(float size, Color fill, Color outline) {
    TextStyle t;
    t.size = size;
    t.fill = Solid(fill);
    t.outline = outline;
    t.outlineWidth = size * 0.08f;
    return t;
}

}  // namespace

Canvas BillFace(TextPainter& tp, int w, int h) {
    Canvas c(w, h);
    const float W = float(w), H = float(h);
    const Palette g = GreenPalette();
    // Opaque to its edges: the stack's box shows the whole of it.
    c.Fill(RoundRect(0, 0, W, H, 0), Linear(0, 0, 0, H, Lighten(g.mid, 0.25f), g.mid));
    c.Fill(Outline(RoundRect(H * 0.08f, H * 0.08f, W - H * 0.16f, H - H * 0.16f, H * 0.06f), H * 0.03f),
           WithAlpha(g.dark, 0.8f));
    c.Fill(Outline(RoundRect(H * 0.16f, H * 0.16f, W - H * 0.32f, H - H * 0.32f, H * 0.04f), H * 0.012f),
           WithAlpha(g.light, 0.7f));
    // Corner figures and the portrait's oval.
    for (float x : {H * 0.3f, W - H * 0.3f})
        c.Fill(Circle(x, H * 0.5f, H * 0.13f), WithAlpha(g.dark, 0.35f));
    c.Fill(Ellipse(W * 0.5f, H * 0.5f, H * 0.3f, H * 0.34f), Radial(W * 0.5f, H * 0.45f, H * 0.34f, g.light, g.mid));
    c.Fill(Outline(Ellipse(W * 0.5f, H * 0.5f, H * 0.3f, H * 0.34f), H * 0.02f), g.dark);
    tp.Draw(c, "$", W * 0.5f, H * 0.5f, Seal(H * 0.42f, kWhite, g.outline));
    // The paper band round the stack, a quarter of the way along.
    const float band = W * 0.17f, x = W * 0.25f - band * 0.5f;
    c.Fill(RoundRect(x, 0, band, H, 0), Linear(0, 0, 0, H, Hex("#fff2b0"), Hex("#f0c040")));
    c.Fill(Outline(RoundRect(x, -2, band, H + 4, 0), H * 0.015f), Hex("#a87000"));
    return c;
}

Canvas BillEdges(int w, int h, bool band) {
    Canvas c(w, h);
    const float W = float(w), H = float(h);
    const Palette g = GreenPalette();
    // Thin sheets one over another, each a little lighter at its top, with dark gaps between.
    const int sheets = std::max(4, h / 5);
    const float sheet = H / float(sheets);
    for (int i = 0; i < sheets; ++i) {
        const float y = i * sheet;
        c.Fill(RoundRect(0, y, W, sheet, 0), Linear(0, y, 0, y + sheet, Lighten(g.light, 0.35f), g.mid));
        c.Fill(RoundRect(0, y + sheet - 1.0f, W, 1.0f, 0), WithAlpha(g.dark, 0.7f));
    }
    if (!band) return c;
    // The band, where it crosses the face: a quarter of the way along, a sixth of the length wide.
    const float width = W * 0.17f;
    const float x = W * 0.25f - width * 0.5f;
    c.Fill(RoundRect(x, 0, width, H, 0), Linear(0, 0, 0, H, Hex("#fff2b0"), Hex("#e8b830")));
    c.Fill(RoundRect(x, 0, 1.5f, H, 0), Hex("#a87000"));
    c.Fill(RoundRect(x + width - 1.5f, 0, 1.5f, H, 0), Hex("#a87000"));
    return c;
}

Canvas Cabinet(int w, int h) {
    Canvas c(w, h);
    const float W = float(w), H = float(h);
    c.Fill(RoundRect(0, 0, W, H, 0), Linear(0, 0, 0, H, Hex("#3a0a5c"), Hex("#7a1a7a")));
    // Soft rays from the slot machine below, and a frame of small lights.
    for (int i = 0; i < 9; ++i) {
        const float a = (-60.0f + i * 15.0f) * 3.14159265f / 180.0f;
        const float x1 = W * 0.5f + std::sin(a) * H * 1.4f, y1 = H - std::cos(a) * H * 1.4f;
        c.Fill(Segment(W * 0.5f, H, x1, y1, W * 0.05f), WithAlpha(Hex("#ff9de6"), i % 2 ? 0.06f : 0.1f));
    }
    for (int i = 0; i < 12; ++i) {
        const float y = H * (0.04f + i * 0.08f);
        for (float x : {W * 0.06f, W * 0.94f}) {
            c.Fill(Circle(x, y, W * 0.028f), WithAlpha(Hex("#ffe680"), 0.35f));
            c.Fill(Circle(x, y, W * 0.015f), i % 2 ? Hex("#fff6c0") : Hex("#ffb340"));
        }
    }
    return c;
}

Canvas BigCashPlace(TextPainter& tp, int size, int row) {
    // The token the place waits for, faint and dark, in a sunken round socket.
    Canvas token = BigCashIcon(tp, size, row);
    Canvas c(size, size);
    const float s = float(size), cx = s / 2, cy = s / 2;
    c.Fill(Circle(cx, cy, s * 0.47f), Radial(cx, cy + s * 0.1f, s * 0.5f, Hex("#2a0b4a"), Hex("#14052a")));
    c.Fill(Outline(Circle(cx, cy, s * 0.47f), s * 0.02f), Hex("#8a5ad0"));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Color t = token.At(x, y);
            const float grey = (t.r + t.g + t.b) / 3.0f;
            t = {grey * 0.6f + t.r * 0.25f, grey * 0.5f + t.g * 0.2f, grey * 0.75f + t.b * 0.3f, t.a * 0.6f};
            Color under = c.At(x, y);
            c.Set(x, y, Mix(under, Color{t.r, t.g, t.b, under.a}, t.a));
        }
    return c;
}

Canvas CardFace(TextPainter& tp, int w, int h, const std::string& kind) {
    Canvas c(w, h);
    const float W = float(w), H = float(h);
    // Full-bleed: the card's box shows the whole picture, edge to edge.
    if (kind == "scratch") {
        c.Fill(RoundRect(0, 0, W, H, 0), Linear(0, 0, 0, H, Hex("#7fe3ff"), Hex("#2c7bff")));
        c.Fill(RoundRect(W * 0.12f, H * 0.5f, W * 0.76f, H * 0.34f, H * 0.06f), Linear(0, H * 0.5f, W, H * 0.84f, Hex("#f4f4f4"), Hex("#9aa3ad")));
        c.Fill(Segment(W * 0.24f, H * 0.72f, W * 0.6f, H * 0.6f, H * 0.06f), Hex("#ffd23a"));
        tp.Draw(c, "WIN", W * 0.5f, H * 0.28f, Seal(H * 0.3f, Hex("#ffe14d"), Hex("#0b2a6b")));
        c.Fill(Outline(RoundRect(2, 2, W - 4, H - 4, H * 0.08f), H * 0.03f), Hex("#0b2a6b"));
    } else if (kind == "gift") {
        c.Fill(RoundRect(0, 0, W, H, 0), Linear(0, 0, 0, H, Hex("#ffd08a"), Hex("#ff9a1f")));
        c.Fill(RoundRect(0, H * 0.42f, W, H * 0.16f, 0), Hex("#d9412b"));
        c.Fill(RoundRect(W * 0.26f, 0, W * 0.1f, H, 0), Hex("#d9412b"));
        c.Fill(Star(W * 0.31f, H * 0.5f, H * 0.2f, H * 0.1f, 6), Hex("#ffe14d"));
        tp.Draw(c, "GIFT", W * 0.66f, H * 0.27f, Seal(H * 0.26f, kWhite, Hex("#6b3000")));
        c.Fill(Outline(RoundRect(2, 2, W - 4, H - 4, H * 0.08f), H * 0.03f), Hex("#6b3000"));
    } else {  // the lucky envelope
        c.Fill(RoundRect(0, 0, W, H, 0), Linear(0, 0, 0, H, Hex("#ff5a4a"), Hex("#c0101a")));
        c.Fill(Ellipse(W * 0.5f, 0, W * 0.55f, H * 0.45f), Hex("#e0262e"));
        c.Badge(Circle(W * 0.5f, H * 0.45f, H * 0.2f), Radial(W * 0.48f, H * 0.4f, H * 0.22f, Hex("#fff1a0"), Hex("#ffb800")),
                Hex("#7a3c00"), H * 0.025f, 0);
        tp.Draw(c, "$", W * 0.5f, H * 0.45f, Seal(H * 0.26f, Hex("#c0101a"), Hex("#fff1a0")));
        tp.Draw(c, "LUCKY", W * 0.5f, H * 0.8f, Seal(H * 0.2f, Hex("#ffe14d"), Hex("#5a0006")));
        c.Fill(Outline(RoundRect(2, 2, W - 4, H - 4, H * 0.08f), H * 0.03f), Hex("#5a0006"));
    }
    return c;
}

Canvas ChestFace(int w, int h, bool front) {
    Canvas c(w, h);
    const float W = float(w), H = float(h);
    const Color wood = Hex("#b5651d"), ink = Hex("#3a1a05"), gold = Hex("#ffcc33");
    // Planks, two gold bands and (at the front) the lock; the lid's seam at 40%.
    c.Fill(RoundRect(0, 0, W, H, 0), Linear(0, 0, 0, H, Lighten(wood, 0.25f), Darken(wood, 0.25f)));
    for (int i = 1; i < 5; ++i) c.Fill(RoundRect(0, H * i / 5.0f, W, 2, 0), WithAlpha(ink, 0.5f));
    for (float x : {0.18f, 0.76f}) c.Fill(RoundRect(W * x, 0, W * 0.07f, H, 0), gold);
    c.Fill(RoundRect(0, H * 0.38f, W, H * 0.06f, 0), gold);
    c.Fill(Outline(RoundRect(1, 1, W - 2, H - 2, 0), H * 0.03f), ink);
    if (front) {
        c.Badge(RoundRect(W * 0.42f, H * 0.34f, W * 0.16f, H * 0.24f, H * 0.04f), Solid(gold), ink, H * 0.02f, 0);
        c.Fill(Circle(W * 0.5f, H * 0.46f, H * 0.035f), ink);
    }
    return c;
}

Canvas PrizePill(int w, int h) {
    Canvas c(w, h);
    const float W = float(w), H = float(h);
    c.Badge(RoundRect(2, 2, W - 4, H - 4, H * 0.45f), Linear(0, 0, 0, H, Hex("#ffe680"), Hex("#f0a000")), Hex("#6a3000"),
            H * 0.06f, 0);
    c.Gloss(RoundRect(4, 4, W - 8, H - 8, H * 0.42f), 4, H * 0.5f, 0.4f);
    return c;
}

}  // namespace assetgen
