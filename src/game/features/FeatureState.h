#pragma once
// What the side features show, for the test driver's dump (docs/automation.md, "The dump").
#include <nlohmann/json.hpp>

namespace FeatureState {

// The task card: task index, rotation count, progress, goal, whether it is up. Null before the
// player record exists.
nlohmann::json Task();
// The three-box draw on screen: its phase and each box's reward, amount, whether it is open and
// whether it asks for a video. Null while none is shown.
nlohmann::json ThreeBox();
// Tokens, fragments, the end of the period and, once the screen was built, its wheel, the lit
// slot and the last spin's target and prize. Null before the player record exists.
nlohmann::json Giveaways();

}  // namespace FeatureState
