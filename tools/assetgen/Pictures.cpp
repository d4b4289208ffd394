/*
 * Draws the game's icons, buttons, panels and surface textures in code, each picture on a fresh
 * canvas that is returned by value. Most functions turn the requested size into a float and give
 * positions, radii and line widths as fractions of it, with y growing downwards; a few interface
 * pieces use fixed pixel insets. Calls paint in order, so a later shape covers an earlier one and
 * the order of the lines is the layering. Text goes through the painter passed in by the caller.
 * The grain and colour variation comes from hashes of coordinates or names, so the same arguments
 * give the same picture.
 */
#include "Pictures.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <vector>

namespace assetgen {
namespace {

constexpr float kPi = 3.14159265358979f;
const Color kInk = Hex("#3a1c0a");
const Color kWhite{1, 1, 1, 1};

// A deterministic hash so that "random" texture details never change between runs.
uint32_t Hash(uint32_t x) {
    // Each xor-shift and odd multiplication can be undone, so two different inputs never give the
    // same output. Zero stays zero, which is why Noise mixes in a seed and the wood planks add an
    // offset first.
    x ^= x >> 16; x *= 0x7feb352d; x ^= x >> 15; x *= 0x846ca68b; x ^= x >> 16;
    return x;
}
// Scatters the two coordinates with large odd multipliers, then keeps the low 16 bits of the hash,
// so the result lies in 0..1 with both ends possible. The casts to unsigned make negative
// coordinates and overflowing products wrap in a defined way.
float Noise(int x, int y, uint32_t seed) { return (Hash(uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u ^ seed) & 0xffff) / 65535.0f; }

// Smooth value noise that tiles with the given period.
float TileNoise(float x, float y, int period, uint32_t seed) {
    // floor and not a plain cast, because a cast rounds towards zero and would make the cells on
    // both sides of zero share a corner. fx and fy are then the position inside the cell, from 0
    // up to 1, for negative coordinates too.
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float fx = x - x0, fy = y - y0;
    // In C++ the remainder of a negative number is negative, so the period is added and the
    // remainder taken again: with period 4, -1 becomes 3. Period must be above zero. The noise
    // tiles along an axis only if the caller's coordinate spans a whole number of periods there.
    auto at = [&](int ix, int iy) { return Noise(((ix % period) + period) % period, ((iy % period) + period) % period, seed); };
    // The smoothstep weight has zero slope at 0 and 1, so neighbouring cells join without a
    // visible crease. At fx = 0.25 it gives 0.0625 * 2.5 = 0.156 where a straight blend would give
    // 0.25.
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    // Blends along x on the upper and the lower edge of the cell, then along y between the two.
    // Each step is a weighted mean of corner values, so the result stays in 0..1 like Noise.
    float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

// FNV-1a over the bytes, followed by Hash to spread the result through all bits before callers
// take a remainder. Reading the characters as unsigned keeps bytes above 127 from being
// sign-extended, so the value doesn't depend on whether char is signed. An empty string still gets
// a fixed value.
uint32_t NameHash(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return Hash(h);
}

// Gathers the settings shared by the captions here. The shadow follows the outline at 0.6 of its
// width, so a caption with no outline has no shadow either. Callers that draw a string handed to
// them pass maxWidth, since its length isn't known; short fixed glyphs such as the dollar sign
// leave it at 0.
TextStyle Label(float size, Color fill, Color outline, float outlineWidth, float maxWidth = 0) {
    TextStyle t;
    t.size = size;
    t.fill = Solid(fill);
    t.outline = outline;
    t.outlineWidth = outlineWidth;
    t.maxWidth = maxWidth;
    t.shadow = outlineWidth > 0 ? outlineWidth * 0.6f : 0;
    return t;
}

// A round metal body: radial shading lit from the upper left.
Paint Metal(float cx, float cy, float r, const Palette& p) {
    // Captures by value, since the paint is run after this function has returned and a reference
    // to the palette could be dangling by then.
    return [=](float x, float y) {
        // The distance is measured from a highlight set off towards the upper left and scaled by
        // 1.6 radii. The highlight lies 0.53 r from the centre, so the far lower right rim is at
        // (1 + 0.53) / 1.6 = 0.96, almost fully dark, while the centre is at 0.33, between light
        // and mid.
        float d = std::hypot(x - (cx - r * 0.35f), y - (cy - r * 0.4f)) / (r * 1.6f);
        d = std::clamp(d, 0.0f, 1.0f);
        return d < 0.5f ? Mix(p.light, p.mid, d / 0.5f) : Mix(p.mid, p.dark, (d - 0.5f) / 0.5f);
    };
}

// The arms narrow to 0.22 of their length, and a solid dot over the crossing gives the glint a
// bright core. Callers draw it near the end, because anything filled later would cover it.
void Sparkle(Canvas& c, float x, float y, float r) {
    c.Fill(Star(x, y, r, r * 0.22f, 4, 0), Color{1, 1, 1, 0.95f});
    c.Fill(Circle(x, y, r * 0.18f), kWhite);
}

}  // namespace

// Palettes run from light through mid and dark to the outline colour. Metal blends the first
// three, and borders and text edges use the last.
Palette GoldPalette() { return {Hex("#fff6b0"), Hex("#ffc21a"), Hex("#c46f00"), Hex("#6b3400")}; }
Palette GreenPalette() { return {Hex("#c8ffb0"), Hex("#3fd15a"), Hex("#0f7a32"), Hex("#053d18")}; }
// As the colour darkens, saturation goes up from 0.25 to 0.95 while brightness drops from 1.0 to
// 0.3, so the shadows keep their hue and don't turn grey. The hue is in degrees.
Palette PaletteFromHue(float hue) {
    return {Hsv(hue, 0.25f, 1.0f), Hsv(hue, 0.75f, 0.95f), Hsv(hue, 0.9f, 0.6f), Hsv(hue, 0.95f, 0.3f)};
}

// ---- coins and currencies -----------------------------------------------------------------

Canvas CoinFace(TextPainter& tp, int size, const Palette& p, const std::string& label, bool cash, int tier) {
    // Works from the outside in: outline disc, metal body, rim notches, inner plate, stars,
    // emblem, value, and the gloss last so that it also lies over the text. The radius of 0.47
    // leaves a margin of 3% of the size on each side.
    Canvas c(size, size);
    float s = float(size), cx = s / 2, cy = s / 2, r = s * 0.47f;
    c.Fill(Circle(cx, cy, r), p.outline);
    c.Fill(Circle(cx, cy, r - s * 0.02f), Metal(cx, cy, r, p));
    // Milled rim: small notches around the edge.
    for (int i = 0; i < 40; ++i) {
        // Forty notches are one every 9 degrees. They are centred a little inside the edge so that
        // the small dots stay on the metal and don't break the outline.
        float a = i * 2 * kPi / 40;
        float x = cx + std::cos(a) * (r - s * 0.045f), y = cy + std::sin(a) * (r - s * 0.045f);
        c.Fill(Circle(x, y, s * 0.012f), WithAlpha(p.dark, 0.55f));
    }
    // The plate covers 0.76 of the coin's radius. Its paint runs from a lightened mid tone at the
    // top to a darkened one at the bottom, a weaker contrast than the rim's, so the value on it
    // stays readable.
    float inner = r * 0.76f;
    c.Fill(Ring(cx, cy, inner + s * 0.012f, s * 0.014f), WithAlpha(p.outline, 0.8f));
    c.Fill(Circle(cx, cy, inner), [=](float x, float y) {
        float t = std::clamp((y - (cy - inner)) / (2 * inner), 0.0f, 1.0f);
        return Mix(Mix(p.mid, p.light, 0.35f), Mix(p.mid, p.dark, 0.25f), t);
    });
    // Higher values wear a crown of stars.
    int stars = tier >= 5 ? 8 : tier >= 3 ? 4 : 0;
    // Tiers 3 and 4 get four stars, 5 and above get eight, lower ones none. With none the loop
    // body isn't entered, so the division by the star count below never sees zero.
    for (int i = 0; i < stars; ++i) {
        // Starting at minus a quarter turn puts the first star at the top, as y grows downwards. A
        // set of four is turned by a further 45 degrees onto the diagonals; a set of eight needs
        // no turn, as it covers both the axes and the diagonals.
        float a = -kPi / 2 + i * 2 * kPi / stars + (stars == 4 ? kPi / 4 : 0);
        float x = cx + std::cos(a) * (r * 0.88f), y = cy + std::sin(a) * (r * 0.88f);
        c.Fill(Star(x, y, s * 0.04f, s * 0.017f, 5), Mix(p.light, kWhite, 0.5f));
    }
    // Emblem above the value: a star on gold, a dollar sign on cash.
    if (cash)
        tp.Draw(c, "$", cx, cy - inner * 0.55f, Label(s * 0.2f, p.light, p.outline, s * 0.015f));
    else
        c.Badge(Star(cx, cy - inner * 0.58f, s * 0.075f, s * 0.032f, 5), Solid(p.light), p.outline, s * 0.012f, 0);
    // Values of three or more characters start from a smaller size: "100" uses 0.34 of the coin
    // and "25" uses 0.42. The width passed below, 1.7 times the plate's radius, is a little less
    // than its diameter.
    float textSize = label.size() >= 3 ? s * 0.34f : s * 0.42f;
    TextStyle t = Label(textSize, kWhite, p.outline, s * 0.035f, inner * 1.7f);
    // Replaces the solid fill set by Label with a gradient about the height of the digits, while
    // keeping the outline and the shadow. The gradient is placed in canvas coordinates, so it has
    // to move along if the text is moved.
    t.fill = Linear(0, cy - s * 0.12f, 0, cy + s * 0.18f, kWhite, Mix(p.light, p.mid, 0.4f));
    tp.Draw(c, label, cx, cy + inner * 0.12f, t);
    c.Gloss(Circle(cx, cy, r - s * 0.03f), cy - r, cy - r * 0.1f, 0.35f);
    Sparkle(c, cx - r * 0.5f, cy - r * 0.55f, s * 0.06f);
    return c;
}

// Draws the strip for a coin's side pixel by pixel. The ridges are 16 whole cosine periods across
// the width, so the right end continues into the left when the strip is wrapped round. Both w and
// h are divisors.
Canvas CoinEdge(int w, int h, const Palette& p) {
    Canvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float ridge = 0.5f + 0.5f * std::cos(2 * kPi * x * 16.0f / w);
            // The brightness is full on the middle row and falls in a straight line to half at the
            // top, where the ridge colour is an even mix with the outline colour. This makes the
            // side look rounded.
            float shade = 1.0f - std::abs(y - h / 2.0f) / (h / 2.0f) * 0.5f;
            Color base = Mix(p.dark, p.light, ridge * 0.7f);
            c.Set(x, y, Mix(p.outline, base, shade));
        }
    return c;
}

Canvas GoldIcon(TextPainter& tp, int size) {
    Canvas c(size, size);
    float s = float(size);
    Palette p = GoldPalette();
    // Three stacked coins seen from the front.
    for (int i = 0; i < 3; ++i) {
        // The stack is built from the bottom up, with centres at 0.72, 0.62 and 0.52 of the
        // height, so each coin covers the back of the one below. Counting the other way would turn
        // the stack upside down.
        float cy = s * (0.72f - i * 0.1f), cx = s * 0.5f;
        // The same ellipse is drawn twice, first 0.04 lower as the side and then as the top face.
        // The strip of the lower one that stays visible is the coin's thickness.
        Shape rim = Ellipse(cx, cy + s * 0.04f, s * 0.36f, s * 0.14f);
        c.Fill(Grow(rim, s * 0.02f), p.outline);
        c.Fill(rim, Linear(cx - s * 0.36f, 0, cx + s * 0.36f, 0, p.dark, p.mid));
        Shape top = Ellipse(cx, cy, s * 0.36f, s * 0.14f);
        c.Fill(Grow(top, s * 0.015f), p.outline);
        c.Fill(top, Linear(0, cy - s * 0.14f, 0, cy + s * 0.14f, p.light, p.mid));
    }
    // The upright coin is drawn after the stack and hides part of it. From here on cx and cy are
    // its centre, apart from the loop's own variables of the same names.
    float cx = s * 0.55f, cy = s * 0.36f, r = s * 0.3f;
    c.Badge(Circle(cx, cy, r), Metal(cx, cy, r, p), p.outline, s * 0.025f, s * 0.03f);
    c.Fill(Ring(cx, cy, r * 0.75f, s * 0.012f), WithAlpha(p.dark, 0.7f));
    c.Badge(Star(cx, cy, r * 0.5f, r * 0.22f, 5), Solid(p.light), p.dark, s * 0.012f, 0);
    c.Gloss(Circle(cx, cy, r), cy - r, cy, 0.4f);
    Sparkle(c, cx - r * 0.55f, cy - r * 0.5f, s * 0.07f);
    (void)tp;
    return c;
}

Canvas GoldPile(int size) {
    Canvas c(size, size);
    float s = float(size);
    Palette p = GoldPalette();
    // Each entry is x, y and radius as fractions of the size. The order is the layering: the
    // bottom row first, then the two in the middle, then the single coin on top.
    const float spots[][3] = {{0.3f, 0.7f, 0.2f}, {0.7f, 0.7f, 0.2f}, {0.5f, 0.72f, 0.22f}, {0.38f, 0.5f, 0.2f},
                              {0.63f, 0.5f, 0.2f}, {0.5f, 0.32f, 0.21f}};
    for (auto& sp : spots) {
        float cx = s * sp[0], cy = s * sp[1], r = s * sp[2];
        c.Badge(Circle(cx, cy, r), Metal(cx, cy, r, p), p.outline, s * 0.02f, s * 0.02f);
        c.Fill(Ring(cx, cy, r * 0.72f, s * 0.01f), WithAlpha(p.dark, 0.6f));
        c.Fill(Star(cx, cy, r * 0.38f, r * 0.16f, 5), p.light);
    }
    Sparkle(c, s * 0.42f, s * 0.24f, s * 0.07f);
    Sparkle(c, s * 0.78f, s * 0.58f, s * 0.05f);
    return c;
}

Canvas CashIcon(TextPainter& tp, int size) {
    Canvas c(size, size);
    float s = float(size);
    Palette g = GreenPalette();
    // Two fanned banknotes with a dollar seal.
    for (int i = 0; i < 2; ++i) {
        // The second note lies over the first, tilted the other way. Both the note and its inner
        // frame turn about the canvas centre by the same angle, which keeps the frame parallel to
        // the note's edge.
        float angle = i == 0 ? -14.0f : 6.0f;
        Shape note = Rotate(RoundRect(s * 0.1f, s * 0.28f, s * 0.8f, s * 0.46f, s * 0.06f), s / 2, s / 2, angle);
        c.Badge(note, Linear(0, s * 0.28f, 0, s * 0.74f, g.light, g.mid), g.outline, s * 0.025f, i == 1 ? s * 0.03f : 0);
        Shape inner = Rotate(RoundRect(s * 0.16f, s * 0.34f, s * 0.68f, s * 0.34f, s * 0.04f), s / 2, s / 2, angle);
        c.Fill(Outline(inner, s * 0.012f), WithAlpha(g.dark, 0.7f));
    }
    c.Badge(Circle(s * 0.5f, s * 0.52f, s * 0.15f), Radial(s * 0.46f, s * 0.47f, s * 0.18f, g.light, g.mid), g.outline, s * 0.018f, 0);
    tp.Draw(c, "$", s * 0.5f, s * 0.52f, Label(s * 0.22f, kWhite, g.outline, s * 0.018f));
    Sparkle(c, s * 0.2f, s * 0.3f, s * 0.06f);
    return c;
}

Canvas CashStack(TextPainter& tp, int size) {
    Canvas c(size, size);
    float s = float(size);
    Palette g = GreenPalette();
    for (int i = 0; i < 4; ++i) {
        // Notes are laid from the bottom up, 0.11 apart but 0.2 high, so each covers the upper
        // part of the one below and leaves a strip of 0.09 showing.
        float y = s * (0.62f - i * 0.11f);
        Shape note = RoundRect(s * 0.12f, y, s * 0.76f, s * 0.2f, s * 0.03f);
        c.Badge(note, Linear(0, y, 0, y + s * 0.2f, g.light, g.mid), g.outline, s * 0.02f, i == 0 ? s * 0.03f : 0);
    }
    // This is the top note's position from the loop, 0.62 - 3 * 0.11 = 0.29. The band and the
    // dollar sign are placed from it, so a change to the number of notes or their spacing must be
    // made here as well.
    float y = s * 0.29f;
    c.Fill(RoundRect(s * 0.44f, y - s * 0.01f, s * 0.12f, s * 0.22f, s * 0.02f), Hex("#ffd23a"));
    tp.Draw(c, "$", s * 0.5f, y + s * 0.1f, Label(s * 0.16f, kWhite, g.outline, s * 0.014f));
    return c;
}

Canvas TokenIcon(TextPainter& tp, int size) {
    Canvas c(size, size);
    float s = float(size), cx = s / 2, cy = s / 2, r = s * 0.44f;
    Palette p{Hex("#ffd0ff"), Hex("#c33cf0"), Hex("#5b1296"), Hex("#2c0650")};
    c.Badge(Circle(cx, cy, r), Metal(cx, cy, r, p), p.outline, s * 0.03f, s * 0.03f);
    // Striped poker-chip rim.
    for (int i = 0; i < 8; ++i) {
        float a = i * kPi / 4;
        // One stripe is built at the top of the rim and turned about the centre. The angle is
        // converted because Rotate is given degrees while a is in radians. The stripe ends at
        // about 0.73 of the radius, just outside the dark disc drawn next.
        Shape stripe = Rotate(RoundRect(cx - s * 0.05f, cy - r, s * 0.1f, s * 0.12f, s * 0.02f), cx, cy, a * 180 / kPi);
        c.Fill(stripe, Color{1, 1, 1, 0.85f});
    }
    c.Fill(Circle(cx, cy, r * 0.66f), Hex("#2c0650"));
    c.Fill(Circle(cx, cy, r * 0.6f), Radial(cx - r * 0.2f, cy - r * 0.2f, r * 0.8f, Hex("#ffe46b"), Hex("#ff9d00")));
    c.Badge(Star(cx, cy, r * 0.42f, r * 0.18f, 5), Solid(kWhite), Hex("#b85a00"), s * 0.012f, 0);
    c.Gloss(Circle(cx, cy, r), cy - r, cy - r * 0.1f, 0.35f);
    (void)tp;
    return c;
}

Canvas KeyIcon(int size) {
    Canvas c(size, size);
    float s = float(size);
    Palette p = GoldPalette();
    // Cutting the hole out of the bow here keeps it empty in the joined key, because neither the
    // shaft nor the teeth reach into it.
    Shape bow = Subtract(Circle(s * 0.32f, s * 0.32f, s * 0.2f), Circle(s * 0.32f, s * 0.32f, s * 0.085f));
    Shape shaft = Segment(s * 0.44f, s * 0.44f, s * 0.82f, s * 0.82f, s * 0.06f);
    // The teeth are drawn as upright rectangles and turned 45 degrees near one of their own
    // corners, to line up with the diagonal shaft. Moving a tooth means moving its pivot by the
    // same amount.
    Shape bit1 = Rotate(RoundRect(s * 0.62f, s * 0.7f, s * 0.16f, s * 0.09f, s * 0.02f), s * 0.68f, s * 0.7f, 45);
    Shape bit2 = Rotate(RoundRect(s * 0.72f, s * 0.8f, s * 0.12f, s * 0.09f, s * 0.02f), s * 0.78f, s * 0.8f, 45);
    // The parts become one shape before the badge is drawn, so the border follows the whole
    // silhouette. Separate badges would leave border lines where the parts overlap.
    Shape key = Union(Union(bow, shaft), Union(bit1, bit2));
    c.Badge(key, Linear(0, 0, s, s, p.light, p.dark), p.outline, s * 0.03f, s * 0.03f);
    c.Fill(Circle(s * 0.32f, s * 0.32f, s * 0.14f), Color{0, 0, 0, 0});
    c.Gloss(bow, s * 0.12f, s * 0.3f, 0.4f);
    Sparkle(c, s * 0.2f, s * 0.2f, s * 0.07f);
    return c;
}

Canvas GemIcon(int size, float hue) {
    Canvas c(size, size);
    float s = float(size);
    // Every tone is made from the one hue, in degrees, so a caller can recolour the whole gem with
    // a single number.
    Color light = Hsv(hue, 0.25f, 1), mid = Hsv(hue, 0.7f, 1), dark = Hsv(hue, 0.9f, 0.65f), ink = Hsv(hue, 1, 0.3f);
    // The corners go round the gem clockwise from the upper left. The facets below reuse these
    // corners and the two at (0.38, 0.4) and (0.62, 0.4), and together they cover the outline
    // exactly. Moving a corner means changing it in each facet that uses it, or the base colour
    // shows through.
    std::vector<std::pair<float, float>> outline = {{s * 0.28f, s * 0.18f}, {s * 0.72f, s * 0.18f}, {s * 0.92f, s * 0.4f},
                                                    {s * 0.5f, s * 0.88f}, {s * 0.08f, s * 0.4f}};
    Shape gem = Polygon(outline);
    c.Badge(gem, Solid(mid), ink, s * 0.03f, s * 0.03f);
    // Facets: the table on top, the crown, and the pavilion below.
    c.Fill(Polygon({{s * 0.28f, s * 0.18f}, {s * 0.72f, s * 0.18f}, {s * 0.62f, s * 0.4f}, {s * 0.38f, s * 0.4f}}), light);
    // The tones follow a light from the upper left: the left crown is close to light and the right
    // one leans to dark, and the lower facets repeat this, with the darkest on the right.
    c.Fill(Polygon({{s * 0.08f, s * 0.4f}, {s * 0.28f, s * 0.18f}, {s * 0.38f, s * 0.4f}}), Mix(light, mid, 0.4f));
    c.Fill(Polygon({{s * 0.92f, s * 0.4f}, {s * 0.72f, s * 0.18f}, {s * 0.62f, s * 0.4f}}), Mix(mid, dark, 0.3f));
    c.Fill(Polygon({{s * 0.08f, s * 0.4f}, {s * 0.38f, s * 0.4f}, {s * 0.5f, s * 0.88f}}), Mix(mid, light, 0.2f));
    c.Fill(Polygon({{s * 0.62f, s * 0.4f}, {s * 0.92f, s * 0.4f}, {s * 0.5f, s * 0.88f}}), dark);
    c.Fill(Polygon({{s * 0.38f, s * 0.4f}, {s * 0.62f, s * 0.4f}, {s * 0.5f, s * 0.88f}}), Mix(mid, dark, 0.1f));
    Sparkle(c, s * 0.36f, s * 0.27f, s * 0.08f);
    return c;
}

Canvas FragmentIcon(int size) {
    Canvas c(size, size);
    float s = float(size);
    // A puzzle piece: a square with a knob on two sides and a notch on a third.
    Shape body = RoundRect(s * 0.2f, s * 0.28f, s * 0.52f, s * 0.52f, s * 0.06f);
    // The knobs are centred 0.06 outside the square's edge with a radius of 0.11. They meet the
    // edge on a half-width of sqrt(0.11² - 0.06²) = 0.092, less than the radius, which gives them
    // the narrow neck of a puzzle piece. The notch is centred on the edge itself, so it is a plain
    // half circle.
    body = Union(body, Circle(s * 0.46f, s * 0.22f, s * 0.11f));
    body = Union(body, Circle(s * 0.78f, s * 0.54f, s * 0.11f));
    body = Subtract(body, Circle(s * 0.2f, s * 0.54f, s * 0.09f));
    c.Badge(body, Linear(0, s * 0.1f, 0, s * 0.85f, Hex("#ffb3e6"), Hex("#e02f8f")), Hex("#5a0a36"), s * 0.03f, s * 0.03f);
    c.Gloss(body, s * 0.1f, s * 0.45f, 0.35f);
    Sparkle(c, s * 0.3f, s * 0.38f, s * 0.06f);
    return c;
}

Canvas TicketIcon(TextPainter& tp, int size, Color body, const std::string& label) {
    Canvas c(size, size);
    float s = float(size);
    Shape t = RoundRect(s * 0.08f, s * 0.26f, s * 0.84f, s * 0.48f, s * 0.06f);
    // The half-round bites are cut while the ticket is still level and turn with it afterwards.
    // Cutting after the rotation would need their turned positions.
    t = Subtract(t, Circle(s * 0.08f, s * 0.5f, s * 0.08f));
    t = Subtract(t, Circle(s * 0.92f, s * 0.5f, s * 0.08f));
    Shape ticket = Rotate(t, s / 2, s / 2, -12);
    c.Badge(ticket, Linear(0, s * 0.2f, 0, s * 0.8f, Lighten(body, 0.45f), body), Darken(body, 0.65f), s * 0.025f, s * 0.03f);
    for (int i = 0; i < 5; ++i) {
        // The perforation is turned by the same angle about the same centre as the ticket, so it
        // stays parallel to the short side. The last dash ends at 0.3 + 4 * 0.09 + 0.05 = 0.71,
        // just above the lower edge at 0.74.
        Shape dash = Rotate(RoundRect(s * 0.68f, s * 0.3f + i * s * 0.09f, s * 0.02f, s * 0.05f, s * 0.01f), s / 2, s / 2, -12);
        c.Fill(dash, WithAlpha(Darken(body, 0.5f), 0.7f));
    }
    tp.Draw(c, label, s * 0.42f, s * 0.52f, Label(s * 0.2f, kWhite, Darken(body, 0.6f), s * 0.02f, s * 0.5f));
    return c;
}

Canvas GiftCardIcon(TextPainter& tp, int size) {
    Canvas c(size, size);
    float s = float(size);
    Color orange = Hex("#ff9a1f");
    Shape card = RoundRect(s * 0.08f, s * 0.22f, s * 0.84f, s * 0.56f, s * 0.08f);
    c.Badge(card, Linear(0, s * 0.22f, 0, s * 0.78f, Hex("#ffd08a"), orange), Hex("#6b3000"), s * 0.03f, s * 0.03f);
    // The two ribbon bands cross at (0.33, 0.49), the middle of the 0.1 wide upright band and of
    // the 0.1 high level one. The star is centred there to act as the bow.
    c.Fill(RoundRect(s * 0.08f, s * 0.44f, s * 0.84f, s * 0.1f, 0), Hex("#d9412b"));
    c.Fill(RoundRect(s * 0.28f, s * 0.22f, s * 0.1f, s * 0.56f, 0), Hex("#d9412b"));
    c.Fill(Star(s * 0.33f, s * 0.49f, s * 0.1f, s * 0.05f, 6), Hex("#ffe14d"));
    tp.Draw(c, "GIFT", s * 0.65f, s * 0.34f, Label(s * 0.13f, kWhite, Hex("#6b3000"), s * 0.015f));
    c.Gloss(card, s * 0.22f, s * 0.45f, 0.3f);
    return c;
}

Canvas SpinIcon(TextPainter& tp, int size) {
    Canvas c(size, size);
    float s = float(size), cx = s / 2, cy = s / 2;
    // A little wheel of fortune.
    c.Badge(Circle(cx, cy, s * 0.42f), Solid(Hex("#ffcf33")), Hex("#7a2c00"), s * 0.03f, s * 0.03f);
    // One colour for each of the eight slices, indexed by the loop below, so the number of entries
    // and the loop's limit must stay equal.
    const char* slices[] = {"#ff4d6d", "#ffd23a", "#4dc3ff", "#7dff6a", "#c77dff", "#ff9f3a", "#4dffd8", "#ff6ad5"};
    for (int i = 0; i < 8; ++i) {
        float a0 = i * kPi / 4, a1 = a0 + kPi / 4;
        // A slice is a fan: the hub followed by seven points on the arc, 7.5 degrees apart. The
        // straight edges fall short of the true circle by less than 0.001 of the size, which the
        // ring drawn over the rim hides.
        std::vector<std::pair<float, float>> pts = {{cx, cy}};
        for (int k = 0; k <= 6; ++k) {
            float a = a0 + (a1 - a0) * k / 6;
            pts.emplace_back(cx + std::cos(a) * s * 0.36f, cy + std::sin(a) * s * 0.36f);
        }
        c.Fill(Polygon(pts), Hex(slices[i]));
    }
    c.Fill(Ring(cx, cy, s * 0.36f, s * 0.012f), Hex("#7a2c00"));
    c.Badge(Circle(cx, cy, s * 0.1f), Solid(Hex("#fff2a8")), Hex("#7a2c00"), s * 0.015f, 0);
    // The pointer starts above the wheel and has its tip at 0.18, below the rim's top at 0.14. It
    // is drawn last so that it lies over the slices.
    c.Badge(Polygon({{cx - s * 0.07f, s * 0.02f}, {cx + s * 0.07f, s * 0.02f}, {cx, s * 0.18f}}), Solid(Hex("#ff3b3b")), Hex("#5a0000"), s * 0.015f, 0);
    (void)tp;
    return c;
}

Canvas ScratchCardIcon(TextPainter& tp, int size) {
    Canvas c(size, size);
    float s = float(size);
    Shape card = Rotate(RoundRect(s * 0.14f, s * 0.1f, s * 0.72f, s * 0.8f, s * 0.07f), s / 2, s / 2, 8);
    c.Badge(card, Linear(0, 0, 0, s, Hex("#7fe3ff"), Hex("#2c7bff")), Hex("#0b2a6b"), s * 0.03f, s * 0.03f);
    // The silver area, the scratch mark and the card share one angle and centre, so they keep
    // their places relative to each other. The caption is drawn level.
    Shape silver = Rotate(RoundRect(s * 0.22f, s * 0.4f, s * 0.56f, s * 0.4f, s * 0.05f), s / 2, s / 2, 8);
    c.Fill(silver, Linear(0, s * 0.4f, s, s * 0.8f, Hex("#f4f4f4"), Hex("#9aa3ad")));
    // Scratch marks showing a gold coin underneath.
    c.Fill(Rotate(Segment(s * 0.32f, s * 0.62f, s * 0.66f, s * 0.52f, s * 0.05f), s / 2, s / 2, 8), Hex("#ffd23a"));
    tp.Draw(c, "WIN", s * 0.5f, s * 0.26f, Label(s * 0.17f, Hex("#ffe14d"), Hex("#0b2a6b"), s * 0.02f));
    return c;
}

Canvas GiftBox(int size, Color box, Color ribbon) {
    Canvas c(size, size);
    float s = float(size);
    // The lid is wider than the body by 0.06 on each side and overlaps its top by 0.04, which
    // hides the seam. Body, lid, ribbon and bow are painted in that order, each lying over the one
    // before.
    Shape body = RoundRect(s * 0.16f, s * 0.42f, s * 0.68f, s * 0.48f, s * 0.05f);
    Shape lid = RoundRect(s * 0.1f, s * 0.3f, s * 0.8f, s * 0.16f, s * 0.04f);
    Color ink = Darken(box, 0.7f);
    c.Badge(body, Linear(0, s * 0.42f, 0, s * 0.9f, Lighten(box, 0.3f), Darken(box, 0.2f)), ink, s * 0.025f, s * 0.03f);
    c.Badge(lid, Linear(0, s * 0.3f, 0, s * 0.46f, Lighten(box, 0.45f), box), ink, s * 0.025f, 0);
    c.Fill(RoundRect(s * 0.44f, s * 0.3f, s * 0.12f, s * 0.6f, 0), ribbon);
    // The bow: two loops and a knot.
    Shape loopL = Rotate(Ellipse(s * 0.38f, s * 0.22f, s * 0.12f, s * 0.07f), s * 0.38f, s * 0.22f, 25);
    // The right loop mirrors the left one about the middle: 0.38 becomes 0.62 and the angle
    // changes sign. Both loops are joined before drawing, and the knot afterwards covers the gap
    // between them.
    Shape loopR = Rotate(Ellipse(s * 0.62f, s * 0.22f, s * 0.12f, s * 0.07f), s * 0.62f, s * 0.22f, -25);
    c.Badge(Union(loopL, loopR), Solid(ribbon), Darken(ribbon, 0.6f), s * 0.02f, 0);
    c.Badge(Circle(s * 0.5f, s * 0.27f, s * 0.06f), Solid(Lighten(ribbon, 0.2f)), Darken(ribbon, 0.6f), s * 0.02f, 0);
    c.Gloss(lid, s * 0.3f, s * 0.4f, 0.35f);
    return c;
}

Canvas Chest(int size) {
    Canvas c(size, size);
    float s = float(size);
    Color wood = Hex("#b5651d"), ink = Hex("#3a1a05"), gold = Hex("#ffcc33");
    Shape body = RoundRect(s * 0.1f, s * 0.45f, s * 0.8f, s * 0.42f, s * 0.05f);
    // The ellipse is centred on the rectangle's lower edge, so the cut keeps its upper half: a
    // dome with a flat base at its widest point, as wide as the body and overlapping it slightly.
    Shape lid = Intersect(Ellipse(s * 0.5f, s * 0.47f, s * 0.4f, s * 0.25f), RoundRect(s * 0.1f, s * 0.2f, s * 0.8f, s * 0.27f, 0));
    c.Badge(body, Linear(0, s * 0.45f, 0, s * 0.87f, Lighten(wood, 0.2f), Darken(wood, 0.3f)), ink, s * 0.025f, s * 0.03f);
    c.Badge(lid, Linear(0, s * 0.2f, 0, s * 0.47f, Lighten(wood, 0.35f), wood), ink, s * 0.025f, 0);
    // The numbers are the left edges of straps 0.06 wide. Their middles are at 0.25 and 0.75, so
    // the pair is symmetrical.
    for (float x : {0.22f, 0.72f}) c.Fill(RoundRect(s * x, s * 0.22f, s * 0.06f, s * 0.65f, s * 0.01f), gold);
    c.Fill(RoundRect(s * 0.1f, s * 0.44f, s * 0.8f, s * 0.05f, 0), gold);
    c.Badge(RoundRect(s * 0.42f, s * 0.44f, s * 0.16f, s * 0.18f, s * 0.03f), Solid(gold), ink, s * 0.015f, 0);
    c.Fill(Circle(s * 0.5f, s * 0.52f, s * 0.025f), ink);
    c.Gloss(lid, s * 0.2f, s * 0.36f, 0.3f);
    return c;
}

Canvas VipCard(TextPainter& tp, int w, int h) {
    Canvas c(w, h);
    // Positions follow the width and the height separately, while corner radii and line widths use
    // the shorter side. Otherwise a wide card would get a border and corners out of proportion to
    // its height.
    float fw = float(w), fh = float(h), u = std::min(fw, fh);
    Shape card = RoundRect(fw * 0.05f, fh * 0.06f, fw * 0.9f, fh * 0.86f, u * 0.1f);
    c.Badge(card, LinearStops(0, 0, fw, fh, {{0, Hex("#3a0b6b")}, {0.5f, Hex("#7b2cd6")}, {1, Hex("#24064a")}}), Hex("#ffcf40"), u * 0.04f, u * 0.04f);
    c.Fill(Outline(RoundRect(fw * 0.1f, fh * 0.14f, fw * 0.8f, fh * 0.7f, u * 0.07f), u * 0.015f), Hex("#ffcf40"));
    tp.Draw(c, "VIP", fw * 0.5f, fh * 0.5f, Label(fh * 0.42f, Hex("#ffe680"), Hex("#5a2b00"), u * 0.03f, fw * 0.7f));
    Sparkle(c, fw * 0.2f, fh * 0.26f, u * 0.08f);
    Sparkle(c, fw * 0.82f, fh * 0.7f, u * 0.06f);
    c.Gloss(card, fh * 0.06f, fh * 0.45f, 0.25f);
    return c;
}

Canvas BigCashIcon(TextPainter& tp, int size, int row) {
    // Rows 1..3: the grand, major and mini jackpot tokens (red, purple, blue).
    const char* hues[] = {"#ff3b30", "#b44dff", "#2f8cff"};
    const char* names[] = {"GRAND", "MAJOR", "MINI"};
    // Row numbers start at 1 and are clamped before they become an index, so the two arrays can't
    // be read out of range: 0 gives the first token and 7 the last.
    int i = std::clamp(row, 1, 3) - 1;
    Color base = Hex(hues[i]);
    Canvas c(size, size);
    float s = float(size), cx = s / 2, cy = s / 2, r = s * 0.44f;
    Palette p{Lighten(base, 0.6f), base, Darken(base, 0.45f), Darken(base, 0.75f)};
    c.Badge(Circle(cx, cy, r), Metal(cx, cy, r, p), Hex("#ffcf40"), s * 0.04f, s * 0.03f);
    c.Fill(Ring(cx, cy, r * 0.8f, s * 0.015f), Hex("#ffe680"));
    tp.Draw(c, "$", cx, cy - r * 0.25f, Label(s * 0.36f, Hex("#ffe680"), p.outline, s * 0.03f));
    tp.Draw(c, names[i], cx, cy + r * 0.48f, Label(s * 0.14f, kWhite, p.outline, s * 0.02f, r * 1.4f));
    c.Gloss(Circle(cx, cy, r), cy - r, cy - r * 0.2f, 0.35f);
    return c;
}

Canvas CashBubble(TextPainter& tp, int size) {
    Canvas c(size, size);
    float s = float(size), cx = s / 2, cy = s / 2, r = s * 0.44f;
    c.Fill(Circle(cx, cy, r), Radial(cx, cy, r, Color{0.6f, 1, 0.7f, 0.25f}, Color{0.3f, 0.9f, 0.5f, 0.6f}));
    c.Fill(Ring(cx, cy, r, s * 0.015f), Color{0.8f, 1, 0.85f, 0.9f});
    // The cash is drawn on its own smaller canvas and laid in at 0.2 of the size. With its width
    // of 0.6 that leaves the same margin on each side, give or take the pixel lost by cutting to
    // whole numbers. It goes in before the sheen so that it looks enclosed by the bubble.
    Canvas cash = CashStack(tp, int(s * 0.6f));
    c.Composite(cash, int(s * 0.2f), int(s * 0.2f));
    // The bubble's sheen over its content.
    c.Fill(Ellipse(cx - r * 0.4f, cy - r * 0.5f, r * 0.28f, r * 0.14f), Color{1, 1, 1, 0.6f});
    c.Fill(Circle(cx + r * 0.55f, cy + r * 0.45f, r * 0.07f), Color{1, 1, 1, 0.5f});
    return c;
}

Canvas LuckyCash(TextPainter& tp, int size) {
    Canvas c(size, size);
    float s = float(size);
    // A red envelope with a gold seal.
    Shape env = RoundRect(s * 0.18f, s * 0.1f, s * 0.64f, s * 0.8f, s * 0.06f);
    c.Badge(env, Linear(0, s * 0.1f, 0, s * 0.9f, Hex("#ff5a4a"), Hex("#c0101a")), Hex("#5a0006"), s * 0.03f, s * 0.03f);
    // The flap is an ellipse centred on the envelope's top edge. The intersection removes its
    // upper half and keeps the rest inside the paper. Its lowest point is at 0.1 + 0.3 = 0.4,
    // where the seal is centred.
    c.Fill(Intersect(Ellipse(s * 0.5f, s * 0.1f, s * 0.36f, s * 0.3f), env), Hex("#e0262e"));
    c.Badge(Circle(s * 0.5f, s * 0.4f, s * 0.12f), Radial(s * 0.46f, s * 0.36f, s * 0.14f, Hex("#fff1a0"), Hex("#ffb800")), Hex("#7a3c00"), s * 0.015f, 0);
    tp.Draw(c, "$", s * 0.5f, s * 0.4f, Label(s * 0.16f, Hex("#c0101a"), Hex("#fff1a0"), s * 0.008f));
    tp.Draw(c, "LUCKY", s * 0.5f, s * 0.7f, Label(s * 0.13f, Hex("#ffe14d"), Hex("#5a0006"), s * 0.015f, s * 0.56f));
    return c;
}

Canvas Sevens(TextPainter& tp, int size, Color fill, Color outline) {
    Canvas c(size, size);
    float s = float(size);
    TextStyle t = Label(s * 0.56f, fill, outline, s * 0.045f, s * 0.94f);
    // The gradient replaces Label's solid fill and spans 0.28 to 0.72 of the height, about where
    // the digits stand, so they go from pale at the top to the full colour at the base.
    t.fill = Linear(0, s * 0.28f, 0, s * 0.72f, Lighten(fill, 0.55f), fill);
    tp.Draw(c, "777", s * 0.5f, s * 0.52f, t);
    Sparkle(c, s * 0.2f, s * 0.28f, s * 0.07f);
    Sparkle(c, s * 0.84f, s * 0.7f, s * 0.05f);
    return c;
}

Canvas Multiplier(TextPainter& tp, int size, const std::string& label, Color fill) {
    Canvas c(size, size);
    float s = float(size);
    c.Badge(Star(s / 2, s / 2, s * 0.46f, s * 0.34f, 12), Radial(s * 0.45f, s * 0.4f, s * 0.5f, Lighten(fill, 0.5f), fill), Darken(fill, 0.7f), s * 0.02f, s * 0.02f);
    tp.Draw(c, label, s / 2, s / 2, Label(s * 0.34f, kWhite, Darken(fill, 0.7f), s * 0.03f, s * 0.7f));
    return c;
}

// ---- prizes -------------------------------------------------------------------------------

Canvas Prize(TextPainter& tp, int size, const std::string& kind) {
    // Chooses the drawing by comparing the kind with exact, case-sensitive names. A name that
    // matches nothing is no error: it falls through to the cash card at the end.
    Canvas c(size, size);
    float s = float(size);
    const Color ink = Hex("#1d1f33");
    auto screen = [&](Shape sh) {
        // The gradient is laid over the whole canvas and not over the screen's own box, so a small
        // screen shows only the middle part of the colours. The gloss below does use the shape's
        // bounds, and covers the upper half of whichever screen is passed.
        c.Fill(sh, LinearStops(0, 0, s, s, {{0, Hex("#49d2ff")}, {0.55f, Hex("#7b5cff")}, {1, Hex("#ff5cc8")}}));
        c.Gloss(sh, sh.bounds.y, sh.bounds.y + sh.bounds.h * 0.5f, 0.3f);
    };
    if (kind == "Macbook") {
        Shape lid = RoundRect(s * 0.18f, s * 0.2f, s * 0.64f, s * 0.44f, s * 0.04f);
        c.Badge(lid, Solid(Hex("#c9ced6")), ink, s * 0.02f, s * 0.03f);
        screen(RoundRect(s * 0.22f, s * 0.24f, s * 0.56f, s * 0.36f, s * 0.02f));
        // The base is a narrow trapezoid joined to a rounded bar. The slanted part reads as the
        // keyboard deck seen from the front, and the bar as its front edge.
        Shape base = Polygon({{s * 0.1f, s * 0.7f}, {s * 0.9f, s * 0.7f}, {s * 0.84f, s * 0.66f}, {s * 0.16f, s * 0.66f}});
        c.Badge(Union(base, RoundRect(s * 0.1f, s * 0.68f, s * 0.8f, s * 0.05f, s * 0.02f)), Linear(0, s * 0.66f, 0, s * 0.73f, Hex("#eef1f5"), Hex("#9aa1ab")), ink, s * 0.02f, 0);
    } else if (kind == "SamsungPhone" || kind == "iPad") {
        bool tablet = kind == "iPad";
        // The phone and the tablet differ only in proportions and body colour; everything below is
        // worked out from w and h around the centre. The phone spans 0.3 to 0.7 across and 0.11 to
        // 0.89 down, and its screen is inset by 0.03 at the sides and 0.05 at the top and bottom.
        float w = tablet ? 0.6f : 0.4f, h = tablet ? 0.76f : 0.78f;
        Shape body = RoundRect(s * (0.5f - w / 2), s * (0.5f - h / 2), s * w, s * h, s * (tablet ? 0.06f : 0.07f));
        c.Badge(body, Solid(tablet ? Hex("#e4e7ec") : Hex("#2a2d3a")), ink, s * 0.02f, s * 0.03f);
        screen(RoundRect(s * (0.5f - w / 2 + 0.03f), s * (0.5f - h / 2 + 0.05f), s * (w - 0.06f), s * (h - 0.1f), s * 0.03f));
        c.Fill(Circle(s * 0.5f, s * (0.5f - h / 2 + 0.025f), s * 0.01f), Hex("#555a66"));
    } else if (kind == "SonyTV") {
        Shape body = RoundRect(s * 0.08f, s * 0.18f, s * 0.84f, s * 0.52f, s * 0.03f);
        c.Badge(body, Solid(Hex("#1f2230")), ink, s * 0.02f, s * 0.03f);
        screen(RoundRect(s * 0.11f, s * 0.21f, s * 0.78f, s * 0.46f, s * 0.015f));
        c.Badge(Polygon({{s * 0.42f, s * 0.7f}, {s * 0.58f, s * 0.7f}, {s * 0.66f, s * 0.8f}, {s * 0.34f, s * 0.8f}}), Solid(Hex("#4a4f60")), ink, s * 0.015f, 0);
    } else if (kind == "LV_Bag") {
        // The inner ellipse sits 0.02 lower than the outer one, so the strap is 0.06 thick at the
        // top and thins towards the bottom. The bag is drawn afterwards and covers the lower part
        // of the loop.
        Shape handle = Subtract(Ellipse(s * 0.5f, s * 0.36f, s * 0.22f, s * 0.2f), Ellipse(s * 0.5f, s * 0.38f, s * 0.16f, s * 0.16f));
        c.Badge(handle, Solid(Hex("#8a4b1c")), ink, s * 0.015f, 0);
        Shape bag = Polygon({{s * 0.2f, s * 0.4f}, {s * 0.8f, s * 0.4f}, {s * 0.88f, s * 0.84f}, {s * 0.12f, s * 0.84f}});
        c.Badge(bag, Linear(0, s * 0.4f, 0, s * 0.84f, Hex("#c98a4b"), Hex("#7a4317")), ink, s * 0.02f, s * 0.03f);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 3; ++j)
                c.Fill(Star(s * (0.28f + i * 0.15f), s * (0.52f + j * 0.11f), s * 0.03f, s * 0.013f, 4, 0), Hex("#f2cf8a"));
        c.Fill(RoundRect(s * 0.44f, s * 0.44f, s * 0.12f, s * 0.05f, s * 0.01f), Hex("#ffd54a"));
    } else if (kind == "DysonHairDryer") {
        // The head is an open ring with a small dot in the middle. The handle is drawn before it
        // although it is declared after, so the ring lies over the handle's upper end.
        Shape head = Union(Ring(s * 0.42f, s * 0.36f, s * 0.16f, s * 0.07f), Circle(s * 0.42f, s * 0.36f, s * 0.02f));
        Shape handle = RoundRect(s * 0.36f, s * 0.44f, s * 0.12f, s * 0.42f, s * 0.05f);
        c.Badge(handle, Linear(s * 0.36f, 0, s * 0.48f, 0, Hex("#ff7ad0"), Hex("#a3167a")), ink, s * 0.02f, s * 0.03f);
        c.Badge(head, Linear(0, s * 0.2f, 0, s * 0.52f, Hex("#cfd6e4"), Hex("#6f7a8f")), ink, s * 0.02f, 0);
        // The streaks start 0.06 apart and end 0.08 apart, so the air spreads out as it leaves the
        // head.
        for (int i = 0; i < 3; ++i) c.Fill(Segment(s * 0.66f, s * (0.3f + i * 0.06f), s * 0.86f, s * (0.28f + i * 0.08f), s * 0.012f), Color{0.5f, 0.8f, 1, 0.8f});
    } else if (kind == "Switch") {
        // The two grips reach 0.02 under the middle part, which is drawn after them, so no gap can
        // show between the pieces.
        c.Badge(RoundRect(s * 0.06f, s * 0.3f, s * 0.2f, s * 0.4f, s * 0.08f), Solid(Hex("#00c3e3")), ink, s * 0.02f, s * 0.03f);
        c.Badge(RoundRect(s * 0.74f, s * 0.3f, s * 0.2f, s * 0.4f, s * 0.08f), Solid(Hex("#ff4554")), ink, s * 0.02f, s * 0.03f);
        c.Badge(RoundRect(s * 0.24f, s * 0.3f, s * 0.52f, s * 0.4f, s * 0.02f), Solid(Hex("#2d2f36")), ink, s * 0.02f, 0);
        screen(RoundRect(s * 0.27f, s * 0.33f, s * 0.46f, s * 0.34f, s * 0.015f));
        c.Fill(Circle(s * 0.16f, s * 0.42f, s * 0.035f), ink);
        // Quarter turns place the four small buttons right, below, left and above their common
        // centre.
        for (int i = 0; i < 4; ++i) c.Fill(Circle(s * 0.84f + std::cos(i * kPi / 2) * s * 0.04f, s * 0.46f + std::sin(i * kPi / 2) * s * 0.04f, s * 0.015f), ink);
    } else if (kind == "PhilipsCoffeeMachine") {
        c.Badge(RoundRect(s * 0.2f, s * 0.14f, s * 0.6f, s * 0.74f, s * 0.06f), Linear(0, s * 0.14f, 0, s * 0.88f, Hex("#4b4f5c"), Hex("#1d1f26")), ink, s * 0.02f, s * 0.03f);
        c.Fill(RoundRect(s * 0.28f, s * 0.5f, s * 0.44f, s * 0.3f, s * 0.03f), Hex("#0e0f14"));
        c.Badge(RoundRect(s * 0.4f, s * 0.6f, s * 0.2f, s * 0.16f, s * 0.03f), Solid(kWhite), ink, s * 0.012f, 0);
        c.Fill(RoundRect(s * 0.43f, s * 0.62f, s * 0.14f, s * 0.04f, s * 0.01f), Hex("#6b3a1e"));
        c.Fill(Circle(s * 0.5f, s * 0.3f, s * 0.08f), Hex("#e3b04b"));
        c.Fill(Circle(s * 0.5f, s * 0.3f, s * 0.05f), Hex("#7a5420"));
        for (int i = 0; i < 2; ++i) c.Fill(Segment(s * (0.46f + i * 0.08f), s * 0.56f, s * (0.48f + i * 0.08f), s * 0.46f, s * 0.01f), Color{1, 1, 1, 0.5f});
    } else if (kind == "GucciPerfume") {
        c.Badge(RoundRect(s * 0.42f, s * 0.12f, s * 0.16f, s * 0.16f, s * 0.03f), Linear(0, s * 0.12f, 0, s * 0.28f, Hex("#ffe58a"), Hex("#c79a1e")), ink, s * 0.02f, 0);
        Shape bottle = RoundRect(s * 0.22f, s * 0.28f, s * 0.56f, s * 0.6f, s * 0.12f);
        // The glass has an alpha below 1. The liquid and the label are drawn over it and not
        // behind it, so they keep their full colours.
        c.Badge(bottle, Solid(Color{0.95f, 0.6f, 0.85f, 0.85f}), ink, s * 0.02f, s * 0.03f);
        c.Fill(RoundRect(s * 0.26f, s * 0.5f, s * 0.48f, s * 0.34f, s * 0.09f), Hex("#e04aa8"));
        c.Fill(RoundRect(s * 0.34f, s * 0.42f, s * 0.32f, s * 0.14f, s * 0.03f), Hex("#fff3d6"));
        c.Gloss(bottle, s * 0.28f, s * 0.6f, 0.4f);
    } else if (kind == "ChanelLipstick") {
        // The upper edge slopes from 0.3 on the left to 0.2 on the right, the slanted cut of a
        // lipstick. The tip, the metal collar and the case meet edge to edge at 0.36 and 0.5.
        Shape tip = Polygon({{s * 0.4f, s * 0.36f}, {s * 0.6f, s * 0.36f}, {s * 0.6f, s * 0.2f}, {s * 0.4f, s * 0.3f}});
        c.Badge(tip, Linear(s * 0.4f, 0, s * 0.6f, 0, Hex("#ff4d7a"), Hex("#b0002f")), ink, s * 0.02f, 0);
        c.Badge(RoundRect(s * 0.38f, s * 0.36f, s * 0.24f, s * 0.14f, s * 0.02f), Linear(s * 0.38f, 0, s * 0.62f, 0, Hex("#fff1a8"), Hex("#c08a12")), ink, s * 0.02f, 0);
        c.Badge(RoundRect(s * 0.34f, s * 0.5f, s * 0.32f, s * 0.38f, s * 0.04f), Linear(s * 0.34f, 0, s * 0.66f, 0, Hex("#3a3a44"), Hex("#0c0c10")), ink, s * 0.02f, s * 0.03f);
        c.Fill(RoundRect(s * 0.4f, s * 0.54f, s * 0.05f, s * 0.3f, s * 0.02f), Color{1, 1, 1, 0.25f});
    } else {  // CashCard and anything unknown: a gold-edged cash card
        Shape card = RoundRect(s * 0.08f, s * 0.22f, s * 0.84f, s * 0.56f, s * 0.07f);
        c.Badge(card, LinearStops(0, s * 0.22f, s, s * 0.78f, {{0, Hex("#5fe07a")}, {1, Hex("#0f8a3a")}}), Hex("#ffcf40"), s * 0.025f, s * 0.03f);
        c.Fill(RoundRect(s * 0.16f, s * 0.32f, s * 0.14f, s * 0.1f, s * 0.02f), Hex("#ffd54a"));
        tp.Draw(c, "$200", s * 0.56f, s * 0.56f, Label(s * 0.2f, kWhite, Hex("#064a1c"), s * 0.02f, s * 0.6f));
        tp.Draw(c, "CASH", s * 0.7f, s * 0.36f, Label(s * 0.1f, Hex("#ffe680"), Hex("#064a1c"), s * 0.01f));
        c.Gloss(card, s * 0.22f, s * 0.5f, 0.3f);
    }
    return c;
}

// ---- payout methods -----------------------------------------------------------------------

namespace {
Color BrandColor(const std::string& method) {
    // The hue comes from the name alone, so a method has the same colour on its logo and on its
    // card, and adding or reordering methods leaves the others as they were. Two names can land on
    // similar hues. Saturation and brightness are fixed, which suits the white lettering.
    float hue = float(NameHash(method) % 360);
    return Hsv(hue, 0.7f, 0.85f);
}
}  // namespace

Canvas PayLogo(TextPainter& tp, int size, const std::string& method, bool giftCard) {
    Canvas c(size, size);
    float s = float(size);
    Color base = giftCard ? Hex("#ff9a1f") : BrandColor(method);
    Shape badge = RoundRect(s * 0.06f, s * 0.06f, s * 0.88f, s * 0.88f, s * 0.2f);
    c.Badge(badge, Linear(0, 0, 0, s, Lighten(base, 0.35f), Darken(base, 0.15f)), kWhite, s * 0.03f, s * 0.03f);
    // Takes two letters when the second is also a capital, otherwise one: "ABc" gives "AB" and
    // "Abc" gives "A". The length is tested before the second character is read, and an empty name
    // gives an empty string. The cast is needed because isupper is undefined for negative values.
    std::string initial = method.substr(0, method.size() >= 2 && std::isupper(static_cast<unsigned char>(method[1])) ? 2 : 1);
    // The large initials and the full name below are each held to 0.8 of the badge's size. The
    // name therefore has a limit however long it is.
    tp.Draw(c, initial, s * 0.5f, s * 0.42f, Label(s * 0.4f, kWhite, Darken(base, 0.6f), s * 0.025f, s * 0.8f));
    tp.Draw(c, method, s * 0.5f, s * 0.76f, Label(s * 0.15f, kWhite, Darken(base, 0.6f), s * 0.012f, s * 0.8f));
    c.Gloss(badge, s * 0.06f, s * 0.45f, 0.3f);
    return c;
}

Canvas PayCard(TextPainter& tp, int w, int h, const std::string& method, bool giftCard) {
    Canvas c(w, h);
    float fw = float(w), fh = float(h), u = std::min(fw, fh);
    Color base = giftCard ? Hex("#ff9a1f") : BrandColor(method);
    Shape card = RoundRect(fw * 0.04f, fh * 0.06f, fw * 0.92f, fh * 0.86f, u * 0.12f);
    c.Badge(card, LinearStops(0, 0, fw, fh, {{0, Lighten(base, 0.4f)}, {0.6f, base}, {1, Darken(base, 0.35f)}}), kWhite, u * 0.03f, u * 0.04f);
    // A band of lighter circles gives the card some pattern.
    c.Fill(Intersect(Circle(fw * 0.85f, fh * 0.1f, fh * 0.55f), card), WithAlpha(kWhite, 0.14f));
    // The second circle overlaps the first, and the two thin layers of white add up where they
    // cross. Both are cut to the card so that they don't run past its rounded corners.
    c.Fill(Intersect(Circle(fw * 0.95f, fh * 0.2f, fh * 0.35f), card), WithAlpha(kWhite, 0.12f));
    if (giftCard) {
        c.Fill(RoundRect(fw * 0.04f, fh * 0.62f, fw * 0.92f, fh * 0.1f, 0), Hex("#d9412b"));
        tp.Draw(c, "GIFT CARD", fw * 0.5f, fh * 0.82f, Label(fh * 0.13f, kWhite, Darken(base, 0.6f), u * 0.012f, fw * 0.8f));
    } else {
        // Payment cards get a metal chip and groups of masked digits in place of the gift ribbon.
        // The four groups are centred at 0.2, 0.4, 0.6 and 0.8 of the width, and are drawn without
        // an outline, so Label gives them no shadow.
        c.Badge(RoundRect(fw * 0.1f, fh * 0.2f, fw * 0.14f, fh * 0.18f, u * 0.03f), Linear(0, fh * 0.2f, 0, fh * 0.38f, Hex("#fff1a8"), Hex("#d4a21a")), Darken(base, 0.5f), u * 0.01f, 0);
        for (int i = 0; i < 4; ++i)
            tp.Draw(c, "****", fw * (0.2f + i * 0.2f), fh * 0.82f, Label(fh * 0.1f, WithAlpha(kWhite, 0.8f), Color{0, 0, 0, 0}, 0));
    }
    tp.Draw(c, method, fw * 0.5f, fh * 0.5f, Label(fh * 0.26f, kWhite, Darken(base, 0.65f), u * 0.025f, fw * 0.82f));
    c.Gloss(card, fh * 0.06f, fh * 0.45f, 0.25f);
    return c;
}

Canvas BackButton(int size) {
    Canvas c(size, size);
    float s = float(size);
    c.Badge(Circle(s / 2, s / 2, s * 0.4f), Radial(s * 0.44f, s * 0.4f, s * 0.45f, Hex("#7fd0ff"), Hex("#1a6fd6")), kWhite, s * 0.06f, s * 0.04f);
    // Seven corners from the tip round over the top: the head spans 0.3 to 0.7 and the shaft 0.42
    // to 0.58, both even about the middle line at 0.5. A change above that line needs its mirror
    // image below.
    Shape arrow = Polygon({{s * 0.28f, s * 0.5f}, {s * 0.5f, s * 0.3f}, {s * 0.5f, s * 0.42f}, {s * 0.72f, s * 0.42f},
                           {s * 0.72f, s * 0.58f}, {s * 0.5f, s * 0.58f}, {s * 0.5f, s * 0.7f}});
    c.Badge(arrow, Solid(kWhite), Hex("#0b3a80"), s * 0.015f, 0);
    c.Gloss(Circle(s / 2, s / 2, s * 0.36f), s * 0.14f, s * 0.45f, 0.35f);
    return c;
}

Canvas MailIcon(int size) {
    Canvas c(size, size);
    float s = float(size);
    Shape body = RoundRect(s * 0.12f, s * 0.24f, s * 0.76f, s * 0.52f, s * 0.06f);
    c.Badge(body, Linear(0, s * 0.24f, 0, s * 0.76f, Hex("#ffffff"), Hex("#d6e4f5")), Hex("#1a4a8a"), s * 0.03f, s * 0.03f);
    // The two strokes share the end point (0.5, 0.54), so they join in a clean V for the flap.
    Shape flap = Union(Segment(s * 0.16f, s * 0.3f, s * 0.5f, s * 0.54f, s * 0.025f),
                       Segment(s * 0.5f, s * 0.54f, s * 0.84f, s * 0.3f, s * 0.025f));
    c.Fill(flap, Hex("#1a4a8a"));
    return c;
}

Canvas HistoryIcon(int size) {
    Canvas c(size, size);
    float s = float(size), cx = s / 2, cy = s / 2;
    c.Badge(Circle(cx, cy, s * 0.38f), Radial(s * 0.44f, s * 0.4f, s * 0.45f, Hex("#fff3c4"), Hex("#ffb21a")), Hex("#6a3a00"), s * 0.04f, s * 0.03f);
    c.Fill(Ring(cx, cy, s * 0.3f, s * 0.015f), Hex("#6a3a00"));
    // The first hand points straight up and the second, shorter one down to the right, so the
    // clock reads a little before four. The dot drawn next covers the joint.
    c.Fill(Union(Segment(cx, cy, cx, s * 0.28f, s * 0.035f), Segment(cx, cy, s * 0.66f, s * 0.58f, s * 0.035f)), Hex("#6a3a00"));
    c.Fill(Circle(cx, cy, s * 0.05f), Hex("#6a3a00"));
    return c;
}

Canvas ScreenBackdrop(int w, int h) {
    Canvas c(w, h);
    float fw = float(w), fh = float(h);
    c.Fill(RoundRect(0, 0, fw, fh, 0), LinearStops(0, 0, 0, fh, {{0, Hex("#5b2ca8")}, {0.5f, Hex("#3a1a7e")}, {1, Hex("#1e0e4a")}}));
    return c;
}

Canvas StepDisc(TextPainter& tp, int size, const std::string& number) {
    Canvas c(size, size);
    float s = float(size);
    Color base = Hex("#3ccf4e");
    c.Badge(Circle(s / 2, s / 2, s * 0.42f), Radial(s * 0.44f, s * 0.4f, s * 0.45f, Lighten(base, 0.5f), Darken(base, 0.2f)), kWhite, s * 0.06f, s * 0.03f);
    tp.Draw(c, number, s * 0.5f, s * 0.52f, Label(s * 0.5f, kWhite, Darken(base, 0.6f), s * 0.03f, s * 0.8f));
    return c;
}

// ---- interface pieces ---------------------------------------------------------------------

Canvas Button(int w, int h, Color base, float radius) {
    Canvas c(w, h);
    float fw = float(w), fh = float(h);
    // This picture uses fixed pixel insets, so its borders and lip keep their thickness at any
    // size. For a height of 80 the lip spans 4 to 78 and the face 2 to 72, leaving 6 pixels of lip
    // showing below. The height must be well over 10 for the face to have any.
    Color ink = Darken(base, 0.6f);
    // The lower lip gives the button depth; the face sits on it.
    Shape lip = RoundRect(2, 4, fw - 4, fh - 6, radius);
    Shape face = RoundRect(2, 2, fw - 4, fh - 10, radius);
    // The order matters: the lip's ink, the lip, the face's ink, the face. The face's border is
    // drawn over the lip and so separates the two.
    c.Fill(Grow(lip, 1.5f), ink);
    c.Fill(lip, Darken(base, 0.3f));
    c.Fill(Grow(face, 1.5f), ink);
    c.Fill(face, Linear(0, 2, 0, fh - 8, Lighten(base, 0.35f), base));
    c.Fill(Outline(Grow(face, -3), 1.5f), WithAlpha(Lighten(base, 0.6f), 0.6f));
    c.Gloss(Grow(face, -4), 6, fh * 0.48f, 0.4f);
    return c;
}

Canvas Panel(int w, int h, Color top, Color bottom, Color frame, float radius) {
    Canvas c(w, h);
    float fw = float(w), fh = float(h);
    // The bottom margin is 8 pixels against 4 on the other sides, which leaves room for the shadow
    // that is shifted downwards. The shadow goes first so that the panel covers all but its edge.
    Shape outer = RoundRect(4, 4, fw - 8, fh - 12, radius);
    c.Shadow(outer, 0, 4, 6, {0, 0, 0, 0.35f});
    c.Fill(outer, Linear(0, 0, 0, fh, Lighten(frame, 0.25f), Darken(frame, 0.2f)));
    // Shrinking by 10 makes the visible frame 10 pixels wide. The dark shape drawn next is 2
    // pixels larger than the inner area and leaves a thin line between the frame and the filling.
    Shape inner = Grow(outer, -10);
    c.Fill(Grow(inner, 2), Darken(frame, 0.5f));
    c.Fill(inner, Linear(0, 14, 0, fh - 22, top, bottom));
    c.Gloss(outer, 4, 30, 0.35f);
    return c;
}

Canvas Frame(int w, int h, Color frame, float radius, float t) {
    Canvas c(w, h);
    float fw = float(w), fh = float(h);
    Shape outer = RoundRect(3, 3, fw - 6, fh - 6, radius);
    // Removing a copy shrunk by t leaves a band t pixels wide, and the middle is never painted, so
    // whatever lies behind the frame can show. Growing the band for the border widens it both
    // outwards and inwards.
    Shape ring = Subtract(outer, Grow(outer, -t));
    c.Fill(Grow(ring, 1.5f), Darken(frame, 0.6f));
    c.Fill(ring, Linear(0, 0, 0, fh, Lighten(frame, 0.4f), frame));
    return c;
}

Canvas TitleRibbon(int w, int h, Color base) {
    Canvas c(w, h);
    float fw = float(w), fh = float(h);
    Color ink = Darken(base, 0.6f);
    // The fifth point, at 0.61, is halfway between 0.3 and 0.92 and pulls the outer edge in to
    // form the swallowtail. The tails reach in to 0.16 while the band starts at 0.1, so the band
    // drawn later hides their inner ends.
    Shape tailL = Polygon({{2, fh * 0.3f}, {fw * 0.16f, fh * 0.3f}, {fw * 0.16f, fh * 0.92f}, {2, fh * 0.92f}, {fw * 0.06f, fh * 0.61f}});
    Shape tailR = Polygon({{fw - 2, fh * 0.3f}, {fw * 0.84f, fh * 0.3f}, {fw * 0.84f, fh * 0.92f}, {fw - 2, fh * 0.92f}, {fw * 0.94f, fh * 0.61f}});
    c.Badge(Union(tailL, tailR), Solid(Darken(base, 0.3f)), ink, 2, 3);
    Shape band = RoundRect(fw * 0.1f, fh * 0.08f, fw * 0.8f, fh * 0.7f, fh * 0.12f);
    c.Badge(band, Linear(0, fh * 0.08f, 0, fh * 0.78f, Lighten(base, 0.35f), base), ink, 2.5f, 3);
    c.Gloss(band, fh * 0.08f, fh * 0.4f, 0.35f);
    return c;
}

Canvas ProgressBack(int w, int h) {
    Canvas c(w, h);
    float fw = float(w), fh = float(h);
    // The corner radius is half the bar's height after the 1 pixel inset, which makes the ends
    // full half circles. ProgressFill does the same with an inset of 3, so it fits inside this bar
    // with a margin of 2 pixels.
    Shape bar = RoundRect(1, 1, fw - 2, fh - 2, fh / 2 - 1);
    c.Fill(bar, Hex("#2a1748"));
    c.Fill(Grow(bar, -2.5f), Linear(0, 0, 0, fh, Hex("#140a26"), Hex("#3d2566")));
    return c;
}

Canvas ProgressFill(int w, int h, Color base) {
    Canvas c(w, h);
    float fw = float(w), fh = float(h);
    Shape bar = RoundRect(3, 3, fw - 6, fh - 6, fh / 2 - 3);
    c.Fill(bar, Linear(0, 3, 0, fh - 3, Lighten(base, 0.4f), Darken(base, 0.15f)));
    // Diagonal candy stripes.
    c.Fill(Intersect(bar, {[=](float x, float y) {
                               // Pixels with the same x + y lie on one diagonal, so the remainder
                               // repeats slanted stripes every 1.2 bar heights. Adding 1000 keeps
                               // the sum positive near the left edge, as fmod would return a
                               // negative remainder for a negative sum.
                               float v = std::fmod(x + y + 1000.0f, fh * 1.2f);
                               // Negative within 0.22 of a height of the stripe's middle and
                               // positive beyond it. For a bar 50 high the pattern repeats every
                               // 60, with the stripe between 4 and 26. Intersecting with the bar
                               // cuts the stripes to its rounded ends.
                               return std::abs(v - fh * 0.3f) - fh * 0.22f;
                           },
                           bar.bounds}),
           WithAlpha(kWhite, 0.18f));
    c.Gloss(bar, 3, fh * 0.5f, 0.4f);
    return c;
}

Canvas RedDot(int size) {
    Canvas c(size, size);
    float s = float(size);
    c.Badge(Circle(s / 2, s / 2, s * 0.38f), Radial(s * 0.42f, s * 0.38f, s * 0.45f, Hex("#ff8a80"), Hex("#e0001b")), kWhite, s * 0.06f, s * 0.04f);
    c.Fill(Ellipse(s * 0.42f, s * 0.34f, s * 0.13f, s * 0.07f), Color{1, 1, 1, 0.6f});
    return c;
}

Canvas AdMark(int size) {
    Canvas c(size, size);
    float s = float(size);
    Shape cam = RoundRect(s * 0.08f, s * 0.24f, s * 0.62f, s * 0.52f, s * 0.1f);
    // The lens starts at 0.68, slightly inside the camera body that ends at 0.70, so the union has
    // no gap. The triangle drawn over the body is the play sign.
    Shape lens = Polygon({{s * 0.68f, s * 0.42f}, {s * 0.94f, s * 0.26f}, {s * 0.94f, s * 0.74f}, {s * 0.68f, s * 0.58f}});
    c.Badge(Union(cam, lens), Linear(0, s * 0.24f, 0, s * 0.76f, Hex("#ffffff"), Hex("#dce6f5")), Hex("#1b3a8c"), s * 0.04f, s * 0.03f);
    c.Fill(Polygon({{s * 0.3f, s * 0.36f}, {s * 0.3f, s * 0.64f}, {s * 0.52f, s * 0.5f}}), Hex("#ff3b5c"));
    return c;
}

Canvas CloseButton(int size) {
    Canvas c(size, size);
    float s = float(size);
    c.Badge(Circle(s / 2, s / 2, s * 0.4f), Radial(s * 0.44f, s * 0.4f, s * 0.45f, Hex("#ff7a6b"), Hex("#d0101e")), kWhite, s * 0.06f, s * 0.04f);
    Shape x = Union(Segment(s * 0.36f, s * 0.36f, s * 0.64f, s * 0.64f, s * 0.055f), Segment(s * 0.64f, s * 0.36f, s * 0.36f, s * 0.64f, s * 0.055f));
    c.Badge(x, Solid(kWhite), Hex("#7a0008"), s * 0.015f, 0);
    c.Gloss(Circle(s / 2, s / 2, s * 0.36f), s * 0.14f, s * 0.45f, 0.35f);
    return c;
}

Canvas StarIcon(int size, Color fill) {
    Canvas c(size, size);
    float s = float(size);
    Shape st = Star(s / 2, s * 0.53f, s * 0.44f, s * 0.2f, 5);
    c.Badge(st, Radial(s * 0.45f, s * 0.4f, s * 0.5f, Lighten(fill, 0.6f), fill), Darken(fill, 0.6f), s * 0.03f, s * 0.03f);
    c.Gloss(st, s * 0.05f, s * 0.5f, 0.3f);
    return c;
}

Canvas LightRays(int size, Color col) {
    Canvas c(size, size);
    float s = float(size), cx = s / 2, cy = s / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distances are taken from the pixel's centre, hence the 0.5, and divided by half the
            // size, so r is 1 on the circle that touches the canvas edges. Pixels from there
            // outwards are skipped.
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy, r = std::hypot(dx, dy) / (s / 2);
            if (r >= 1) continue;
            float a = std::atan2(dy, dx);
            // Twelve cosine periods fit exactly into a full turn, so there is no seam where atan2
            // jumps from pi to -pi. The cube narrows the rays and widens the dark gaps between
            // them.
            float ray = std::pow(0.5f + 0.5f * std::cos(a * 12), 3.0f);
            float fade = (1 - r) * (1 - r);
            // The second term leaves a faint glow between the rays. Halfway out the fade is 0.25,
            // giving an alpha of 0.26 on a ray and 0.04 between two. At the centre the sum is
            // 1.05, so the clamp is needed.
            c.Set(x, y, WithAlpha(col, std::clamp(ray * fade * 0.9f + fade * 0.15f, 0.0f, 1.0f)));
        }
    return c;
}

Canvas Glow(int size, Color col) {
    Canvas c(size, size);
    float s = float(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The squared falloff reaches zero with zero slope at r = 1, so the glow has no
            // visible edge and the corners are left untouched. Bulb lays this picture under its
            // lit form.
            float r = std::hypot(x + 0.5f - s / 2, y + 0.5f - s / 2) / (s / 2);
            if (r < 1) c.Set(x, y, WithAlpha(col, (1 - r) * (1 - r)));
        }
    return c;
}

Canvas Hand(int size) {
    Canvas c(size, size);
    float s = float(size);
    // The finger, the palm, two shorter knuckles and a tilted thumb overlap and are merged into
    // one shape, so a single border runs round the hand. The cuff is filled afterwards and covers
    // the lower end of the palm.
    Shape finger = RoundRect(s * 0.36f, s * 0.08f, s * 0.16f, s * 0.5f, s * 0.08f);
    Shape palm = RoundRect(s * 0.3f, s * 0.42f, s * 0.46f, s * 0.4f, s * 0.14f);
    Shape knuckles = Union(RoundRect(s * 0.5f, s * 0.36f, s * 0.13f, s * 0.24f, s * 0.065f), RoundRect(s * 0.62f, s * 0.4f, s * 0.12f, s * 0.22f, s * 0.06f));
    Shape thumb = Rotate(RoundRect(s * 0.16f, s * 0.46f, s * 0.26f, s * 0.13f, s * 0.065f), s * 0.3f, s * 0.52f, 35);
    Shape hand = Union(Union(finger, palm), Union(knuckles, thumb));
    c.Badge(hand, Linear(0, 0, 0, s, Hex("#fff4e6"), Hex("#ffd1a6")), Hex("#5a3010"), s * 0.025f, s * 0.03f);
    c.Fill(RoundRect(s * 0.3f, s * 0.8f, s * 0.46f, s * 0.1f, s * 0.03f), Hex("#3d8bff"));
    return c;
}

Canvas Arrow(int size, Color col) {
    Canvas c(size, size);
    float s = float(size);
    // The tip is at the bottom, so this arrow points down. The corners are mirrored about x = 0.5.
    Shape a = Polygon({{s * 0.5f, s * 0.9f}, {s * 0.12f, s * 0.5f}, {s * 0.34f, s * 0.5f}, {s * 0.34f, s * 0.1f},
                       {s * 0.66f, s * 0.1f}, {s * 0.66f, s * 0.5f}, {s * 0.88f, s * 0.5f}});
    c.Badge(a, Linear(0, 0, 0, s, Lighten(col, 0.4f), col), Darken(col, 0.6f), s * 0.03f, s * 0.03f);
    return c;
}

Canvas Check(int size) {
    Canvas c(size, size);
    float s = float(size);
    c.Badge(Circle(s / 2, s / 2, s * 0.42f), Radial(s * 0.44f, s * 0.4f, s * 0.45f, Hex("#9bff8a"), Hex("#1fae3a")), kWhite, s * 0.05f, s * 0.03f);
    Shape tick = Union(Segment(s * 0.28f, s * 0.52f, s * 0.44f, s * 0.68f, s * 0.06f), Segment(s * 0.44f, s * 0.68f, s * 0.72f, s * 0.36f, s * 0.06f));
    c.Badge(tick, Solid(kWhite), Hex("#0b5a1c"), s * 0.015f, 0);
    return c;
}

Canvas Lock(int size, bool open) {
    Canvas c(size, size);
    float s = float(size);
    float lift = open ? s * 0.1f : 0;
    // The rectangle removes the part of the ring below its centre, leaving the arch. The legs at
    // 0.33 and 0.67 are 0.17 from the middle, the ring's own radius, so they continue the arch's
    // ends. The open form is raised by 0.1 and has no right leg.
    Shape shackle = Subtract(Ring(s * 0.5f, s * 0.38f - lift, s * 0.17f, s * 0.05f), RoundRect(0, s * 0.38f - lift, s, s, 0));
    shackle = Union(shackle, Segment(s * 0.33f, s * 0.38f - lift, s * 0.33f, s * 0.5f - lift, s * 0.05f));
    if (!open) shackle = Union(shackle, Segment(s * 0.67f, s * 0.38f, s * 0.67f, s * 0.5f, s * 0.05f));
    c.Badge(shackle, Linear(0, 0, 0, s * 0.5f, Hex("#e8edf3"), Hex("#8c96a3")), Hex("#2b2f36"), s * 0.02f, 0);
    // The body is drawn after the shackle and starts at 0.46, so it covers the legs' ends at 0.5
    // when the lock is closed.
    Shape body = RoundRect(s * 0.2f, s * 0.46f, s * 0.6f, s * 0.42f, s * 0.08f);
    c.Badge(body, Linear(0, s * 0.46f, 0, s * 0.88f, Hex("#ffe07a"), Hex("#d48a00")), Hex("#5a3000"), s * 0.025f, s * 0.03f);
    c.Fill(Circle(s * 0.5f, s * 0.62f, s * 0.06f), Hex("#5a3000"));
    c.Fill(RoundRect(s * 0.475f, s * 0.62f, s * 0.05f, s * 0.14f, s * 0.02f), Hex("#5a3000"));
    c.Gloss(body, s * 0.46f, s * 0.64f, 0.3f);
    return c;
}

Canvas Toggle(int w, int h, bool on) {
    Canvas c(w, h);
    float fw = float(w), fh = float(h);
    Shape track = RoundRect(2, 2, fw - 4, fh - 4, fh / 2 - 2);
    Color base = on ? Hex("#3ccf4e") : Hex("#9aa3ad");
    c.Badge(track, Linear(0, 0, 0, fh, Darken(base, 0.2f), Lighten(base, 0.2f)), Darken(base, 0.6f), 1.5f, 2);
    float knob = fh / 2 - 5;
    // The knob's centre is half the height from the end it rests at, the centre of the track's
    // rounded end. For 100 by 50 it sits at x = 75 when on and 25 when off, with a radius of 20,
    // and leaves 3 pixels of track around it.
    float kx = on ? fw - fh / 2 : fh / 2;
    c.Badge(Circle(kx, fh / 2, knob), Linear(0, 0, 0, fh, kWhite, Hex("#d9dee5")), Hex("#4a5059"), 1.5f, 2);
    return c;
}

Canvas SoundIcon(int size, bool on) {
    Canvas c(size, size);
    float s = float(size);
    Shape speaker = Union(RoundRect(s * 0.14f, s * 0.38f, s * 0.18f, s * 0.24f, s * 0.03f),
                          Polygon({{s * 0.3f, s * 0.38f}, {s * 0.52f, s * 0.18f}, {s * 0.52f, s * 0.82f}, {s * 0.3f, s * 0.62f}}));
    // Both rings are centred on the speaker. The rectangle keeps only what lies right of 0.58,
    // which turns them into arcs leaving the cone. The muted form leaves them out and puts a red
    // cross in their place.
    Shape waves = Intersect(Union(Ring(s * 0.42f, s * 0.5f, s * 0.22f, s * 0.035f), Ring(s * 0.42f, s * 0.5f, s * 0.36f, s * 0.035f)),
                            RoundRect(s * 0.58f, 0, s, s, 0));
    Shape icon = on ? Union(speaker, waves) : speaker;
    c.Badge(icon, Solid(kWhite), Hex("#1b3a8c"), s * 0.035f, s * 0.03f);
    if (!on) c.Badge(Union(Segment(s * 0.62f, s * 0.38f, s * 0.86f, s * 0.62f, s * 0.04f), Segment(s * 0.86f, s * 0.38f, s * 0.62f, s * 0.62f, s * 0.04f)), Solid(Hex("#ff4d4d")), Hex("#5a0000"), s * 0.02f, 0);
    return c;
}

Canvas MusicIcon(int size, bool on) {
    Canvas c(size, size);
    float s = float(size);
    // Joins two note heads, their stems and the slanted beam. The stems stand at the right side of
    // each head, 0.1 from its middle, and end inside the beam. The muted form keeps the note whole
    // and strikes a red line across it.
    Shape note = Union(Union(Ellipse(s * 0.3f, s * 0.72f, s * 0.12f, s * 0.09f), Ellipse(s * 0.68f, s * 0.64f, s * 0.12f, s * 0.09f)),
                       Union(Union(Segment(s * 0.4f, s * 0.72f, s * 0.4f, s * 0.26f, s * 0.03f), Segment(s * 0.78f, s * 0.64f, s * 0.78f, s * 0.18f, s * 0.03f)),
                             Polygon({{s * 0.37f, s * 0.22f}, {s * 0.81f, s * 0.12f}, {s * 0.81f, s * 0.24f}, {s * 0.37f, s * 0.34f}})));
    c.Badge(note, Solid(kWhite), Hex("#1b3a8c"), s * 0.035f, s * 0.03f);
    if (!on) c.Badge(Segment(s * 0.15f, s * 0.15f, s * 0.85f, s * 0.85f, s * 0.04f), Solid(Hex("#ff4d4d")), Hex("#5a0000"), s * 0.02f, 0);
    return c;
}

Canvas GearIcon(int size) {
    Canvas c(size, size);
    float s = float(size), cx = s / 2, cy = s / 2;
    Shape gear = Circle(cx, cy, s * 0.3f);
    for (int i = 0; i < 8; ++i)
        gear = Union(gear, Rotate(RoundRect(cx - s * 0.07f, cy - s * 0.44f, s * 0.14f, s * 0.2f, s * 0.03f), cx, cy, i * 45.0f));
    // The hole is cut after all the teeth have been added. Each tooth starts 0.24 from the centre,
    // inside the 0.3 disc, so turning it never opens a gap at its root.
    gear = Subtract(gear, Circle(cx, cy, s * 0.12f));
    c.Badge(gear, Linear(0, 0, 0, s, Hex("#f3f6fa"), Hex("#a7b2c2")), Hex("#2b3340"), s * 0.03f, s * 0.03f);
    return c;
}

Canvas WallIcon(int size) {
    Canvas c(size, size);
    float s = float(size);
    Color brick = Hex("#e8643a"), ink = Hex("#4a1a08");
    for (int row = 0; row < 4; ++row)
        for (int k = -1; k < 3; ++k) {
            // Odd rows are shifted by half the brick pitch of 0.38. The count starts at -1 so that
            // the shifted rows have a brick to fill their left end; in even rows that brick lies
            // outside the wall. The intersection cuts the bricks to 0.08..0.92.
            float off = (row % 2) ? s * 0.19f : 0;
            float x = s * 0.08f + k * s * 0.38f + off, y = s * 0.14f + row * s * 0.18f;
            Shape b = Intersect(RoundRect(x, y, s * 0.36f, s * 0.16f, s * 0.03f), RoundRect(s * 0.08f, 0, s * 0.84f, s, 0));
            c.Fill(Grow(b, s * 0.015f), ink);
            c.Fill(b, Linear(0, y, 0, y + s * 0.16f, Lighten(brick, 0.3f), brick));
        }
    return c;
}

Canvas ShakeIcon(int size) {
    Canvas c(size, size);
    float s = float(size);
    Shape phone = Rotate(RoundRect(s * 0.34f, s * 0.16f, s * 0.32f, s * 0.68f, s * 0.06f), s / 2, s / 2, -15);
    c.Badge(phone, Linear(0, 0, 0, s, Hex("#7fd0ff"), Hex("#2b6fe0")), Hex("#0b2466"), s * 0.03f, s * 0.03f);
    c.Fill(Rotate(RoundRect(s * 0.38f, s * 0.24f, s * 0.24f, s * 0.48f, s * 0.03f), s / 2, s / 2, -15), Hex("#dff4ff"));
    for (int side = -1; side <= 1; side += 2)
        for (int i = 0; i < 2; ++i) {
            // The step of 2 makes side take only -1 and 1, so the same code draws both sides
            // mirrored. The strokes stand 0.3 and 0.4 from the middle, with their lower ends
            // leaning outwards.
            float x = s * 0.5f + side * s * (0.3f + i * 0.1f);
            c.Fill(Segment(x, s * 0.38f, x + side * s * 0.03f, s * 0.62f, s * 0.022f), Hex("#ffd23a"));
        }
    return c;
}

Canvas TaskIcon(int size) {
    Canvas c(size, size);
    float s = float(size);
    Shape board = RoundRect(s * 0.18f, s * 0.14f, s * 0.64f, s * 0.76f, s * 0.07f);
    c.Badge(board, Linear(0, 0, 0, s, Hex("#ffe9b0"), Hex("#f2b84b")), Hex("#5a3000"), s * 0.03f, s * 0.03f);
    c.Badge(RoundRect(s * 0.36f, s * 0.08f, s * 0.28f, s * 0.12f, s * 0.04f), Solid(Hex("#8c96a3")), Hex("#2b2f36"), s * 0.02f, 0);
    for (int i = 0; i < 3; ++i) {
        // The rows are 0.16 apart, at 0.36, 0.52 and 0.68. The tick and the text line are both
        // placed from y, so they move together.
        float y = s * (0.36f + i * 0.16f);
        c.Fill(Union(Segment(s * 0.26f, y, s * 0.32f, y + s * 0.05f, s * 0.02f), Segment(s * 0.32f, y + s * 0.05f, s * 0.4f, y - s * 0.04f, s * 0.02f)), Hex("#1fae3a"));
        c.Fill(RoundRect(s * 0.46f, y - s * 0.02f, s * 0.28f, s * 0.05f, s * 0.02f), Hex("#8a5a1c"));
    }
    return c;
}

Canvas Spinner(int size) {
    Canvas c(size, size);
    float s = float(size), cx = s / 2, cy = s / 2;
    for (int i = 0; i < 12; ++i) {
        float a = i * kPi / 6;
        // The alpha climbs evenly from 0.2 on the first dot to 1.0 on the twelfth. Angles grow
        // clockwise on screen, so the one sharp jump, from the brightest dot to the faintest,
        // makes the tail trail behind when the picture is turned clockwise.
        c.Fill(Circle(cx + std::cos(a) * s * 0.36f, cy + std::sin(a) * s * 0.36f, s * 0.07f), WithAlpha(kWhite, 0.2f + 0.8f * i / 11.0f));
    }
    return c;
}

Canvas WhitePixel(int size) {
    Canvas c(size, size);
    c.Clear(kWhite);
    return c;
}

// ---- fruit-machine symbols ----------------------------------------------------------------

Canvas Cherry(int size) {
    Canvas c(size, size);
    float s = float(size);
    // The stems meet at (0.56, 0.16), and their lower ends lie inside the cherries, which are
    // drawn later and cover them.
    c.Fill(Union(Segment(s * 0.34f, s * 0.6f, s * 0.56f, s * 0.16f, s * 0.025f), Segment(s * 0.68f, s * 0.56f, s * 0.56f, s * 0.16f, s * 0.025f)), Hex("#3b7a1f"));
    c.Badge(Rotate(Ellipse(s * 0.66f, s * 0.2f, s * 0.14f, s * 0.06f), s * 0.66f, s * 0.2f, -20), Solid(Hex("#5fd13a")), Hex("#1f4a0b"), s * 0.015f, 0);
    for (auto [x, y] : {std::pair{0.32f, 0.68f}, std::pair{0.68f, 0.64f}}) {
        c.Badge(Circle(s * x, s * y, s * 0.18f), Radial(s * (x - 0.05f), s * (y - 0.06f), s * 0.22f, Hex("#ff7a7a"), Hex("#c0001a")), Hex("#4a0008"), s * 0.025f, s * 0.03f);
        c.Fill(Ellipse(s * (x - 0.06f), s * (y - 0.07f), s * 0.05f, s * 0.03f), Color{1, 1, 1, 0.7f});
    }
    return c;
}

Canvas Bell(int size) {
    Canvas c(size, size);
    float s = float(size);
    // The rectangle cuts the ellipse off at 0.72, and the wide rounded bar from 0.62 to 0.74
    // covers the cut and forms the rim. The clapper is drawn before the bell so that its top
    // disappears behind the rim.
    Shape bell = Union(Intersect(Ellipse(s * 0.5f, s * 0.5f, s * 0.3f, s * 0.36f), RoundRect(0, 0, s, s * 0.72f, 0)),
                       RoundRect(s * 0.14f, s * 0.62f, s * 0.72f, s * 0.12f, s * 0.06f));
    c.Badge(Circle(s * 0.5f, s * 0.8f, s * 0.08f), Solid(Hex("#ffb000")), Hex("#5a3000"), s * 0.02f, 0);
    c.Badge(bell, Linear(s * 0.2f, 0, s * 0.8f, 0, Hex("#fff1a0"), Hex("#e09a00")), Hex("#5a3000"), s * 0.025f, s * 0.03f);
    c.Badge(Circle(s * 0.5f, s * 0.14f, s * 0.05f), Solid(Hex("#ffd23a")), Hex("#5a3000"), s * 0.02f, 0);
    c.Gloss(bell, s * 0.14f, s * 0.5f, 0.35f);
    return c;
}

Canvas Bar(TextPainter& tp, int size) {
    Canvas c(size, size);
    float s = float(size);
    Shape bar = RoundRect(s * 0.08f, s * 0.3f, s * 0.84f, s * 0.4f, s * 0.06f);
    c.Badge(bar, Linear(0, s * 0.3f, 0, s * 0.7f, Hex("#3a3a44"), Hex("#0c0c10")), Hex("#ffcf40"), s * 0.03f, s * 0.03f);
    tp.Draw(c, "BAR", s * 0.5f, s * 0.5f, Label(s * 0.28f, Hex("#ffe680"), Hex("#5a2b00"), s * 0.02f, s * 0.74f));
    return c;
}

Canvas Lemon(int size) {
    Canvas c(size, size);
    float s = float(size);
    // The two small circles are centred on the ends of the ellipse, 0.5 - 0.36 and 0.5 + 0.36, and
    // stick out by their radius as the lemon's tips.
    Shape lemon = Union(Ellipse(s * 0.5f, s * 0.52f, s * 0.36f, s * 0.28f), Union(Circle(s * 0.14f, s * 0.52f, s * 0.06f), Circle(s * 0.86f, s * 0.52f, s * 0.06f)));
    c.Badge(lemon, Radial(s * 0.4f, s * 0.4f, s * 0.45f, Hex("#fffbb0"), Hex("#f2c200")), Hex("#5a4a00"), s * 0.025f, s * 0.03f);
    c.Badge(Rotate(Ellipse(s * 0.62f, s * 0.22f, s * 0.12f, s * 0.05f), s * 0.62f, s * 0.22f, -25), Solid(Hex("#5fd13a")), Hex("#1f4a0b"), s * 0.015f, 0);
    c.Fill(Ellipse(s * 0.38f, s * 0.4f, s * 0.1f, s * 0.05f), Color{1, 1, 1, 0.6f});
    return c;
}

Canvas Clover(int size) {
    Canvas c(size, size);
    float s = float(size), cx = s / 2, cy = s * 0.46f;
    Shape leaf = Circle(cx, cy - s * 0.16f, s * 0.15f);
    Shape clover = leaf;
    // Starts at 1 because the unturned leaf is already in the shape. Each further leaf is the
    // first one turned by 90, 180 or 270 degrees about the clover's middle, so changing that one
    // leaf changes all four.
    for (int i = 1; i < 4; ++i) clover = Union(clover, Rotate(leaf, cx, cy, i * 90.0f));
    clover = Union(clover, Segment(cx, cy, cx + s * 0.12f, s * 0.9f, s * 0.03f));
    c.Badge(clover, Radial(cx, cy, s * 0.4f, Hex("#b6ff8a"), Hex("#1f9a2a")), Hex("#0b3d10"), s * 0.025f, s * 0.03f);
    return c;
}

Canvas Heart(int size) {
    Canvas c(size, size);
    float s = float(size);
    // Two circles form the lobes and a triangle the point. The triangle's top edge runs through
    // the circles' lower halves, so the three overlap and merge without a notch at the sides.
    Shape heart = Union(Union(Circle(s * 0.35f, s * 0.38f, s * 0.19f), Circle(s * 0.65f, s * 0.38f, s * 0.19f)),
                        Polygon({{s * 0.17f, s * 0.44f}, {s * 0.83f, s * 0.44f}, {s * 0.5f, s * 0.86f}}));
    c.Badge(heart, Radial(s * 0.4f, s * 0.34f, s * 0.5f, Hex("#ff9ad0"), Hex("#e0165e")), Hex("#5a0022"), s * 0.025f, s * 0.03f);
    c.Fill(Ellipse(s * 0.34f, s * 0.32f, s * 0.07f, s * 0.04f), Color{1, 1, 1, 0.7f});
    return c;
}

Canvas Horseshoe(int size) {
    Canvas c(size, size);
    float s = float(size);
    // The wedge opens downwards from just below the ring's centre and removes the bottom of the
    // ring, leaving the gap between the two ends.
    Shape shoe = Subtract(Ring(s * 0.5f, s * 0.46f, s * 0.28f, s * 0.1f), Polygon({{s * 0.5f, s * 0.5f}, {s * 0.3f, s}, {s * 0.7f, s}}));
    c.Badge(shoe, Linear(0, 0, 0, s, Hex("#e8edf3"), Hex("#7c8796")), Hex("#2b2f36"), s * 0.025f, s * 0.03f);
    for (int i = 0; i < 5; ++i) {
        // The nails run from 0.95 pi to 2.05 pi in five even steps: from just below the middle on
        // the left, over the top at 1.5 pi, to just below the middle on the right. All of them lie
        // on the ring's centre line, away from the gap.
        float a = kPi * (0.95f + i * 0.275f);
        c.Fill(Circle(s * 0.5f + std::cos(a) * s * 0.28f, s * 0.46f + std::sin(a) * s * 0.28f, s * 0.025f), Hex("#2b2f36"));
    }
    return c;
}

// The gem drawing with a fixed hue of 300 degrees, a magenta, so any change to GemIcon shows on
// this reel symbol too.
Canvas Diamond(int size) { return GemIcon(size, 300); }

// ---- table scene --------------------------------------------------------------------------

Canvas WoodTexture(int size) {
    Canvas c(size, size);
    Color light = Hex("#c98b4f"), dark = Hex("#7a4521");
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Grain runs along y; planks every quarter of the width. Everything repeats with the size.
            float fx = float(x) / size, fy = float(y) / size;
            // Bends the grain lines a little from place to place. The four noise cells match the
            // period of 4, so the bend is the same on opposite edges, and with 24 whole grain
            // lines across, the lines meet up when the picture is repeated.
            float warp = TileNoise(fx * 4, fy * 4, 4, 11) * 0.6f;
            float grain = 0.5f + 0.5f * std::sin((fx * 24 + warp * 2) * 2 * kPi);
            // The fine noise has 64 cells across but only 8 down, so its specks are stretched into
            // fibres along the grain.
            float fine = TileNoise(fx * 64, fy * 8, 64, 7);
            // Gives 0 to 3 across the width. Hashing the number gives each plank one fixed tint of
            // at most 0.15, so neighbouring boards can differ in tone.
            int plank = x * 4 / size;
            float tint = (Hash(uint32_t(plank) + 99) % 100) / 100.0f * 0.15f;
            // The weight stays within 0.20 to 0.87: the base of 0.35, up to 0.27 from the grain
            // and 0.25 from the fibres, less at most 0.15 of tint. Raising the factors could push
            // it past the two colours.
            Color col = Mix(dark, light, 0.35f + 0.45f * grain * 0.6f + fine * 0.25f - tint);
            // Darkens the first two pixels of each plank as the joint. The size must be at least
            // 4, as size / 4 is the divisor, and a multiple of 4 for the joints to fall where the
            // plank number changes: 256 puts them at 0, 64, 128 and 192.
            if (x % (size / 4) < 2) col = Darken(col, 0.45f);
            c.Set(x, y, col);
        }
    return c;
}

Canvas MetalTexture(int size) {
    Canvas c(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float fx = float(x) / size, fy = float(y) / size;
            // Brushed streaks along x, a slow sheen across, both repeating with the size.
            float brushed = TileNoise(fx * 4, fy * 160, 160, 3) * 0.55f + TileNoise(fx * 2, fy * 40, 40, 5) * 0.45f;
            // The streak weights 0.55 and 0.45 above add up to 1, so both terms lie in 0..1 and v
            // in 0.5..0.96. No channel can overflow, and blue is slightly the strongest, which
            // gives the metal a cool tone.
            float sheen = 0.5f + 0.5f * std::cos(2 * kPi * (fx + fy * 0.5f));
            float v = 0.5f + brushed * 0.3f + sheen * 0.16f;
            c.Set(x, y, Color{v * 0.93f, v * 0.96f, v, 1});
        }
    return c;
}

Canvas Bulb(int size, bool on) {
    Canvas c(size, size);
    float s = float(size);
    if (on) {
        // The glow goes down first so that the rim and the glass stay crisp over it. The rest has
        // the same geometry in both states, so the lamp doesn't seem to move when the pictures are
        // swapped.
        c.Composite(Glow(size, Hex("#fff2a0")), 0, 0);
    }
    float r = s * 0.26f;
    c.Fill(Circle(s / 2, s / 2, r + s * 0.04f), Hex("#5a3a00"));
    if (on)
        c.Fill(Circle(s / 2, s / 2, r), Radial(s * 0.45f, s * 0.44f, r * 1.2f, kWhite, Hex("#ffc21a")));
    else
        c.Fill(Circle(s / 2, s / 2, r), Radial(s * 0.45f, s * 0.44f, r * 1.2f, Hex("#b08a50"), Hex("#5e4420")));
    c.Fill(Ellipse(s * 0.44f, s * 0.42f, r * 0.35f, r * 0.2f), Color{1, 1, 1, on ? 0.9f : 0.35f});
    return c;
}

Canvas Lamp(int size, bool on) {
    Canvas c(size, size);
    float s = float(size);
    // The lit and the unlit form share this lens and the same star, and differ only in colours and
    // strength of gloss, so switching between them changes no edge.
    Shape lens = RoundRect(s * 0.1f, s * 0.1f, s * 0.8f, s * 0.8f, s * 0.2f);
    c.Fill(Grow(lens, s * 0.04f), Hex("#2b2f36"));
    if (on) {
        c.Fill(lens, Radial(s * 0.5f, s * 0.45f, s * 0.5f, Hex("#fffbe0"), Hex("#ff8a00")));
        c.Fill(Star(s / 2, s / 2, s * 0.3f, s * 0.13f, 5), Hex("#fff8c0"));
    } else {
        c.Fill(lens, Radial(s * 0.5f, s * 0.45f, s * 0.5f, Hex("#6a5a4a"), Hex("#2a221c")));
        c.Fill(Star(s / 2, s / 2, s * 0.3f, s * 0.13f, 5), Hex("#4a3f36"));
    }
    c.Gloss(lens, s * 0.1f, s * 0.45f, on ? 0.45f : 0.2f);
    return c;
}

Canvas ScratchCover(TextPainter& tp, int w, int h) {
    Canvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Single-pixel grain plus softer blotches about 6 pixels wide. The very large period
            // keeps the blotches from repeating within the picture.
            float n = Noise(x, y, 5) * 0.12f + TileNoise(x / 6.0f, y / 6.0f, 1 << 20, 9) * 0.15f;
            float band = 0.5f + 0.5f * std::sin((x + y) * 0.05f);
            float v = 0.68f + n + band * 0.08f;
            c.Set(x, y, Color{v, v * 1.01f, v * 1.04f, 1});
        }
    float u = float(std::min(w, h));
    // Six sparkles go across in a zigzag, from 0.1 to 0.9 of the width, low for even numbers and
    // high for odd ones. They use the shorter side for their size, so they aren't stretched on a
    // wide cover.
    for (int i = 0; i < 6; ++i)
        Sparkle(c, w * (0.1f + 0.16f * i), h * (i % 2 ? 0.2f : 0.8f), u * 0.05f);
    tp.Draw(c, "SCRATCH!", w * 0.5f, h * 0.5f, Label(u * 0.22f, Hex("#ffffff"), Hex("#6b7480"), u * 0.02f, w * 0.8f));
    return c;
}

Canvas ScratchFoil(int size) {
    Canvas c(size, size);
    const float s = float(size), radius = s * 0.06f;
    const Shape card = RoundRect(0, 0, s, s, radius);
    // Brushed silver with a faint rainbow sheen running across it, as a holographic foil.
    c.Fill(card, [s](float x, float y) {
        const float fx = x / s, fy = y / s;
        // Cells are far longer in x than in y, 6 against 220 and 3 against 50, which draws the
        // noise out into fine level streaks. The weights add up to 1.
        const float brushed = TileNoise(fx * 6, fy * 220, 220, 11) * 0.6f + TileNoise(fx * 3, fy * 50, 50, 13) * 0.4f;
        const float grain = Noise(int(x), int(y), 17) * 0.05f;
        const float sheen = 0.5f + 0.5f * std::cos(2 * kPi * (fx * 0.8f + fy * 0.6f));
        // The sixth power leaves a cosine near zero except close to its peaks, so this gives
        // narrow bright bands, where the sheen above is broad and soft.
        const float band = std::pow(0.5f + 0.5f * std::cos(2 * kPi * (fx * 1.6f - fy * 0.9f)), 6.0f);
        const float v = 0.5f + brushed * 0.26f + sheen * 0.12f + band * 0.18f + grain;
        // The hue drifts across the card, but a saturation of 0.09 keeps each channel close to
        // white, so multiplying by it only tints the silver.
        const Color rainbow = Hsv(200.0f + 140.0f * (fx * 0.7f + fy * 0.5f), 0.09f, 1.0f);
        return Color{v * rainbow.r, v * rainbow.g, v * rainbow.b, 1};
    });
    // Embossed stars in offset rows: a light edge above, a dark one below.
    const float step = s / 8;
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            // Even rows start half a step in and odd rows a whole step, which staggers the stars.
            // The last star of an odd row is centred on the right edge, so only its left half lies
            // on the canvas.
            const float x = step * (col + (row % 2 ? 1.0f : 0.5f)), y = step * (row + 0.5f);
            const float r = step * 0.2f;
            // The dark and the light copy are shifted by 1.5 pixels down and up, and the star
            // itself is drawn last, covering all but their edges. The shift is in pixels, so the
            // relief looks finer on a larger picture.
            c.Fill(Star(x, y + 1.5f, r, r * 0.45f, 5), Color{0.25f, 0.27f, 0.33f, 0.35f});
            c.Fill(Star(x, y - 1.5f, r, r * 0.45f, 5), Color{1, 1, 1, 0.45f});
            c.Fill(Star(x, y, r, r * 0.45f, 5), Color{0.86f, 0.88f, 0.93f, 0.9f});
        }
    // Diagonal glints and a rim.
    for (int i = 0; i < 2; ++i) {
        // The two glints start at 0.15 and 0.65 of the width and lean right by 0.3 on their way
        // down, so the second ends at 0.95. The intersection keeps them inside the rounded
        // corners.
        const float x0 = s * (0.15f + 0.5f * i);
        c.Fill(Intersect(card, Segment(x0, 0, x0 + s * 0.3f, s, s * 0.012f)), Color{1, 1, 1, 0.3f});
    }
    c.Fill(Outline(Grow(card, -s * 0.012f), s * 0.02f), Hex("#8a93a3"));
    c.Gloss(card, 0, s * 0.45f, 0.18f);
    return c;
}

Canvas ScratchHint(int size) {
    Canvas c(size, size);
    const float s = float(size);
    // A warm glow behind the symbol and a bright golden frame round the cell.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float r = std::hypot(x + 0.5f - s / 2, y + 0.5f - s / 2) / (s / 2);
            // The glow fades in a straight line from an alpha of 0.85 at the centre to nothing at
            // the inscribed circle. It is written before the frame so that it stays underneath.
            if (r < 1) c.Set(x, y, WithAlpha(Hex("#ffd23a"), 0.85f * (1 - r)));
        }
    const Shape frame = RoundRect(s * 0.05f, s * 0.05f, s * 0.9f, s * 0.9f, s * 0.14f);
    // The gradient runs corner to corner with the deep gold in the middle, so two opposite corners
    // of the frame shine.
    c.Fill(Outline(frame, s * 0.05f), LinearStops(0, 0, s, s, {{0, Hex("#fff6b0")}, {0.5f, Hex("#ffb300")}, {1, Hex("#fff6b0")}}));
    return c;
}

Canvas ScratchPen(int size) {
    Canvas c(size, size);
    const float s = float(size);
    // The disc touches all four edges of the canvas, so the picture's size is also the diameter of
    // the mark.
    c.Fill(Circle(s / 2, s / 2, s / 2), kWhite);
    return c;
}

}  // namespace assetgen
