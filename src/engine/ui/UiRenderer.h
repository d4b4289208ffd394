#pragma once
// Draws every canvas into a sprite batch that spans the window: texts are laid out first (so
// the glyph atlas is complete and uploaded once), then each node's graphics in draw order, each
// clipped by its masks.
#include "engine/render/SpriteBatch.h"

namespace engine::ui {

class UiRenderer {
public:
    static void Draw(SpriteBatch& batch);
};

}  // namespace engine::ui
