#pragma once
// What every reward popup does with its children: look them up by path (logging a missing one),
// show and hide them, make buttons clickable or not, pop the multiplier text and count an amount
// text up or down, and fill the "{0}" of an ad placement description.
#include "engine/core/Math.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class PopupUtil {
public:
    // The multiplier text's pop: shown at 1.3, to 1.6 in 0.6 s, then to 0.8 in 0.15 s.
    static constexpr float kPopStartScale = 1.3f;
    static constexpr float kPopUpScale = 1.6f;
    static constexpr float kPopUpSeconds = 0.6f;
    static constexpr float kPopDownScale = 0.8f;
    static constexpr float kPopDownSeconds = 0.15f;
    static constexpr float kPopSeconds = kPopUpSeconds + kPopDownSeconds;
    // An amount text counts to its new value in 0.3 s; a popup closes 0.1 s after its payout.
    static constexpr float kCountSeconds = 0.3f;
    static constexpr float kCloseAfterPaySeconds = 0.1f;

    // The child at `path` under `root`; null (logged, naming the panel) when it is missing.
    static engine::GameObject* Child(const engine::GameObject* root, std::string_view path);
    static engine::ui::Button* ButtonAt(const engine::GameObject* root, std::string_view path);
    static engine::ui::Text* TextAt(const engine::GameObject* root, std::string_view path);
    static engine::ui::Image* ImageAt(const engine::GameObject* root, std::string_view path);

    // Null-tolerant: a missing child has been logged where it was looked up.
    static void SetActive(engine::GameObject* object, bool active);
    static void SetActive(engine::ui::Button* button, bool active);
    static void SetActive(engine::ui::Text* text, bool active);
    static void SetText(engine::ui::Text* text, std::string value);
    static void SetClickable(engine::ui::Button* button, bool clickable);

    // Shows `text` reading `label` and plays the pop; `done` runs when it ends.
    static void PopMultiplier(engine::ui::Text* text, std::string label, std::function<void()> done = {});
    // Counts `text` from `from` to `to` in 0.3 s, writing each step through `format`.
    static void CountText(engine::ui::Text* text, int from, int to, std::function<std::string(int)> format,
                          std::function<void()> done = {});

    // A roulette strip of multipliers: the template cell `item` and copies of it, `count` in all, side
    // by side under `strip`, `cellWidth` apart with cell 2 resting in the window; their "Text"s in order.
    static std::vector<engine::ui::Text*> MakeStripCells(engine::GameObject* item, engine::GameObject* strip, int count,
                                                         float cellWidth);
    // Runs the strip past its stop to `spinX` (in-out sine) and back onto `stopX` (out sine).
    static void SpinStrip(engine::GameObject* strip, float spinX, float spinSeconds, float stopX, float settleSeconds);

    // Where flying icons start: the object's pivot on the canvas (the origin for a missing one).
    static engine::Vec3 FlyFrom(const engine::GameObject* object);
    // `des` with its "{0}" replaced by `value`.
    static std::string Fill(std::string des, std::string_view value);
};
