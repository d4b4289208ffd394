/*
 * Grows a list from one row object and places the rows in a grid. The two steps share only the
 * vector: a row's index in the result of Make is the index Lay turns into a column and a line, so
 * the order must be kept.
 */
#include "game/ui/TemplateRows.h"

#include "engine/core/Assert.h"
#include "engine/scene/GameObject.h"

#include <string>

std::vector<engine::GameObject*> TemplateRows::Make(engine::GameObject* rowTemplate, int count) {
    std::vector<engine::GameObject*> rows;
    if (rowTemplate == nullptr) return rows;
    engine::GameObject* list = rowTemplate->parent();
    ENGINE_FAIL_COND_V_MSG(list == nullptr, rows, "TemplateRows.Make needs a template row inside its list.");
    rows.push_back(rowTemplate);
    for (int i = 1;; ++i) {
        const std::string name = rowTemplate->name() + std::to_string(i);
        engine::GameObject* row = list->Find(name);
        // The search goes on past `count` until a number is missing: with five rows made earlier
        // and `count` 3, all five are returned.
        if (row == nullptr && i >= count) break;
        if (row == nullptr) {
            row = engine::GameObject::Instantiate(*rowTemplate, list);
            row->SetName(name);
        }
        rows.push_back(row);
    }
    return rows;
}

void TemplateRows::Lay(const std::vector<engine::GameObject*>& rows, engine::Vec2 origin, engine::Vec2 pitch,
                       int columns) {
    // Zero columns would divide by zero below.
    ENGINE_FAIL_COND_MSG(columns < 1, "TemplateRows.Lay needs one column or more.");
    for (size_t i = 0; i < rows.size(); ++i) {
        engine::RectTransform* rect = rows[i]->rectTransform();
        if (rect == nullptr) continue;
        const auto column = static_cast<float>(static_cast<int>(i) % columns);
        const auto line = static_cast<float>(static_cast<int>(i) / columns);
        rect->anchoredPosition = origin + engine::Vec2(pitch.x * column, -pitch.y * line);
    }
}
