/*
 * Draws the game's textures in code and writes them, with the table that maps picture numbers to
 * sprites. GenerateAtlases makes one AtlasBuilder per texture and hands it to a drawing function
 * that fills it; one TextPainter is passed to those that take one. FillSpr then lists the numbers,
 * and the rows are checked against the sprites that were drawn before anything in the builders is
 * written. Sprite names are built from shared name lists both when drawing and in FillSpr, so a
 * change to a prefix or a list has to fit both sides.
 */
#include "Atlases.h"

#include "AtlasBuilder.h"
#include "Names.h"
#include "Pictures.h"
#include "ScratchSurface.h"

#include <array>
#include <cstdio>
#include <string>

namespace assetgen {
namespace {

constexpr int kIcon = 128;
// Left, top, right, bottom. On the 160 by 104 buttons this leaves a middle of 88 by 36 pixels to
// stretch.
const std::array<int, 4> kButtonBorders = {36, 30, 36, 38};

// A std::string_view cannot be joined to a string with +, so the names from the shared lists are
// turned into strings first.
std::string S(std::string_view v) { return std::string(v); }

// ---- Common: coins, currencies and the small pieces every panel uses ----------------------

void DrawCommon(AtlasBuilder& a, TextPainter& tp) {
    int tier = 0;
    for (auto& coin : kCoinKinds) {
        // Values from 100 get tier 5, values from 25 get 3 and the rest 0: a 50 coin has tier 3, a
        // 10 coin tier 0. The larger limit must be tested first.
        tier = coin.value >= 100 ? 5 : coin.value >= 25 ? 3 : 0;
        a.Add("coin_" + S(coin.name), CoinFace(tp, kIcon, coin.cash ? GreenPalette() : GoldPalette(), std::to_string(coin.value), coin.cash, tier));
    }
    a.Add("icon_gold", GoldIcon(tp, kIcon));
    a.Add("icon_cash", CashIcon(tp, kIcon));
    a.Add("icon_token", TokenIcon(tp, kIcon));
    a.Add("icon_key", KeyIcon(kIcon));
    a.Add("icon_gem", GemIcon(kIcon));
    a.Add("icon_fragment", FragmentIcon(kIcon));
    a.Add("icon_amazon", GiftCardIcon(tp, kIcon));
    a.Add("icon_ticket", TicketIcon(tp, kIcon, Hex("#ff5a8a"), "TICKET"));
    a.Add("icon_betticket", TicketIcon(tp, kIcon, Hex("#3d8bff"), "BET"));
    a.Add("icon_spin", SpinIcon(tp, kIcon));
    a.Add("icon_scratch", ScratchCardIcon(tp, kIcon));
    a.Add("icon_collect_gold", GoldPile(kIcon));
    a.Add("icon_collect_cash", CashStack(tp, kIcon));
    a.Add("icon_gift", GiftBox(kIcon, Hex("#b44dff"), Hex("#ffd23a")));
    a.Add("icon_chest", Chest(kIcon));
    a.Add("icon_star", StarIcon(kIcon, Hex("#ffc21a")));
    a.Add("icon_check", Check(kIcon));
    a.Add("red_dot", RedDot(48));
    a.Add("ad_mark", AdMark(96));
    a.Add("btn_close", CloseButton(96));
    a.Add("btn_green", Button(160, 104, Hex("#3ccf4e"), 30), kButtonBorders);
    a.Add("btn_yellow", Button(160, 104, Hex("#ffbf1f"), 30), kButtonBorders);
    a.Add("btn_blue", Button(160, 104, Hex("#2f8cff"), 30), kButtonBorders);
    a.Add("btn_red", Button(160, 104, Hex("#ff4a4a"), 30), kButtonBorders);
    a.Add("btn_grey", Button(160, 104, Hex("#9aa3ad"), 30), kButtonBorders);
    a.Add("btn_purple", Button(160, 104, Hex("#a04dff"), 30), kButtonBorders);
    // Insets only at the sides, so the bar stretches along its length: 20 at each end leaves 160
    // of the 200 pixels to stretch.
    a.Add("progress_back", ProgressBack(200, 40), std::array<int, 4>{20, 0, 20, 0});
    a.Add("progress_fill", ProgressFill(200, 40, Hex("#3ccf4e")), std::array<int, 4>{20, 0, 20, 0});
    a.Add("progress_fill_yellow", ProgressFill(200, 40, Hex("#ffbf1f")), std::array<int, 4>{20, 0, 20, 0});
    a.Add("progress_fill_blue", ProgressFill(200, 40, Hex("#2f8cff")), std::array<int, 4>{20, 0, 20, 0});
    a.Add("light_rays", LightRays(256, Hex("#fff3b0")));
    a.Add("glow", Glow(128, Hex("#fff3b0")));
    a.Add("touch_ring", TouchRing(128));
    a.Add("sparkle", StarIcon(48, Hex("#ffffff")));
    a.Add("white", WhitePixel(8));
    for (int x : {2, 3, 5, 10})
        a.Add("multiplier_x" + std::to_string(x), Multiplier(tp, kIcon, "x" + std::to_string(x), Hex("#ff4a8a")));
    // A canvas on which nothing is drawn. FillSpr uses it as the picture for reward 0, so that
    // number still has a row.
    a.Add("blank", Canvas(4, 4));
}

void DrawWindowCommon(AtlasBuilder& a, TextPainter& tp) {
    // On a 256 by 256 panel these insets leave a middle of 136 by 128 to stretch. They are shared
    // by the four panels, which have the same size and the same last argument.
    const std::array<int, 4> panelBorders = {60, 60, 60, 68};
    a.Add("panel_bg", Panel(256, 256, Hex("#fff8e6"), Hex("#ffe2b0"), Hex("#ff9a1f"), 44), panelBorders);
    a.Add("panel_purple", Panel(256, 256, Hex("#8a4dff"), Hex("#4a1a9e"), Hex("#ffcf40"), 44), panelBorders);
    a.Add("panel_blue", Panel(256, 256, Hex("#4dc3ff"), Hex("#1a5ac9"), Hex("#ffffff"), 44), panelBorders);
    a.Add("panel_dark", Panel(256, 256, Hex("#2c2450"), Hex("#15102b"), Hex("#7a5cff"), 44), panelBorders);
    a.Add("panel_inner", Button(128, 128, Hex("#fff1d0"), 24), std::array<int, 4>{32, 32, 32, 36});
    a.Add("frame_gold", Frame(192, 192, Hex("#ffc21a"), 36, 12), std::array<int, 4>{48, 48, 48, 48});
    a.Add("frame_white", Frame(192, 192, Hex("#ffffff"), 36, 8), std::array<int, 4>{44, 44, 44, 44});
    // Only the middle 240 of the 480 pixels stretches, so the ends of the ribbon keep their shape
    // at any width.
    a.Add("title_ribbon_red", TitleRibbon(480, 120, Hex("#ff4a4a")), std::array<int, 4>{120, 0, 120, 0});
    a.Add("title_ribbon_blue", TitleRibbon(480, 120, Hex("#2f8cff")), std::array<int, 4>{120, 0, 120, 0});
    a.Add("title_ribbon_green", TitleRibbon(480, 120, Hex("#3ccf4e")), std::array<int, 4>{120, 0, 120, 0});
    a.Add("dim", WhitePixel(8));
    (void)tp;
}

void DrawGetReward(AtlasBuilder& a, TextPainter& tp) {
    // The range 5 to 15 matches the empty slots of rewardIcons in FillSpr, which point to these
    // prize sprites. Widening one without the other leaves rows with no sprite or sprites with no
    // row.
    for (int kind = 5; kind <= 15; ++kind) a.Add("prize_" + S(kRewardNames[kind]), Prize(tp, 192, S(kRewardNames[kind])));
    a.Add("reward_rays", LightRays(512, Hex("#fff3b0")));
}

void DrawNewCashout(AtlasBuilder& a, TextPainter& tp) {
    for (size_t m = 0; m < kPayoutMethods.size(); ++m) {
        // The method list is split by position: from kFirstGiftCardMethod on, entries are drawn as
        // gift cards. A new method must go on the right side of that index, and its place also
        // decides its picture numbers.
        bool gift = int(m) >= kFirstGiftCardMethod;
        // Two sprites per method, both named after it. A name listed twice would make Add throw.
        a.Add("logo_" + S(kPayoutMethods[m]), PayLogo(tp, kIcon, S(kPayoutMethods[m]), gift));
        a.Add("card_" + S(kPayoutMethods[m]), PayCard(tp, 240, 150, S(kPayoutMethods[m]), gift));
    }
    a.Add("btn_back", BackButton(kIcon));
    a.Add("icon_mail", MailIcon(kIcon));
    a.Add("icon_history", HistoryIcon(kIcon));
    a.Add("screen_bg", ScreenBackdrop(64, 512));
    for (int step = 1; step <= 3; ++step) a.Add("step_" + std::to_string(step), StepDisc(tp, kIcon, std::to_string(step)));
}

// A coin face in a colour given by its hue, with a text such as "10K" in place of a coin value. It
// uses the plain, non-cash style and the middle tier.
Canvas ChipFor(TextPainter& tp, const std::string& label, float hue) {
    return CoinFace(tp, kIcon, PaletteFromHue(hue), label, false, 3);
}

// The kind is the index into kRewardTypeNames, so the case numbers must follow the order of that
// list. Kind 0 and kinds past 21 fall to the grey star, so a name added to the list gets a picture
// even before it has a case.
Canvas ScratchSymbol(TextPainter& tp, int kind) {
    switch (kind) {
        case 1: return GoldIcon(tp, kIcon);
        case 2: return CoinFace(tp, kIcon, GreenPalette(), "1", true, 0);
        case 3: return CashIcon(tp, kIcon);
        case 4: return CashStack(tp, kIcon);
        case 5: return GiftCardIcon(tp, kIcon);
        case 6: return ChipFor(tp, "1K", 210);
        case 7: return ChipFor(tp, "5K", 0);
        case 8: return ChipFor(tp, "10K", 130);
        case 9: return ChipFor(tp, "100K", 280);
        case 10: return ChipFor(tp, "1M", 30);
        case 11: return StarIcon(kIcon, Hex("#ff7ad0"));
        case 12: return StarIcon(kIcon, Hex("#3dd2ff"));
        case 13: return Sevens(tp, kIcon, Hex("#ff2b2b"), Hex("#4a0000"));
        case 14: return ScratchCardIcon(tp, kIcon);
        case 15: return SpinIcon(tp, kIcon);
        case 16: return KeyIcon(kIcon);
        case 17: return TicketIcon(tp, kIcon, Hex("#ff5a8a"), "TICKET");
        case 18: return LuckyCash(tp, kIcon);
        case 19: return TokenIcon(tp, kIcon);
        case 20: return GiftBox(kIcon, Hex("#b44dff"), Hex("#ffd23a"));
        case 21: return Chest(kIcon);
        default: return StarIcon(kIcon, Hex("#c0c6cf"));
    }
}

void DrawScratch(AtlasBuilder& a, TextPainter& tp) {
    // The sprite is named after the kind but drawn by its index. FillSpr builds the same name for
    // number 15000 + k.
    for (size_t k = 0; k < kRewardTypeNames.size(); ++k) a.Add("sym_" + S(kRewardTypeNames[k]), ScratchSymbol(tp, int(k)));
    // FillSpr makes these names by counting from 0 to 5, so the numbers must stay without a gap.
    a.Add("decoy_0", Cherry(kIcon));
    a.Add("decoy_1", Bell(kIcon));
    a.Add("decoy_2", Lemon(kIcon));
    a.Add("decoy_3", Clover(kIcon));
    a.Add("decoy_4", Heart(kIcon));
    a.Add("decoy_5", Horseshoe(kIcon));
    a.Add("scratch_cover", ScratchCover(tp, 480, 480));
    a.Add("scratch_card_bg", Panel(256, 256, Hex("#ffffff"), Hex("#e6f4ff"), Hex("#2f8cff"), 36), std::array<int, 4>{56, 56, 56, 64});
    a.Add("scratch_hint", ScratchHint(kIcon));
}

void DrawMainMenu(AtlasBuilder& a, TextPainter& tp) {
    a.Add("menu_wall", WallIcon(kIcon));
    a.Add("menu_shake", ShakeIcon(kIcon));
    a.Add("menu_scratch", ScratchCardIcon(tp, kIcon));
    a.Add("menu_collect", GoldPile(kIcon));
    a.Add("menu_task", TaskIcon(kIcon));
    a.Add("menu_giveaways", GiftBox(kIcon, Hex("#ff4a8a"), Hex("#ffd23a")));
    a.Add("menu_cashout", CashIcon(tp, kIcon));
    a.Add("menu_settings", GearIcon(kIcon));
    a.Add("menu_crazytime", SpinIcon(tp, kIcon));
    // 32 pixels at each end keep their shape, and the 176 between them stretch.
    a.Add("counter_bg", ProgressBack(240, 64), std::array<int, 4>{32, 0, 32, 0});
}

void DrawSetting(AtlasBuilder& a) {
    // States are drawn as pairs of equal size, so one can replace the other without moving the
    // layout.
    a.Add("toggle_on", Toggle(120, 60, true));
    a.Add("toggle_off", Toggle(120, 60, false));
    a.Add("sound_on", SoundIcon(96, true));
    a.Add("sound_off", SoundIcon(96, false));
    a.Add("music_on", MusicIcon(96, true));
    a.Add("music_off", MusicIcon(96, false));
    a.Add("gear", GearIcon(96));
}

void DrawGuide(AtlasBuilder& a) {
    a.Add("hand", Hand(kIcon));
    a.Add("arrow", Arrow(96, Hex("#ffd23a")));
    // The larger inset at the bottom leaves a middle of 48 by 42 pixels to stretch.
    a.Add("bubble", Panel(128, 128, Hex("#ffffff"), Hex("#eef4ff"), Hex("#2f8cff"), 30), std::array<int, 4>{40, 40, 40, 46});
}

void DrawAdMask(AtlasBuilder& a) {
    a.Add("spinner", Spinner(kIcon));
    a.Add("ad_big", AdMark(kIcon));
}

void DrawShop(AtlasBuilder& a, TextPainter& tp) {
    // Coin skins: the gold coin in other metals.
    const float hues[] = {45, 0, 200, 280};
    // Skin 0 uses the same gold palette as the ordinary gold coins; the others are built from hues
    // 0, 200 and 280.
    for (int i = 0; i < 4; ++i) a.Add("skin_" + std::to_string(i), CoinFace(tp, kIcon, i == 0 ? GoldPalette() : PaletteFromHue(hues[i]), "1", false, 0));
}

// Laid over a reel's window: the drum darkens towards its top and bottom edges, with a sheen of
// glass across the upper part; the middle, where the result stands, stays clear.
Canvas ReelShade(int w, int h) {
    Canvas c(w, h);
    const float fh = float(h);
    // At a height of 192 the black fades from 0.62 opacity at the top to nothing at about 58,
    // stays clear to about 134 and returns to 0.62 at the bottom.
    c.Fill(RoundRect(0, 0, float(w), fh, 0),
           LinearStops(0, 0, 0, fh, {{0.0f, {0, 0, 0, 0.62f}}, {0.3f, {0, 0, 0, 0.0f}}, {0.7f, {0, 0, 0, 0.0f}},
                                     {1.0f, {0, 0, 0, 0.62f}}}));
    // The sheen is a band from 12% to 22% of the height, about rows 23 to 42. The gradient runs
    // over the same span as the rectangle and is clear at both ends, so the band shows no hard
    // edge.
    c.Fill(RoundRect(0, fh * 0.12f, float(w), fh * 0.1f, 0),
           LinearStops(0, fh * 0.12f, 0, fh * 0.22f, {{0.0f, {1, 1, 1, 0.0f}}, {0.5f, {1, 1, 1, 0.28f}}, {1.0f, {1, 1, 1, 0.0f}}}));
    return c;
}

// Table items are named after their kinds.
void DrawTable(AtlasBuilder& a, TextPainter& tp) {
    // The row number is part of the sprite's name and is also passed on to the drawing, as it is
    // for BigCashPlace further down.
    for (int row = 1; row <= 3; ++row) a.Add("BigCashIcon" + std::to_string(row), BigCashIcon(tp, kIcon, row));
    a.Add("VipCard", VipCard(tp, 192, 128));
    a.Add("ScratchCard", ScratchCardIcon(tp, kIcon));
    a.Add("AmazeCard", GiftCardIcon(tp, kIcon));
    a.Add("LuckCash", LuckyCash(tp, kIcon));
    a.Add("ThreeBox", Chest(kIcon));
    a.Add("StackMoney", CashStack(tp, kIcon));
    a.Add("CircleMoney", CashBubble(tp, kIcon));
    a.Add("bulb_on", Bulb(64, true));
    a.Add("bulb_off", Bulb(64, false));
    a.Add("lamp_on", Lamp(kIcon, true));
    a.Add("lamp_off", Lamp(kIcon, false));
    a.Add("coin_edge_gold", CoinEdge(256, 32, GoldPalette()));
    a.Add("coin_edge_green", CoinEdge(256, 32, GreenPalette()));
    a.Add("sevens_red", Sevens(tp, kIcon, Hex("#ff2b2b"), Hex("#4a0000")));
    a.Add("sevens_gold", Sevens(tp, kIcon, Hex("#ffc21a"), Hex("#5a2b00")));
    // Faces of the 3D pieces.
    a.Add("cash_stack_top", BillFace(tp, 256, 128));
    a.Add("cash_stack_side", BillEdges(256, 64, true));
    a.Add("cash_stack_end", BillEdges(128, 64, false));
    a.Add("cabinet", Cabinet(128, 256));
    for (int row = 1; row <= 3; ++row) a.Add("BigCashPlace" + std::to_string(row), BigCashPlace(tp, kIcon, row));
    a.Add("prize_pill", PrizePill(256, 96));
    // The kind serves both as the end of the name and as the choice of drawing, giving
    // card_scratch, card_gift and card_lucky.
    for (const char* kind : {"scratch", "gift", "lucky"}) a.Add(std::string("card_") + kind, CardFace(tp, 192, 128, kind));
    a.Add("chest_front", ChestFace(128, 128, true));
    a.Add("chest_side", ChestFace(128, 128, false));
    a.Add("reel_shade", ReelShade(64, 192));
}

// The three-box draw: the chest that flies in and the three boxes, drawn large.
void DrawThreeBox(AtlasBuilder& a) {
    a.Add("chest", Chest(384));
    a.Add("box", GiftBox(256, Hex("#b44dff"), Hex("#ffd23a")));
}

// The reel: one tall texture of 17 cells. The reel's drum reads the texture upwards from the
// bottom of its window and shows three cells, so that a growing offset rolls the symbols down:
// each cell is stored upside down, and row r holds position r - 1 (row 0 the last position), so
// that position p stands in the middle of the window at offset p / 17.
Canvas ReelCell(TextPainter& tp, int size, std::string_view symbol) {
    Canvas cell(size, size);
    float s = float(size);
    cell.Fill(RoundRect(0, 0, s, s, 0), Linear(0, 0, 0, s, Hex("#ffffff"), Hex("#e9eef7")));
    cell.Fill(RoundRect(0, s - 2, s, 2, 0), Hex("#c9d2e0"));
    // The icon takes 80% of the cell: in a cell of 120 it is 96 wide, with 12 pixels left on each
    // side.
    int inner = int(s * 0.8f);
    Canvas icon(inner, inner);
    std::string label;
    // The full names must be tested before the prefixes: "gold777" would otherwise match "gold"
    // and come out as a gold icon with the label 777. A name that matches nothing falls through to
    // the diamond, so a misspelt symbol raises no error.
    if (symbol == "red777") icon = Sevens(tp, inner, Hex("#ff2b2b"), Hex("#4a0000"));
    else if (symbol == "gold777") icon = Sevens(tp, inner, Hex("#ffc21a"), Hex("#5a2b00"));
    else if (symbol == "box") icon = GiftBox(inner, Hex("#ff4a8a"), Hex("#ffd23a"));
    else if (symbol == "vip") icon = VipCard(tp, inner, inner);
    else if (symbol.substr(0, 4) == "cash") { icon = CashIcon(tp, inner); label = S(symbol.substr(4)); }
    else if (symbol.substr(0, 4) == "gold") { icon = GoldIcon(tp, inner); label = S(symbol.substr(4)); }
    else if (symbol == "cherry") icon = Cherry(inner);
    else if (symbol == "bell") icon = Bell(inner);
    else if (symbol == "bar") icon = Bar(tp, inner);
    else if (symbol == "lemon") icon = Lemon(inner);
    else if (symbol == "clover") icon = Clover(inner);
    else if (symbol == "heart") icon = Heart(inner);
    else if (symbol == "horseshoe") icon = Horseshoe(inner);
    else icon = Diamond(inner);
    // The icon is laid over the cell's background, which has to be painted before it and shows
    // wherever the icon is clear.
    cell.Composite(icon, (size - inner) / 2, (size - inner) / 2);
    // Only the cash and gold prefixes set a label, taken from the rest of the name: "cash10" is
    // drawn as the cash icon with "x10" towards the lower right.
    if (!label.empty()) {
        TextStyle t;
        t.size = s * 0.3f;
        t.fill = Solid({1, 1, 1, 1});
        // Gold symbols and amounts that begin with 5 get the brown outline, the other cash amounts
        // the dark green one.
        t.outline = label.substr(0, 1) == "5" || symbol.substr(0, 4) == "gold" ? Hex("#7a2c00") : Hex("#064a1c");
        t.outlineWidth = s * 0.03f;
        t.shadow = s * 0.02f;
        tp.Draw(cell, "x" + label, s * 0.68f, s * 0.8f, t);
    }
    return cell;
}

// Row y goes to height - 1 - y, so in a cell of 120 row 0 becomes row 119. Columns stay in place,
// so this is a mirror image and not a half turn.
Canvas FlippedVertically(const Canvas& c) {
    Canvas out(c.Width(), c.Height());
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) out.Set(x, c.Height() - 1 - y, c.At(x, y));
    return out;
}

// Side of a square cell in pixels. With 17 symbols the strip is 120 by 2040.
constexpr int kReelCell = 120;

Canvas ReelStrip(TextPainter& tp) {
    const int count = int(kReelSymbols.size());
    Canvas strip(kReelCell, kReelCell * count);
    for (int row = 0; row < count; ++row) {
        // Adding count before taking the remainder keeps row 0 from going negative: with 17
        // symbols row 0 gives 16, row 1 gives 0 and row 16 gives 15.
        const int position = (row + count - 1) % count;
        // Each cell is flipped on its own; flipping the finished strip instead would also reverse
        // the order of the symbols.
        strip.Blit(FlippedVertically(ReelCell(tp, kReelCell, kReelSymbols[size_t(position)])), 0, row * kReelCell);
    }
    return strip;
}

// The strip smeared along its length, as a reel turning fast shows it: a box blur over `reach`
// pixels up and down, wrapping round as the reel does.
Canvas SmearedVertically(const Canvas& c, int reach) {
    Canvas out(c.Width(), c.Height());
    const int h = c.Height();
    // The number of pixels averaged: a reach of 40 covers 40 above, 40 below and the pixel itself,
    // 81 in all.
    const float n = float(2 * reach + 1);
    for (int x = 0; x < c.Width(); ++x)
        for (int y = 0; y < h; ++y) {
            Color sum{0, 0, 0, 0};  // premultiplied
            for (int d = -reach; d <= reach; ++d) {
                // The remainder of a negative number is negative in C++, so h is added and the
                // remainder taken again: at y = 0 and d = -40 with h = 2040 this gives -40, then
                // 2000.
                const Color p = c.At(x, ((y + d) % h + h) % h);
                // Colour is weighted by its opacity, so clear pixels, whatever colour they store,
                // do not darken the result.
                sum = {sum.r + p.r * p.a, sum.g + p.g * p.a, sum.b + p.b * p.a, sum.a + p.a};
            }
            const float a = sum.a / n;
            // Dividing by the summed alpha undoes the weighting: 27 opaque white pixels among 81
            // give white at one third opacity. Where all the pixels are clear the sum is 0, and
            // the test avoids dividing by it.
            out.Set(x, y, a <= 0 ? Color{0, 0, 0, 0} : Color{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, a});
        }
    return out;
}

// The strip, and the same strip blurred, which a reel shows while it turns fast: drawn once for both.
void DrawReels(AtlasBuilder& sharp, AtlasBuilder& blurred, TextPainter& tp) {
    Canvas strip = ReelStrip(tp);
    // The blurred copy has to be made first, because the next line moves the strip away. A third
    // of a cell is a reach of 40 pixels.
    blurred.SetWhole("reel_strip_blur", SmearedVertically(strip, kReelCell / 3));
    sharp.SetWhole("reel_strip", std::move(strip));
}

// ---- the picture table --------------------------------------------------------------------

void FillSpr(SprTable& spr) {
    // A reward's picture is its Reward value.
    const char* rewardIcons[24] = {"blank", "icon_gold", "icon_cash", "icon_key", "icon_amazon", nullptr, nullptr, nullptr,
                                   nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "icon_gem",
                                   "icon_token", "icon_scratch", "icon_spin", "icon_collect_gold", "icon_collect_cash",
                                   "icon_ticket", "icon_betticket"};
    // Slots 5 to 15 are null and take their prize sprite from the GetReward atlas by name; the
    // other slots name a sprite in Common. For example, reward 7 uses "prize_" followed by entry 7
    // of kRewardNames.
    for (int r = 0; r < 24; ++r) {
        if (rewardIcons[r]) spr.Add(r, "Common", rewardIcons[r]);
        else spr.Add(r, "GetReward", "prize_" + S(kRewardNames[r]));
    }
    // Fly icons and counters.
    spr.Add(201, "Common", "icon_gold");
    spr.Add(202, "Common", "icon_cash");
    spr.Add(203, "Common", "icon_key");
    spr.Add(204, "Common", "icon_amazon");
    spr.Add(3300, "Common", "icon_gem");
    spr.Add(12003, "Common", "icon_collect_cash");
    spr.Add(12005, "Common", "icon_collect_gold");
    spr.Add(12006, "Common", "icon_ticket");
    spr.Add(13003, "Common", "icon_key");
    spr.Add(18003, "Common", "icon_cash");
    // Giveaway prizes: 5000 + kind.
    for (int kind = 5; kind <= 15; ++kind) spr.Add(5000 + kind, "GetReward", "prize_" + S(kRewardNames[kind]));
    // Scratch symbols: 15000 + table-item kind, and six decoys.
    for (size_t k = 0; k < kRewardTypeNames.size(); ++k) spr.Add(15000 + int(k), "Scratch", "sym_" + S(kRewardTypeNames[k]));
    for (int d = 0; d < 6; ++d) spr.Add(15100 + d, "Scratch", "decoy_" + std::to_string(d));

    // Payout pictures. The families overlap in number, so each keeps the numbers below the
    // next family's start: card pictures 3001 + method (methods 0..25), cash-out icons 3026 + n,
    // guide icons 3073 + n, payout-card pictures 3116 + n (n = method + 1) and logos 3170 + method.
    const int methods = int(kPayoutMethods.size());
    auto method = [&](int m) { return S(kPayoutMethods[size_t(m)]); };
    // Stops at 3026 even if there are more methods, because 3027 already belongs to the next
    // family.
    for (int m = 0; m + 3001 < 3027 && m < methods; ++m) spr.Add(3001 + m, "NewCashout", "card_" + method(m));
    // n counts from 1, so method n - 1 is the one shown: 3027 is the logo of method 0. At most 46
    // methods fit, up to number 3072.
    for (int n = 1; 3026 + n < 3073 && n <= methods; ++n) spr.Add(3026 + n, "NewCashout", "logo_" + method(n - 1));
    // Numbers 3074 to 3116, room for 43 methods. They point to the same logos as the family
    // before.
    for (int n = 1; 3073 + n < 3117 && n <= methods; ++n) spr.Add(3073 + n, "NewCashout", "logo_" + method(n - 1));
    // Numbers 3117 to 3169, room for 53 methods, showing the same cards as the first family.
    for (int n = 1; 3116 + n < 3170 && n <= methods; ++n) spr.Add(3116 + n, "NewCashout", "card_" + method(n - 1));
    // The last family has no upper limit, so each method gets a number here: method 57 is 3227.
    for (int m = 0; m < methods; ++m) spr.Add(3170 + m, "NewCashout", "logo_" + method(m));
}

}  // namespace

// Returns false if the scratch surface, a row of the picture table or a file fails, but carries on
// after each of these so that one run reports as much as it can. Misuse of a builder, such as a
// repeated sprite name, throws instead.
bool GenerateAtlases(const std::filesystem::path& root) {
    TextPainter tp;
    // Adding to the vector may move the builders, so a reference from back() is good only until
    // the next emplace_back. The calls below use it at once and do not keep it.
    std::vector<AtlasBuilder> atlases;
    atlases.emplace_back("Common");
    DrawCommon(atlases.back(), tp);
    atlases.emplace_back("WindowCommon");
    DrawWindowCommon(atlases.back(), tp);
    atlases.emplace_back("GetReward");
    DrawGetReward(atlases.back(), tp);
    atlases.emplace_back("NewCashout");
    DrawNewCashout(atlases.back(), tp);
    atlases.emplace_back("Scratch");
    DrawScratch(atlases.back(), tp);
    atlases.emplace_back("MainMenu");
    DrawMainMenu(atlases.back(), tp);
    atlases.emplace_back("Setting");
    DrawSetting(atlases.back());
    atlases.emplace_back("Guide");
    DrawGuide(atlases.back());
    atlases.emplace_back("AdMask");
    DrawAdMask(atlases.back());
    atlases.emplace_back("Shop");
    DrawShop(atlases.back(), tp);
    atlases.emplace_back("LockImage");
    atlases.back().Add("lock", Lock(kIcon, false));
    atlases.emplace_back("UnLockImage");
    atlases.back().Add("unlock", Lock(kIcon, true));
    atlases.emplace_back("Table");
    DrawTable(atlases.back(), tp);
    atlases.emplace_back("ThreeBox");
    DrawThreeBox(atlases.back());
    atlases.emplace_back("Reel");
    // Both reel atlases are added before DrawReels is called, because it needs references to the
    // two at the same time.
    atlases.emplace_back("ReelBlur");
    DrawReels(atlases[atlases.size() - 2], atlases.back(), tp);
    atlases.emplace_back("TableWood");
    atlases.back().SetWhole("wood", WoodTexture(512));
    atlases.emplace_back("TableMetal");
    atlases.back().SetWhole("metal", MetalTexture(256));
    // Gets the whole list of builders and runs before the check of the rows. Its result is the
    // starting value of ok, which the later steps can only turn to false.
    bool ok = AddScratchSurface(atlases, root);

    SprTable spr;
    FillSpr(spr);
    // Every row must name a sprite that was drawn; a typo here would only show up in play.
    for (auto& row : spr.Rows()) {
        // Atlas and sprite must match together; a sprite of the right name in another atlas does
        // not count.
        bool found = false;
        for (auto& a : atlases)
            if (a.Name() == row.atlasName && a.Has(row.name)) found = true;
        if (!found) {
            std::fprintf(stderr, "assetgen: picture %d names %s/%s, which was not drawn\n", row.id, row.atlasName.c_str(), row.name.c_str());
            // The loop goes on after a miss, so all the bad rows are listed in one run.
            ok = false;
        }
    }
    // Write stands on the left of && so that it runs even when ok is already false; the other way
    // round, one failure would skip the remaining atlases. The return below keeps the same order
    // for the table.
    for (auto& a : atlases) ok = a.Write(root) && ok;
    return spr.Write(root) && ok;
}

}  // namespace assetgen
