#pragma once
// The table's tap area: a press that lands on the table (no UI element under it) is one tap of
// the tap rule, at the pointer's screen x.
#include "engine/scene/Component.h"

class TableTapArea : public engine::Component {
    ENGINE_COMPONENT(TableTapArea)
public:
    // Presses above this fraction of the screen height (from the top) are not on the table.
    float topMargin = 0.0f;

    void Update() override;
    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;
};
