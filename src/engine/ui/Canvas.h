#pragma once
// The root of a UI tree. Layout is in canvas units: the 1080 x 1920 reference, scaled to the
// window. Canvas space has its origin at the bottom-left corner of the screen and y up, as
// RectTransform computes; the window is in pixels from the top-left, y down.
//
// Scaling: `Fit` (default) keeps the whole reference visible (portrait phones get the full 1080
// width, a wide window gets extra width around it); `MatchWidthOrHeight` blends between
// matching the width (0) and the height (1), as a phone game's canvas scaler does.
//
// A simulated notch (`SetSafeAreaTop`, from --safe-area-top) takes a band of pixels off the top
// of the screen's safe area; panels fit under it with FitUnderNotch.
//
// A Canvas below another one is a sub-canvas: it is laid out by its parent and, with
// `overrideSorting`, drawn in its own `sortOrder` slot instead of in hierarchy order.
#include "engine/scene/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/RectTransform.h"

#include <optional>
#include <vector>

namespace engine::ui {

enum class CanvasScale { Fit, MatchWidthOrHeight };

class Canvas : public Component {
    ENGINE_COMPONENT(Canvas)
public:
    static constexpr Vec2 kReference{1080.0f, 1920.0f};

    Vec2 referenceResolution = kReference;
    CanvasScale scaleMode = CanvasScale::Fit;
    float matchWidthOrHeight = 0.0f;  // MatchWidthOrHeight: 0 = width, 1 = height
    int sortOrder = 0;                // root canvases draw in ascending order
    bool overrideSorting = false;     // sub-canvas: draw in sortOrder instead of in place

    Canvas() = default;
    Canvas(const Canvas& other) = default;

    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    // Window pixels per canvas unit.
    float ScaleFactor() const;
    // The screen in canvas units (the root rectangle: x, y = 0).
    Vec2 Size() const;
    Vec2 ScreenToCanvas(Vec2 windowPixels) const;
    Vec2 CanvasToScreen(Vec2 canvasPoint) const;
    // Canvas rectangle (y up) to window pixels (x, y = top-left corner, y down).
    Rect CanvasToScreen(const Rect& canvasRect) const;

    // The canvas an object is drawn by (its nearest root canvas), or null.
    static Canvas* Of(const GameObject& object);
    // Where an object lies, in canvas units / window pixels; none when it is not under a canvas.
    static std::optional<Rect> RectOf(const GameObject& object);
    static std::optional<Rect> ScreenRectOf(const GameObject& object);

    // Active root canvases, lowest sortOrder first (enabling order among equals). The form with
    // `out` reuses its storage.
    static void Roots(std::vector<Canvas*>& out);
    static std::vector<Canvas*> Roots();

    // --- the screen's safe area ---
    static void SetSafeAreaTop(int pixels);
    static int SafeAreaTop();
    // The notch height in window pixels: the screen height minus the safe area's height.
    static int NotchHeight() { return SafeAreaTop(); }
    // The safe area in window pixels (top-left origin).
    static Rect SafeArea();
    // Stretches a rectangle over its (full-screen) parent minus the notch band at the top.
    static void FitUnderNotch(RectTransform& rect);
    // For a child of a rectangle fitted under the notch: stretches it over the whole screen,
    // notch band included (a dimmer behind a popup).
    static void CoverNotch(RectTransform& rect);

    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    uint64_t enableOrder_ = 0;
};

}  // namespace engine::ui
