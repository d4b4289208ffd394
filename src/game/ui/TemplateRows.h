#pragma once
// Lists a panel builds from one template row of its asset: the template and numbered copies of it
// beside it, laid out in a grid from the template's place. Cash-out lists, reward strips and the
// giveaways grid all make their rows this way, so a tester reaches every row by its path.
#include "engine/core/Math.h"

#include <vector>

namespace engine {
class GameObject;
}

class TemplateRows {
public:
    // `rowTemplate` first, then copies of it under its parent named after it with their number
    // ("CardItem1", "CardItem2", ...): `count` rows in all (the template alone for fewer than one).
    // A copy made before is found by its name and used again, and those beyond `count` follow (for
    // a list that shrank to hide). None for a missing template.
    static std::vector<engine::GameObject*> Make(engine::GameObject* rowTemplate, int count);
    // Places each row's anchored position: row i at `origin` plus `pitch` times its column (i modulo
    // `columns`, to the right) and its line (i / `columns`, downward). Rows without a rect stay.
    static void Lay(const std::vector<engine::GameObject*>& rows, engine::Vec2 origin, engine::Vec2 pitch,
                    int columns);
};
