#pragma once
// The pictures themselves, each drawn into a fresh canvas of the asked size. The atlases
// (Atlases.cpp) decide which picture goes where under which name; the reel strip and the
// scratch symbols reuse the same icons so that a reward looks the same everywhere.
#include "Canvas.h"
#include "TextPainter.h"

#include <string>

namespace assetgen {

struct Palette {
    Color light, mid, dark, outline;
};

Palette GoldPalette();
Palette GreenPalette();
Palette PaletteFromHue(float hue);

// Coins and currencies.
Canvas CoinFace(TextPainter& tp, int size, const Palette& p, const std::string& label, bool cash, int tier);
Canvas CoinEdge(int width, int height, const Palette& p);  // the ridged rim, tiling sideways
Canvas GoldIcon(TextPainter& tp, int size);
Canvas GoldPile(int size);
Canvas CashIcon(TextPainter& tp, int size);
Canvas CashStack(TextPainter& tp, int size);
Canvas TokenIcon(TextPainter& tp, int size);
Canvas KeyIcon(int size);
Canvas GemIcon(int size, float hue = 195);
Canvas FragmentIcon(int size);
Canvas TicketIcon(TextPainter& tp, int size, Color body, const std::string& label);
Canvas GiftCardIcon(TextPainter& tp, int size);
Canvas SpinIcon(TextPainter& tp, int size);
Canvas ScratchCardIcon(TextPainter& tp, int size);
Canvas GiftBox(int size, Color box, Color ribbon);
Canvas Chest(int size);
Canvas VipCard(TextPainter& tp, int w, int h);
Canvas BigCashIcon(TextPainter& tp, int size, int row);
Canvas CashBubble(TextPainter& tp, int size);
Canvas LuckyCash(TextPainter& tp, int size);
Canvas Sevens(TextPainter& tp, int size, Color fill, Color outline);
Canvas Multiplier(TextPainter& tp, int size, const std::string& label, Color fill);

// Prizes of the giveaways.
Canvas Prize(TextPainter& tp, int size, const std::string& kind);

// Payout methods: a square logo badge and a wide card, coloured from the name.
Canvas PayLogo(TextPainter& tp, int size, const std::string& method, bool giftCard);
Canvas PayCard(TextPainter& tp, int w, int h, const std::string& method, bool giftCard);
// The cash-out screens: a round back button, the support mail and history badges, the screens'
// backdrop (a tall gradient, stretched) and the number discs of the introduction's steps.
Canvas BackButton(int size);
Canvas MailIcon(int size);
Canvas HistoryIcon(int size);
Canvas ScreenBackdrop(int w, int h);
Canvas StepDisc(TextPainter& tp, int size, const std::string& number);

// Interface pieces.
Canvas Button(int w, int h, Color base, float radius);
Canvas Panel(int w, int h, Color top, Color bottom, Color frame, float radius);
Canvas Frame(int w, int h, Color frame, float radius, float thickness);
Canvas TitleRibbon(int w, int h, Color base);
Canvas ProgressBack(int w, int h);
Canvas ProgressFill(int w, int h, Color base);
Canvas RedDot(int size);
Canvas AdMark(int size);
Canvas CloseButton(int size);
Canvas StarIcon(int size, Color fill);
Canvas LightRays(int size, Color c);
Canvas Glow(int size, Color c);
Canvas TouchRing(int size);  // where a tap touched the table (HudPieces.cpp)
Canvas Hand(int size);
Canvas Arrow(int size, Color c);
Canvas Check(int size);
Canvas Lock(int size, bool open);
Canvas Toggle(int w, int h, bool on);
Canvas SoundIcon(int size, bool on);
Canvas MusicIcon(int size, bool on);
Canvas GearIcon(int size);
Canvas WallIcon(int size);
Canvas ShakeIcon(int size);
Canvas TaskIcon(int size);
Canvas Spinner(int size);
Canvas WhitePixel(int size);

// Symbols of the fruit-machine kind for reel fillers and scratch decoys.
Canvas Cherry(int size);
Canvas Bell(int size);
Canvas Bar(TextPainter& tp, int size);
Canvas Lemon(int size);
Canvas Clover(int size);
Canvas Heart(int size);
Canvas Horseshoe(int size);
Canvas Diamond(int size);

// The table scene.
Canvas WoodTexture(int size);
Canvas MetalTexture(int size);
Canvas Bulb(int size, bool on);
Canvas Lamp(int size, bool on);
Canvas ScratchCover(TextPainter& tp, int w, int h);
// The scratch card's surface (a square foil, rounded corners) and the brush that rubs it.
Canvas ScratchFoil(int size);
Canvas ScratchPen(int size);
// The blink of a winning scratch cell: a glow with a golden frame.
Canvas ScratchHint(int size);
// The faces of the table's 3D pieces (TablePieces.cpp).
Canvas BillFace(TextPainter& tp, int w, int h);        // the top of a stack of banknotes
Canvas BillEdges(int w, int h, bool band);             // its sides: sheet over sheet, the band across
Canvas Cabinet(int w, int h);                          // the cabinet behind the slot machine
Canvas BigCashPlace(TextPainter& tp, int size, int row);  // an empty place of a big-cash row
Canvas PrizePill(int w, int h);                        // under a row's prize label
Canvas CardFace(TextPainter& tp, int w, int h, const std::string& kind);  // "scratch", "gift", "lucky"
Canvas ChestFace(int w, int h, bool front);            // the three-box's sides (and its front)

}  // namespace assetgen
