/*
 * Shared helpers for the cash-out screens, working on child objects that may be absent. Child logs
 * a failed lookup once, and the setters then skip null, so a screen can pass on what it found
 * without checking. StackRows turns one template into a list of rows and shrinks them to fit the
 * parent's height.
 */
#include "game/cashout/CashOutUtil.h"

#include "game/cashout/CashOutMethods.h"
#include "game/ui/ResourceUtil.h"
#include "game/ui/TemplateRows.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"

#include <algorithm>

engine::GameObject* CashOutUtil::Child(const engine::GameObject* root, std::string_view path) {
    ENGINE_FAIL_COND_V_MSG(root == nullptr, nullptr,
                           fmt::format("CashOutUtil.Child needs the panel to look under for \"{}\".", path));
    engine::GameObject* child = root->Find(path);
    if (child == nullptr) engine::Log::Error("{}: the panel asset has no child \"{}\"", root->name(), path);
    return child;
}

void CashOutUtil::SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

void CashOutUtil::SetText(engine::ui::Text* text, std::string value) {
    if (!text) return;
    text->richText = true;
    text->SetText(std::move(value));
}

void CashOutUtil::SetPlayerText(engine::ui::Text* text, std::string value) {
    if (!text) return;
    // The flag is set on each call because one widget can show both kinds of text, as the account
    // line does with an account or a prompt.
    text->richText = false;
    text->SetText(std::move(value));
}

void CashOutUtil::SetLogo(engine::ui::Image* image, int method) {
    if (image && method >= 0) ResourceUtil::SetSprite(image, CashOutMethods::LogoSprite(method));
}

std::vector<engine::GameObject*> CashOutUtil::StackRows(engine::GameObject* rowTemplate, int count, float gap,
                                                        int columns) {
    std::vector<engine::GameObject*> rows;
    if (rowTemplate == nullptr) return rows;
    engine::GameObject* list = rowTemplate->parent();
    ENGINE_FAIL_COND_V_MSG(list == nullptr || rowTemplate->rectTransform() == nullptr || columns < 1, rows,
                           "CashOutUtil.StackRows needs a UI row template inside its list and one column or more.");
    const std::vector<engine::GameObject*> made = TemplateRows::Make(rowTemplate, count);

    const engine::RectTransform& shape = *rowTemplate->rectTransform();
    const engine::Vec2 origin = shape.anchoredPosition;  // the template is the first cell and never moves
    // Rounded up so a part-filled line counts: 7 rows in 2 columns give (7 + 1) / 2 = 4 lines.
    const int lines = (count + columns - 1) / columns;
    // sizeDelta stays unscaled because the shrink goes to localScale below, so calling this again
    // does not shrink the rows twice.
    engine::Vec2 pitch = shape.sizeDelta + engine::Vec2(gap, gap);
    float scale = 1.0f;
    // A list 600 high with 4 lines of pitch 200 gets 600 / 800 = 0.75; a taller list keeps 1, as
    // rows are never enlarged.
    if (const auto node = engine::ui::UiTree::NodeOf(*list); node && lines > 0 && node->frame.local.height > 0)
        scale = std::min(1.0f, node->frame.local.height / (pitch.y * static_cast<float>(lines)));
    pitch *= scale;
    for (size_t i = 0; i < made.size(); ++i) {
        engine::GameObject* row = made[i];
        const bool shown = static_cast<int>(i) < count;
        row->SetActive(shown);
        if (!shown) continue;
        row->transform().localScale = engine::Vec3(scale);
        rows.push_back(row);
    }
    TemplateRows::Lay(rows, origin, pitch, columns);
    return rows;
}
