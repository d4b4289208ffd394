/*
 * Keeps a UI text over a point of the 3D scene. Awake builds the text, still hidden, on a canvas
 * that all labels share; LateUpdate projects the object's position through the main camera, sizes
 * the text and then shows it. OnDisable hides the text and OnDestroy removes it, because it lives
 * under the canvas and not under this object. It is held through a reference that can go empty, so
 * its users check it first.
 */
#include "game/table/ScreenLabel.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/JsonFields.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace {

// The lookup by name lets the first label create the canvas and later ones reuse it. Anchors from
// 0 to 1 with a zero sizeDelta stretch it over its whole parent area.
engine::GameObject* LabelCanvas() {
    if (engine::GameObject* found = engine::Scene::Find(ScreenLabel::kCanvasName)) return found;
    engine::GameObject* root = engine::GameObject::Create(ScreenLabel::kCanvasName);
    engine::RectTransform& rect = root->AddRectTransform();
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.sizeDelta = {0.0f, 0.0f};
    root->AddComponent<engine::ui::Canvas>()->sortOrder = ScreenLabel::kCanvasOrder;
    return root;
}

// text() returns a reference, so its empty answer needs a string that outlives the call.
const std::string kNoText;

}  // namespace

void ScreenLabel::Awake() {
    engine::GameObject* object = engine::GameObject::Create(gameObject()->name() + " label", LabelCanvas());
    engine::RectTransform& rect = object->AddRectTransform();
    rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};  // placed by canvas point, from the bottom-left
    rect.pivot = {0.5f, 0.5f};
    auto* text = object->AddComponent<engine::ui::Text>();
    text->hAlign = engine::HAlign::Center;
    text->vAlign = engine::VAlign::Middle;
    text->wrap = false;
    text->bestFit = true;
    text->bold = true;
    // The colours are copied once, so changing the fields alone after Awake does not recolour the
    // text.
    text->color = color;
    text->outlineColor = outlineColor;
    object->SetActive(false);  // until it is placed
    object_ = object;
}

engine::ui::Text* ScreenLabel::label() const {
    engine::GameObject* object = object_.Get();
    return object ? object->GetComponent<engine::ui::Text>() : nullptr;
}

// A value given before Awake is dropped, as there is no text yet to hold it.
void ScreenLabel::SetText(const std::string& value) {
    if (engine::ui::Text* text = label()) text->SetText(value);
}

const std::string& ScreenLabel::text() const {
    engine::ui::Text* t = label();
    return t ? t->text : kNoText;
}

// Where the box's centre and its top and right edges land on the screen gives its place and
// its size in canvas units.
void ScreenLabel::LateUpdate() {
    engine::GameObject* object = object_.Get();
    engine::ui::Text* text = label();
    // A non-null text also proves that object is non-null, since label() reads the same reference.
    if (text == nullptr || engine::Camera::Main() == nullptr) return;
    // Through the label canvas itself (a steady frame looks nothing up).
    const auto* canvas = object->parent() ? object->parent()->GetComponent<engine::ui::Canvas>() : nullptr;
    if (canvas == nullptr) return;
    const engine::Camera& camera = *engine::Camera::Main();
    const auto toCanvas = [&](const engine::Vec3& world) {
        const engine::Vec3 p = camera.WorldToScreenPoint(world);
        return canvas->ScreenToCanvas({p.x, p.y});
    };
    const engine::Vec3 at = transform().position();
    const engine::Vec2 centre = toCanvas(at);
    const engine::Vec2 top = toCanvas(at + engine::Vec3(0.0f, height * 0.5f, 0.0f));
    const engine::Vec2 right = toCanvas(at + engine::Vec3(width * 0.5f, 0.0f, 0.0f));
    // Each distance covers half the box, hence the doubling: a top edge 12 canvas units above the
    // centre gives h = 24, a font size of 19.2 and an outline of 1.44. The floor of 1 keeps the
    // size positive when the box projects to almost nothing.
    const float h = std::max(1.0f, 2.0f * glm::length(top - centre));
    const float w = std::max(1.0f, 2.0f * glm::length(right - centre));
    engine::RectTransform& rect = *object->rectTransform();
    rect.anchoredPosition = centre;
    rect.sizeDelta = {w, h};
    text->fontSize = h * 0.8f;
    text->maxSize = text->fontSize;
    // Only ever lowered, so that minSize cannot exceed maxSize; it stays at the smallest value
    // reached when the label grows again.
    text->minSize = std::min(text->minSize, text->fontSize);
    text->outlineWidth = h * 0.06f;
    // Comes after the placement, so the text is not shown at a stale spot; it also brings the
    // label back after OnDisable.
    if (!object->activeSelf()) object->SetActive(true);
}

void ScreenLabel::OnDisable() {
    if (engine::GameObject* object = object_.Get()) object->SetActive(false);
}

void ScreenLabel::OnDestroy() {
    if (engine::GameObject* object = object_.Get()) engine::GameObject::Destroy(object);
    object_ = {};
}

void ScreenLabel::Load(const nlohmann::json& f) {
    using namespace engine::json_fields;
    Read(f, "ScreenLabel", "width", width);
    Read(f, "ScreenLabel", "height", height);
    ReadColor(f, "ScreenLabel", "color", color);
    ReadColor(f, "ScreenLabel", "outlineColor", outlineColor);
}

void ScreenLabel::Save(nlohmann::json& f) const {
    f["width"] = width;
    f["height"] = height;
    f["color"] = engine::json_fields::ColorJson(color);
    f["outlineColor"] = engine::json_fields::ColorJson(outlineColor);
}
