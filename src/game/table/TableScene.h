#pragma once
// Builds the pusher table into the "Game" scene: the table and its volumes, the drop markers and
// roots, the prize templates, the coin pool, the coin stacks under the table, the slot machine
// body, the big-cash rows, the scene's first coins and cash stacks, the camera and the light,
// the table controllers, then the other table pieces' prefabs where they exist.
#include "game/table/CoinType.h"

#include <string>

// Registers the table's components for prefabs, and its meshes and materials by name (once).
void RegisterTableComponents();
// Builds the table into the current scene.
void BuildTableScene();

// Names of the registered coin material and mesh.
std::string CoinMaterialName(CoinType type);
