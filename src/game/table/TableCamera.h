#pragma once
// Frames the table for whatever screen the game runs on. The main screen keeps a bar at the top
// (under the notch) and one at the bottom; between them the table must show whole: the slot
// machine's top just under the top bar, the lamp row just over the bottom bar, the table's front
// edge just over the lamps, and both side walls inside the screen's width.
//
// For each screen shape it searches the pitch and the field of view (closest to the designed
// 44 degrees and 50 degrees that fit) and puts the camera where the slot machine's top and the
// front edge land on their marks; tall screens look down more steeply so the table's width fits.
// The lamp row's camera keeps its field of view by the row's rule and is moved so the row spans
// the width above the bottom bar. It fits again whenever the screen or the bars change.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
}

// Where the screen's parts go, as fractions of its height from the top.
struct TableFrame {
    float pitch = 44.0f;        // degrees down
    float fieldOfView = 50.0f;  // vertical, degrees
    engine::Vec3 position{0.0f};
    float slotTop = 0.0f;       // where the slot machine's top lands
    float frontEdge = 0.0f;     // where the table's front edge lands
    float lampRow = 0.0f;       // centre of the lamp row
    float lampHeight = 0.0f;    // the lamps' height
    float widest = 0.0f;        // the widest of the table's corners, in half-widths of the screen
    bool fits = false;          // every mark and corner found its place
};

class TableCamera : public engine::Component {
    ENGINE_COMPONENT(TableCamera)
public:
    TableCamera() = default;
    TableCamera(const TableCamera& other) = default;

    // The main screen tells the heights of its bars in canvas units (the 1080 x 1920 reference):
    // the top bar below the notch and what shows of the bottom bar. Until it does, its design's.
    static void SetBars(float top, float bottom);

    // The frame for a screen of `width` x `height` pixels whose top `topPixels` and bottom
    // `bottomPixels` are covered by bars.
    static TableFrame Solve(int width, int height, float topPixels, float bottomPixels);
    const TableFrame& frame() const { return frame_; }

    void LateUpdate() override;

private:
    void Fit();
    // `smoothedRows`: what the edge filter smooths, from the top, as for the table's camera.
    void PlaceLampCamera(int width, int height, engine::Vec2 smoothedRows) const;

    static inline float topBar_ = 150.0f;
    static inline float bottomBar_ = 320.0f;

    TableFrame frame_;
    int fittedWidth_ = 0, fittedHeight_ = 0;
    float fittedTop_ = -1.0f, fittedBottom_ = -1.0f;
    int fittedNotch_ = -1;
};
