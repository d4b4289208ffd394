/*
 * Passes a press to GameManager as a tap, unless it lies over UI or in the strip above topMargin.
 */
#include "game/table/TableTapArea.h"

#include "game/table/GameManager.h"

#include "engine/scene/JsonFields.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"
#include "engine/ui/UiInput.h"

#include <algorithm>

void TableTapArea::Update() {
    if (!engine::Input::PointerDown()) return;
    if (engine::UiInput::PointerOverUi()) return;
    // At height 960, a press at y 240 gives 0.25, ignored if topMargin is 0.3. The floor of 1
    // avoids dividing by zero.
    const float y = engine::Input::PointerPosition().y / static_cast<float>(std::max(engine::Window::Height(), 1));
    if (y < topMargin) return;
    if (auto* game = GameManager::Instance()) game->clickCoinControl();
}

void TableTapArea::Load(const nlohmann::json& fields) {
    engine::json_fields::Read(fields, "TableTapArea", "topMargin", topMargin);
}

void TableTapArea::Save(nlohmann::json& fields) const { fields["topMargin"] = topMargin; }
