#pragma once
// The free game cards: while fewer than 50 are held, one arrives every 3 seconds. The main
// screen's token counter runs the countdown (Tick once a second) and is the one place of the HUD
// that shows it; the out-of-cards popup says the same under its offer. Both word it here.
#include <string>

namespace TokenRefill {

inline constexpr float kTickSeconds = 1.0f;  // one countdown step

// Fewer than 50 cards held (false before the player record exists).
bool Refilling();
// One second of the countdown: NextGetCardCd goes down by one; at 0 a card arrives (with its
// counter update) and the next countdown starts at 3. False once 50 cards are held: stop ticking.
bool Tick();
// Seconds to the next card, never below 0.
int SecondsToNext();
// "Next card in 2s" (the text Main_NextCard).
std::string CountdownText();

}  // namespace TokenRefill
