#include "game/table/TableCamera.h"

#include "game/table/EffectSpace.h"
#include "game/table/TuibiJI.h"

#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;

// The table's landmarks (world units, see the table prefab).
const engine::Vec3 kSlotTop{0.0f, 3.9f, 2.7f};     // the slot machine's top front edge
const engine::Vec3 kFrontEdge{0.0f, 0.0f, -3.12f};  // the top of the table's front edge
// The top of the back wall: above it stand only the big-cash rows' pictures, the slot machine
// and the backdrop, whose edges are square to the screen.
const engine::Vec3 kBackWallTop{0.0f, 1.98f, 2.5f};
// Corners that must stay inside the screen's width: the front edge, the walls' tops at the
// back, the marquee bulbs and the slot machine's top corners.
const engine::Vec3 kCorners[] = {{2.75f, 0.0f, -3.12f}, {2.75f, 1.6f, -2.5f}, {2.7f, 2.0f, 2.7f},
                                 {2.75f, 2.1f, 2.48f},  {1.8f, 3.9f, 2.7f}};
constexpr float kWidthLimit = 0.97f;  // of the half-width: a sliver of background beside the walls

// The lamp row (its prefab): six lamps of 0.9 units, centres from -2.5 to 2.5.
constexpr float kLampRowHalfWidth = 2.95f;
constexpr float kLampSize = 0.9f;
constexpr float kLampRowWidthShare = 0.9f;  // of the screen's width, at most
constexpr float kLampMaxHeight = 0.08f;     // of the screen's height, at most

constexpr const char* kLampCameraPath = "Lamps/Camera";

constexpr float kGap = 0.012f;  // of the screen's height, between a bar, the lamps and the table
// The lowest a collected coin's number goes below the screen's middle, its own height included.
constexpr float kLowestCoinNumber = 650.0f;

struct View {
    engine::Vec3 forward, up;
};

View ViewAt(float pitchDegrees) {
    const float p = pitchDegrees * kDegrees;
    return {{0.0f, -std::sin(p), std::cos(p)}, {0.0f, std::cos(p), std::sin(p)}};
}

// Where the camera stands so that `a` shows at angle `angleA` above the view's axis and `b` at
// `angleB` (radians): on the ray back from each point at its depression, where the two meet.
bool CameraFor(float pitch, const engine::Vec3& a, float angleA, const engine::Vec3& b, float angleB,
               engine::Vec3& out) {
    const float p = pitch * kDegrees;
    // Back along the ray: toward -z and up, at depression (pitch - angle).
    const engine::Vec2 da{-std::cos(p - angleA), std::sin(p - angleA)};  // (z, y)
    const engine::Vec2 db{-std::cos(p - angleB), std::sin(p - angleB)};
    const float det = da.x * (-db.y) - da.y * (-db.x);
    if (std::abs(det) < 1e-6f) return false;
    const engine::Vec2 d{b.z - a.z, b.y - a.y};
    const float t = (d.x * (-db.y) - d.y * (-db.x)) / det;
    if (t <= 0.0f) return false;
    out = {0.0f, a.y + da.y * t, a.z + da.x * t};
    return true;
}

}  // namespace

void TableCamera::SetBars(float top, float bottom) {
    topBar_ = top;
    bottomBar_ = bottom;
}

namespace {

// The first pitch (from the designed 44 degrees outward) and field of view (from 50 outward)
// that put the slot machine's top and the front edge on their marks with every corner inside
// the width; else the one whose corners come closest.
TableFrame Search(TableFrame marks, float aspect) {
    static const std::vector<float> pitches = [] {
        std::vector<float> p;
        for (float d = 0.0f; d <= 26.0f; d += 1.0f) {
            p.push_back(44.0f + d);
            if (d > 0.0f && 44.0f - d >= 32.0f) p.push_back(44.0f - d);
        }
        return p;
    }();
    static const std::vector<float> fields = [] {
        std::vector<float> f;
        for (float d = 0.0f; d <= 25.0f; d += 1.0f) {
            f.push_back(50.0f + d);
            if (d > 0.0f) f.push_back(50.0f - d);
        }
        return f;
    }();
    TableFrame best = marks;
    best.widest = 1e9f;
    for (float pitch : pitches)
        for (float fov : fields) {
            const float t = std::tan(fov * 0.5f * kDegrees);
            const float angleTop = std::atan((0.5f - marks.slotTop) * 2.0f * t);
            const float angleFront = std::atan((0.5f - marks.frontEdge) * 2.0f * t);
            engine::Vec3 c;
            if (!CameraFor(pitch, kSlotTop, angleTop, kFrontEdge, angleFront, c)) continue;
            if (c.z > kFrontEdge.z - 1.0f || c.y < 2.0f) continue;  // in front of the table, above it
            const View v = ViewAt(pitch);
            float widest = 0.0f;
            for (const engine::Vec3& corner : kCorners) {
                const float depth = glm::dot(corner - c, v.forward);
                widest = std::max(widest, depth > 0.1f ? corner.x / (depth * t * aspect) : 1e9f);
            }
            if (widest >= best.widest) continue;
            best.pitch = pitch;
            best.fieldOfView = fov;
            best.position = c;
            best.widest = widest;
            best.fits = widest <= kWidthLimit;
            if (best.fits) return best;
        }
    return best;
}

}  // namespace

TableFrame TableCamera::Solve(int width, int height, float topPixels, float bottomPixels) {
    TableFrame marks;
    if (width <= 0 || height <= 0) return marks;
    const float w = static_cast<float>(width), h = static_cast<float>(height), aspect = w / h;

    // The lamps span up to 90% of the width, but never more than 8% of the height.
    marks.lampHeight = std::min(kLampMaxHeight, kLampSize * kLampRowWidthShare * w / (2.0f * kLampRowHalfWidth) / h);
    marks.slotTop = topPixels / h + kGap;
    marks.lampRow = 1.0f - bottomPixels / h - kGap - marks.lampHeight * 0.5f;
    marks.frontEdge = marks.lampRow - marks.lampHeight * 0.5f - kGap;

    TableFrame frame = Search(marks, aspect);
    if (frame.fits) return frame;
    // A screen too tall for the table's width: the slot machine comes down (the cabinet's top
    // shows above it) until the walls fit. Lower is narrower, so halve the way there.
    float fitting = marks.frontEdge - 0.25f, failing = marks.slotTop;
    TableFrame lowered = marks;
    lowered.slotTop = fitting;
    TableFrame best = Search(lowered, aspect);
    if (!best.fits) return frame;  // not even then: the closest there is
    for (int i = 0; i < 10; ++i) {
        lowered.slotTop = (fitting + failing) * 0.5f;
        TableFrame tried = Search(lowered, aspect);
        if (tried.fits) {
            fitting = lowered.slotTop;
            best = tried;
        } else {
            failing = lowered.slotTop;
        }
    }
    return best;
}

void TableCamera::LateUpdate() {
    const int w = engine::Window::Width(), h = engine::Window::Height();
    if (w == fittedWidth_ && h == fittedHeight_ && topBar_ == fittedTop_ && bottomBar_ == fittedBottom_ &&
        engine::ui::Canvas::NotchHeight() == fittedNotch_)
        return;
    Fit();
}

void TableCamera::Fit() {
    const int w = engine::Window::Width(), h = engine::Window::Height();
    fittedWidth_ = w;
    fittedHeight_ = h;
    fittedTop_ = topBar_;
    fittedBottom_ = bottomBar_;
    fittedNotch_ = engine::ui::Canvas::NotchHeight();
    if (w <= 0 || h <= 0) return;
    // Canvas units to pixels as the main screen's canvas scales them (the whole reference fits).
    const float scale = std::min(static_cast<float>(w) / engine::ui::Canvas::kReference.x,
                                 static_cast<float>(h) / engine::ui::Canvas::kReference.y);
    frame_ = Solve(w, h, topBar_ * scale + static_cast<float>(fittedNotch_), bottomBar_ * scale);
    // The collected coins' numbers rest about 500 to 640 canvas units under the screen's middle:
    // lift them where the lamp row comes higher than that.
    const float canvasHeight = static_cast<float>(h) / scale;
    const float lampTop = (frame_.lampRow - frame_.lampHeight * 0.5f) * canvasHeight;
    EffectSpace::SetRestLift(std::max(0.0f, canvasHeight * 0.5f + kLowestCoinNumber + kGap * canvasHeight - lampTop));
    // ... and spread them no wider than the table shows.
    if (frame_.widest > 0.0f) EffectSpace::SetNumberSpan(frame_.widest * static_cast<float>(w) / scale);
    gameObject()->transform().localPosition = frame_.position;
    gameObject()->transform().SetLocalEulerAngles({frame_.pitch, 0.0f, 0.0f});
    // The edges to smooth lie between the back wall's top and the lamp row's foot: a software
    // renderer filters only those rows.
    engine::Vec2 smoothedRows{0.0f, 1.0f};
    if (auto* camera = gameObject()->GetComponent<engine::Camera>()) {
        camera->fieldOfView = frame_.fieldOfView;
        const float top = camera->WorldToScreenPoint(kBackWallTop).y / static_cast<float>(h) - kGap;
        smoothedRows = {std::clamp(top, 0.0f, 1.0f),
                        std::clamp(frame_.lampRow + frame_.lampHeight * 0.5f + kGap, 0.0f, 1.0f)};
        camera->smoothedRows = smoothedRows;
    }
    PlaceLampCamera(w, h, smoothedRows);
}

// The row's field of view follows its rule; the camera's distance makes the row as wide as
// the frame wants, its height puts the row on its mark.
void TableCamera::PlaceLampCamera(int width, int height, engine::Vec2 smoothedRows) const {
    engine::GameObject* cameraObject = engine::Scene::Find(kLampCameraPath);
    auto* camera = cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr;
    if (camera == nullptr) return;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    camera->fieldOfView = TuibiJI::FieldOfViewFor(aspect);
    camera->smoothedRows = smoothedRows;
    const float t = std::tan(camera->fieldOfView * 0.5f * kDegrees);
    const float distance = kLampSize / (frame_.lampHeight * 2.0f * t);
    cameraObject->transform().localPosition = {0.0f, (frame_.lampRow - 0.5f) * 2.0f * distance * t, -distance};
}
