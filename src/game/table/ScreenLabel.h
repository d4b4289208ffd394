#pragma once
// A label for a place on the 3D table, drawn crisp in screen space: it keeps a text of the
// table's label canvas (below every panel) over its object's world position, as large as a
// box of `width` x `height` world units there looks, shrinking its text to fit that box.
// It shows while its object is active. The big-cash rows' prizes are such labels.
//
// Prefab fields: { "type": "ScreenLabel", "width": 0.8, "height": 0.24, "color": "#FFFFFF",
//                  "outlineColor": "#6A3000" }
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <string>

namespace engine::ui {
class Text;
}

class ScreenLabel : public engine::Component {
    ENGINE_COMPONENT(ScreenLabel)
public:
    static constexpr const char* kCanvasName = "TableLabels";
    static constexpr int kCanvasOrder = -1;  // under the panels' canvas

    float width = 0.8f;
    float height = 0.24f;
    engine::Color color = engine::Color::White();
    engine::Color outlineColor{0.42f, 0.19f, 0.0f, 1.0f};

    ScreenLabel() = default;
    ScreenLabel(const ScreenLabel& other)
        : Component(other), width(other.width), height(other.height), color(other.color),
          outlineColor(other.outlineColor) {}

    void SetText(const std::string& text);
    const std::string& text() const;
    // The label's text widget on the label canvas (null before Awake or once the canvas is gone).
    engine::ui::Text* label() const;

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;

private:
    engine::ObjectRef object_;  // on the label canvas, which a scene reset may take first
};
