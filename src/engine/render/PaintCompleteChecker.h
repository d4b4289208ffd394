#pragma once
// How much of a painted surface has been rubbed: the prepared check points of the surface
// (ScribbleCheckData) are deleted as strokes pass over them, and Progress = removed / total.
// It needs no GL: the sweep follows the same pointer path as the painter on the same object,
// so headless runs measure exactly what offscreen runs draw.
//
// A sweep from the previous pointer point to the current one samples it every step (half the
// pen's size, in local units) and deletes every point closer than 0.75 step to a sample: the
// points well inside the painted band go, those near its rim may stay.
//
// Prefab fields: "checkData" (asset path of the check points), "canResetData" (work on a copy
// of the points; without it the strokes consume the shared asset's list).
#include "engine/render/ScribbleCheckData.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Camera;
class RenderTexturePainter;
class Texture;

class PaintCompleteChecker : public Component {
    ENGINE_COMPONENT(PaintCompleteChecker)
public:
    std::shared_ptr<ScribbleCheckData> checkData;
    bool canResetData = true;

    RenderTexturePainter* m_painter = nullptr;
    bool m_isDown = false;
    Vec2 m_prevMousePosition{0.0f};  // local units
    Vec2 m_lerpSize{0.0f};           // half the pen's size, in local units
    int m_totalCount = 0;
    std::vector<Vec2> m_removePoints;  // what the last sweep deleted
    bool isfocus = true;

    PaintCompleteChecker() = default;
    PaintCompleteChecker(const PaintCompleteChecker& other)
        : Component(other), checkData(other.checkData), canResetData(other.canResetData), m_checkDataPath(other.m_checkDataPath) {}

    void Reset();
    // Measures a stroke at a screen point as `camera` sees the surface (the main camera when null).
    void Drawing(Vec3 screenPos, const Camera* camera);
    // The same at a point of the surface's local plane.
    void DrawingAt(Vec2 localPoint);
    void EndDraw();
    // 1 - remaining points / total; 1 for a surface without check points.
    float Progress() const;

    // The points not yet rubbed.
    const std::vector<Vec2>& RemainingPoints() const;
    // New check data from a picture (ScribbleCheckData::FromTexture), then Reset.
    void SetDataByTexture(const Texture& texture, const Texture* penTexture, float brushScale, uint8_t minAlpha);

    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;
    void Awake() override;
    void Start() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    std::vector<Vec2>& Points();

    std::vector<Vec2> m_ownPoints;  // the copy, with canResetData
    std::string m_checkDataPath;
};

}  // namespace engine
