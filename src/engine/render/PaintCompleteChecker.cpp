/*
 * Measures how much of a surface has been rubbed by striking check points off a list as the pen
 * sweeps over them. Drawing turns a screen position into a surface point for DrawingAt, which
 * removes the points near the path since the previous call; Progress compares what remains with
 * the count taken by Reset. EndDraw ends a stroke, so that the next one starts afresh.
 */
#include "engine/render/PaintCompleteChecker.h"

#include "engine/core/Log.h"
#include "engine/render/PaintGeometry.h"
#include "engine/render/RenderTexturePainter.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/JsonFields.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

void PaintCompleteChecker::Awake() { m_painter = gameObject()->GetComponent<RenderTexturePainter>(); }

void PaintCompleteChecker::Start() { Reset(); }

void PaintCompleteChecker::OnApplicationFocus(bool hasFocus) {
    isfocus = hasFocus;
    if (!hasFocus) EndDraw();  // as the painter: no sweep across the time away
}

// With canResetData the checker works on a copy. Without it, points are erased from checkData
// itself, so whoever shares that data sees them go, and a later Reset counts only those left.
std::vector<Vec2>& PaintCompleteChecker::Points() {
    if (canResetData || !checkData) return m_ownPoints;
    return checkData->checkPoints;
}

const std::vector<Vec2>& PaintCompleteChecker::RemainingPoints() const {
    return const_cast<PaintCompleteChecker*>(this)->Points();
}

void PaintCompleteChecker::Reset() {
    if (!m_painter) m_painter = gameObject() ? gameObject()->GetComponent<RenderTexturePainter>() : nullptr;
    m_isDown = false;
    m_removePoints.clear();
    m_ownPoints.clear();
    m_totalCount = checkData ? static_cast<int>(checkData->checkPoints.size()) : 0;
    if (checkData && canResetData) m_ownPoints = checkData->checkPoints;
    if (m_totalCount == 0)
        Log::Warn("PaintCompleteChecker on {}: no check points; the surface counts as rubbed",
                  gameObject() ? gameObject()->name() : std::string("?"));
    // Read only here: a change of the painter's brush or pen takes effect at the next Reset. A 40
    // x 20 pen at scale 1 gives (0.2, 0.1).
    const Vec2 pen = m_painter ? m_painter->brushScale * m_painter->penPixelSize() : Vec2(2.0f);
    m_lerpSize = pen * 0.005f;
}

void PaintCompleteChecker::Drawing(Vec3 screenPos, const Camera* camera) {
    if (!isfocus) return;
    if (auto local = paint::ScreenToSurface(Vec2(screenPos), transform(), camera)) DrawingAt(*local);
}

void PaintCompleteChecker::DrawingAt(Vec2 localPoint) {
    if (!isfocus) return;
    if (!m_isDown) {
        m_isDown = true;
        // A stroke's first call sweeps from the point to itself, not from where the last stroke
        // ended.
        m_prevMousePosition = localPoint;
    }
    const float step = std::min(m_lerpSize.x, m_lerpSize.y);
    // Samples a step apart have overlapping discs: step 0.1 gives radius 0.075, or 0.15 across.
    const float radius = 0.75f * step;
    std::vector<Vec2>& points = Points();
    // Afterwards this holds the points struck by this call alone.
    m_removePoints.clear();
    for (Vec2 sample : paint::SweepSamples(m_prevMousePosition, localPoint, step)) {
        auto rubbed = [&](Vec2 p) { return glm::distance(p, sample) < radius; };
        std::copy_if(points.begin(), points.end(), std::back_inserter(m_removePoints), rubbed);
        // Erased at once, so a point under two overlapping discs is collected a single time.
        std::erase_if(points, rubbed);
    }
    m_prevMousePosition = localPoint;
}

void PaintCompleteChecker::EndDraw() { m_isDown = false; }

float PaintCompleteChecker::Progress() const {
    // No check points counts as finished, and avoids dividing by zero. With 200 points and 50 left
    // the result is 0.75.
    if (m_totalCount <= 0) return 1.0f;
    return 1.0f - static_cast<float>(RemainingPoints().size()) / static_cast<float>(m_totalCount);
}

void PaintCompleteChecker::SetDataByTexture(const Texture& texture, const Texture* penTexture, float brushScale,
                                            uint8_t minAlpha) {
    const Vec2 pen = penTexture ? Vec2(penTexture->width(), penTexture->height()) : Vec2(2.0f);
    checkData = ScribbleCheckData::FromTexture(texture, pen, brushScale, minAlpha);
    // The new data came from no file, so Save must not write the old path beside it.
    m_checkDataPath.clear();
    Reset();
}

void PaintCompleteChecker::Load(const nlohmann::json& f) {
    using namespace json_fields;
    Read(f, "PaintCompleteChecker", "canResetData", canResetData);
    Read(f, "PaintCompleteChecker", "checkData", m_checkDataPath);
    // An empty path drops the data, while a missing field leaves it alone. The counts follow at
    // the next Reset, which Start calls.
    if (f.contains("checkData")) checkData = m_checkDataPath.empty() ? nullptr : ScribbleCheckData::Load(m_checkDataPath);
}

void PaintCompleteChecker::Save(nlohmann::json& f) const {
    f["canResetData"] = canResetData;
    f["checkData"] = m_checkDataPath;
}

}  // namespace engine
