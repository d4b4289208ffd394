#pragma once
// What the cash-out screens do with their children: look them up by path (a missing one is
// logged, naming the panel), show texts (what the player typed without rich-text tags), show
// payout logos, and stack the rows of a list from its template.
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class CashOutUtil {
public:
    // The child at `path` (a widget on it: ExtendsUtil::Find).
    static engine::GameObject* Child(const engine::GameObject* root, std::string_view path);

    // Null-tolerant: a missing child was logged where it was looked up.
    static void SetActive(engine::GameObject* object, bool active);
    // A text of the game: its rich-text tags apply.
    static void SetText(engine::ui::Text* text, std::string value);
    // A text the player typed (an account): shown as typed, a "<b>" in it is two letters and a b.
    static void SetPlayerText(engine::ui::Text* text, std::string value);
    // Logo picture of a payout method; the image is left as it is for a method below 0.
    static void SetLogo(engine::ui::Image* image, int method);

    // The rows of a list: `count` objects made from `rowTemplate` (the template itself first,
    // copies beside it as needed, named after it with their row number: "CardItem1", ...), the first `count` shown and laid out from the template's place,
    // `columns` to a line left to right, lines downward, `gap` apart; the others hidden. They
    // shrink alike when the list's parent is too short to hold them all.
    static std::vector<engine::GameObject*> StackRows(engine::GameObject* rowTemplate, int count, float gap,
                                                      int columns = 1);
};
