#pragma once
// The guide's dark cut-out mask: dims its whole rectangle except a hole. The hole is set like a
// material's parameters: "_Center" (x, y from the centre of the mask's rectangle, canvas units),
// "_Width" and "_Height" (half the hole's width and height).
//
// Prefab fields: { "type": "GuideMask", "color": [0,0,0,0.7], "frameColor": [1,0.85,0.3,1],
//   "frameWidth": 6, "raycastTarget": true }
#include "engine/core/Math.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Graphic.h"

#include <string>

class GuideMask : public engine::ui::Graphic {
    ENGINE_COMPONENT(GuideMask)
public:
    engine::Vec4 center{0.0f};
    float width = 0.0f;
    float height = 0.0f;
    engine::Color frameColor{1.0f, 0.85f, 0.3f, 1.0f};
    float frameWidth = 6.0f;

    GuideMask() { color = {0, 0, 0, 0.7f}; }
    GuideMask(const GuideMask& other) = default;

    // "_Center"; false (logged) for a parameter the mask does not have.
    bool SetVector(const std::string& name, const engine::Vec4& value);
    // "_Width", "_Height".
    bool SetFloat(const std::string& name, float value);
    engine::Vec4 GetVector(const std::string& name) const;
    float GetFloat(const std::string& name) const;

    // The hole in canvas units for the mask's rectangle.
    engine::Rect HoleIn(const engine::Rect& maskRect) const;

    void Draw(engine::ui::UiDrawContext& context) override;
    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;
};
