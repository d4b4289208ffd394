#pragma once
// Base of everything the UI draws (images, texts, raw images): a colour, whether the pointer
// stops on it, and a runtime tint that buttons set for their pressed and disabled looks (kept
// apart from `color`, so game code that colours a graphic and a button's feedback never fight).
#include "engine/scene/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

class UiDrawContext;
struct UiNode;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    Color tint = Color::White();  // not saved

    // Draws into the context (which knows the object's rectangle, opacity and clip).
    virtual void Draw(UiDrawContext& context) = 0;
    // Whether a point (canvas units) inside the node's rectangle hits this graphic.
    virtual bool HitTest(Vec2 canvasPoint, const UiNode& node) const;

    // color x tint, with the alpha also multiplied by `alpha` (group opacity).
    Color FinalColor(float alpha) const;

protected:
    Graphic() = default;
    Graphic(const Graphic& other) : Component(other), color(other.color), raycastTarget(other.raycastTarget) {}
    void LoadGraphic(const nlohmann::json& fields, const char* type);
    void SaveGraphic(nlohmann::json& fields) const;
};

}  // namespace engine::ui
