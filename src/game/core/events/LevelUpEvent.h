#pragma once
// A task card claim raised the level.

struct LevelUpEvent {};
