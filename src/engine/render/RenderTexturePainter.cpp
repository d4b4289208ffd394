// Sections: 1 settings and lifecycle, 2 Init (materials, first canvas), 3 Drawing (pointer to
// pixel, colour cycle, segments), 4 showing the quad, 5 prefab fields.
#include "engine/render/RenderTexturePainter.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Device.h"
#include "engine/render/GL.h"
#include "engine/render/PaintGeometry.h"
#include "engine/render/PaintStream.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/JsonFields.h"

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {
namespace {

// Draws go into a render target for the scope's life; the target bound before comes back after.
class TargetScope {
public:
    // Members initialise in the order they are declared, so the old target is read before
    // target.Bind() replaces it. Keep bound_ declared last: moved up, the scope would save the new
    // target and restore that.
    explicit TargetScope(RenderTarget& target)
        : framebuffer_(Device::CurrentFramebuffer()), width_(Device::TargetWidth()), height_(Device::TargetHeight()),
          flipped_(Device::TargetFlipped()), bound_(target.Bind()) {}
    ~TargetScope() {
        if (bound_) Device::BindTarget(framebuffer_, width_, height_, flipped_);
    }
    bool bound() const { return bound_; }

private:
    uint32_t framebuffer_;
    int width_, height_;
    bool flipped_;
    bool bound_;
};

// Canvas pixels (origin top-left, y down) to clip space of the bound target.
Mat4 PixelProjection(Vec2 size) {
    // Reads the target bound now, so build it after the TargetScope. On a canvas 100 high, y = 25
    // maps to clip y -0.5 when flipped and 0.5 otherwise. Texture row 0 lies at clip y -1, so the
    // flipped form stores the canvas top as row 0.
    return Device::TargetFlipped() ? glm::ortho(0.0f, size.x, 0.0f, size.y, -1.0f, 1.0f)
                                   : glm::ortho(0.0f, size.x, size.y, 0.0f, -1.0f, 1.0f);
}

// Goes round the rectangle from the top-left corner, with v = 0 at the top. A fan can draw it as
// it is; stamps split it into triangles 0 1 2 and 2 3 0.
std::vector<PaintVertex> RectVertices(Vec2 corner, Vec2 size) {
    const Vec2 a = corner, b = corner + size;
    return {{{a.x, a.y}, {0, 0}}, {{b.x, a.y}, {1, 0}}, {{b.x, b.y}, {1, 1}}, {{a.x, b.y}, {0, 1}}};
}

MeshData QuadData(Vec2 size) {
    // Half the size at 100 pixels per unit: 512 pixels give 2.56 on each side of the centre. It
    // must agree with the scale in PaintGeometry, or strokes land away from the pointer.
    const float w = size.x * 0.005f, h = size.y * 0.005f;
    MeshData quad;
    const Vec3 normal{0.0f, 0.0f, -1.0f};
    quad.vertices = {{{w, h, 0}, normal, {1, 0}}, {{w, -h, 0}, normal, {1, 1}}, {{-w, -h, 0}, normal, {0, 1}},
                     {{-w, h, 0}, normal, {0, 0}}};
    // Top right, bottom right, bottom left: clockwise with x right and y up, the winding that
    // PaintMaterial::Apply takes as the front.
    quad.indices = {0, 1, 2, 2, 3, 0};
    return quad;
}

// Save writes these names and Load compares against them, so changing one makes existing prefabs
// fail to match.
const char* PaintTypeName(PaintType type) {
    switch (type) {
    case PaintType::Scribble: return "Scribble";
    case PaintType::DrawLine: return "DrawLine";
    case PaintType::DrawColorfulLine: return "DrawColorfulLine";
    case PaintType::None: return "None";
    }
    return "Scribble";
}

bool IsLineType(PaintType type) { return type == PaintType::DrawLine || type == PaintType::DrawColorfulLine; }

}  // namespace

// ============================================================================================
// 1. Settings and lifecycle
// ============================================================================================

RenderTexturePainter::RenderTexturePainter(const RenderTexturePainter& other)
    : Component(other),
      useSourceTexSize(other.useSourceTexSize),
      m_canvasWidth(other.m_canvasWidth),
      m_canvasHeight(other.m_canvasHeight),
      m_canvasColor(other.m_canvasColor),
      paintType(other.paintType),
      useVectorGraphic(other.useVectorGraphic),
      penTex(other.penTex),
      m_sourceTex(other.m_sourceTex),
      m_maskTex(other.m_maskTex),
      m_paintShader(other.m_paintShader),
      m_scribbleShader(other.m_scribbleShader),
      m_cullMode(other.m_cullMode),
      m_penColor(other.m_penColor),
      brushScale(other.brushScale),
      drawLerpDamp(other.drawLerpDamp),
      m_isEraser(other.m_isEraser),
      paintColorful(other.paintColorful),
      colorChangeRate(other.colorChangeRate),
      isAutoInit(other.isAutoInit),
      isAutoDestroy(other.isAutoDestroy),
      isShowSource(other.isShowSource),
      m_penTexPath(other.m_penTexPath),
      m_sourceTexPath(other.m_sourceTexPath),
      m_maskTexPath(other.m_maskTexPath) {}

void RenderTexturePainter::Start() {
    if (isAutoInit) Init();
}

void RenderTexturePainter::OnDestroy() {
    if (isAutoDestroy) Dispose();
}

void RenderTexturePainter::OnApplicationFocus(bool hasFocus) {
    isfocus = hasFocus;
    // A stroke does not go on across the time away: the pointer may have been lifted meanwhile.
    if (!hasFocus) EndDraw();
}

Vec2 RenderTexturePainter::penPixelSize() const {
    // Without a pen picture a stamp is 2 x 2 pixels before brushScale.
    if (!penTex) return {2.0f, 2.0f};
    return {static_cast<float>(penTex->width()), static_cast<float>(penTex->height())};
}

void RenderTexturePainter::Dispose() {
    if (m_rt) {
        // The texture is shared and may outlive m_rt in another holder, so it is emptied before
        // this reference goes. The materials drop theirs just below.
        if (TargetScope scope(*m_rt); scope.bound()) Device::Clear(Color::Clear(), true, false);
        m_rt.reset();
    }
    m_penMat = PaintMaterial();
    m_canvasMat = PaintMaterial();
    m_quad = {};
    m_isDrawing = false;
    m_inited = false;
}

// ============================================================================================
// 2. Init
// ============================================================================================

void RenderTexturePainter::Init() {
    // A second call does nothing until Dispose clears the flag.
    if (m_inited) return;
    // The picture's size is written into the settings themselves, so a Save after Init stores it
    // in place of the loaded size.
    if (useSourceTexSize && m_sourceTex) {
        m_canvasWidth = m_sourceTex->width();
        m_canvasHeight = m_sourceTex->height();
    }
    m_rt = RenderTarget::Create({.width = m_canvasWidth, .height = m_canvasHeight, .depth = false, .linear = true});
    ENGINE_FAIL_COND_MSG(!m_rt, "RenderTexturePainter needs a canvas size within 1..8192.");
    m_quad = QuadData(canvasSize());
    MakeMaterials();
    // MakeMaterials has to come first because it adjusts m_canvasColor. An eraser on a line type,
    // for example, clears to the white set there and not to the loaded colour.
    if (isShowSource) CopySource();
    else ResetCanvas();
    // Set last, so the canvas, the quad and the materials all exist whenever the flag is true;
    // DrawingAt and DrawQuad depend on that.
    m_inited = true;
}

// Builds both materials from the settings and needs m_rt, whose texture the canvas shows. It also
// changes m_canvasColor: white for lines, then alpha 1 for an eraser or 0 for a scribble pen. The
// shaders take only rgb from "_Color", so those alphas do not alter how the canvas is shown.
void RenderTexturePainter::MakeMaterials() {
    // The canvas: how the quad shows the target.
    m_canvasMat = PaintMaterial(paintType == PaintType::Scribble ? m_scribbleShader : m_paintShader);
    if (IsLineType(paintType)) {
        m_canvasMat.SetColor("_Color", Color::White());
        // A stroke blended onto a clear target is stored already multiplied by its alpha: colour 1
        // at alpha 0.5 is kept as 0.5. The factor One adds it as it is, where SrcAlpha would
        // darken it a second time.
        m_canvasMat.SetBlend(BlendFactor::One, BlendFactor::OneMinusSrcAlpha, 1.0f, 0.0f);
        m_canvasColor = Color::White();
        m_canvasMat.SetTexture("_MainTex", m_rt->texture());
    } else if (paintType == PaintType::None) {
        m_canvasMat.SetColor("_Color", m_canvasColor);
        m_canvasMat.SetBlend(BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha, 1.0f, 0.02f);
        m_canvasMat.SetTexture("_MainTex", m_rt->texture());
    } else {
        m_canvasMat.SetColor("_Color", m_canvasColor);
        // The painted alpha decides how much of the picture shows: 0.5 in the target with an
        // opaque source mixes half of it over the background. Fragments under 0.02 are dropped.
        m_canvasMat.SetBlend(BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha, 1.0f, 0.02f);
        m_canvasMat.SetTexture("_SourceTex", m_sourceTex);
        m_canvasMat.SetTexture("_RenderTex", m_rt->texture());
    }
    if (m_maskTex) m_canvasMat.SetTexture("_MaskTex", m_maskTex);
    m_canvasMat.SetFloat("_CullMode", static_cast<float>(m_cullMode));

    // The pen: erase takes alpha away; the scribble pen adds it back (restores the picture).
    m_penMat = PaintMaterial(m_paintShader);
    m_penMat.SetColor("_Color", m_penColor);
    // The eraser is tested first, so it overrides the pen of every paint type.
    if (m_isEraser) {
        m_canvasColor.a = 1.0f;
        // Zero drops the pen's own colour and the target keeps 1 - a of its colour and alpha. A
        // stamp of alpha 0.25 takes a full texel to 0.75, a second one to 0.5625.
        m_penMat.SetBlend(BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha, 1.0f, 0.01f);
    } else if (IsLineType(paintType)) {
        // The shader ignores the alpha of "_Color", so the pen's opacity has to go in as "_Alpha".
        m_penMat.SetBlend(BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha, m_penColor.a, 0.0f);
    } else if (paintType == PaintType::None) {
        m_penMat.SetBlend(BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha, 1.0f, 0.01f);
    } else {
        m_canvasColor.a = 0.0f;
        // Each stamp adds its alpha times itself: 0.5 adds 0.25, so four overlapping stamps bring
        // an empty texel to 1, where the target clamps it.
        m_penMat.SetBlend(BlendFactor::SrcAlpha, BlendFactor::One, 1.0f, 0.01f);
    }
    // Strokes are flat 2D geometry whose strip alternates its winding: culling would drop half of it.
    m_penMat.SetFloat("_CullMode", static_cast<float>(CullMode::Off));
    // Geometry strokes are solid; only stamps show the pen's picture.
    if (!useVectorGraphic) m_penMat.SetTexture("_MainTex", penTex);
}

void RenderTexturePainter::ResetCanvas() {
    if (!m_rt) return;
    Color clear = m_canvasColor;
    // Alpha 1 starts with the whole canvas there for the eraser to take away; alpha 0 starts with
    // nothing until the pen adds it. Lines clear the colour as well, because their canvas is
    // blended with factor One and leftover colour would show even at alpha 0.
    if (m_isEraser) clear.a = 1.0f;
    else if (IsLineType(paintType)) clear = Color::Clear();
    else clear.a = 0.0f;
    if (TargetScope scope(*m_rt); scope.bound()) Device::Clear(clear, true, false);
}

void RenderTexturePainter::CopySource() {
    if (!m_sourceTex) {
        Log::Warn("RenderTexturePainter on {}: isShowSource without a source picture; the canvas starts clear",
                  gameObject() ? gameObject()->name() : std::string("?"));
        ResetCanvas();
        return;
    }
    TargetScope scope(*m_rt);
    if (!scope.bound()) return;
    PaintMaterial copy(PaintMaterial::kPaintShader);
    copy.SetTexture("_MainTex", m_sourceTex);
    // One, Zero overwrites the target, alpha included, so no clear is needed first. The cutoff
    // must stay 0: a higher one would discard transparent fragments and leave whatever the new
    // texture held there.
    copy.SetBlend(BlendFactor::One, BlendFactor::Zero, 1.0f, 0.0f);
    // The rectangle covers the whole canvas, so a source of another size is stretched to fit.
    if (copy.Apply(PixelProjection(canvasSize())))
        PaintStream::Draw(GL_TRIANGLE_FAN, RectVertices(Vec2(0.0f), canvasSize()));
    PaintMaterial::Finish();
}

// ============================================================================================
// 3. Drawing
// ============================================================================================

void RenderTexturePainter::Drawing(Vec3 screenPos, const Camera* camera, bool drawOutside) {
    if (!isfocus) return;
    // A ray that misses the plane draws nothing but does not end the stroke: the next hit is
    // joined to the last one by a straight segment.
    if (auto local = paint::ScreenToSurface(Vec2(screenPos), transform(), camera)) DrawingAt(*local, drawOutside);
}

void RenderTexturePainter::DrawingAt(Vec2 localPoint, bool drawOutside) {
    if (!isfocus) return;
    ENGINE_FAIL_COND_MSG(!m_inited, "RenderTexturePainter: Init must run before Drawing.");
    const Vec2 p = paint::LocalToPixel(localPoint, canvasSize());
    // The first point of a stroke only records where it starts, so its segment has length 0 and
    // paints nothing. With points at x = 10 and then x = 30, the second call draws 10 to 30. m_uv
    // holds the canvas rectangle for the bounds tests.
    if (!m_isDrawing) {
        m_isDrawing = true;
        m_prevMousePosition = p;
        m_uv = {0.0f, 0.0f, canvasSize().x, canvasSize().y};
    }
    // The colour moves on before it is copied to the pen, so this segment already has the new one.
    // It moves on each call, even when the pointer stays still.
    if (paintType == PaintType::DrawColorfulLine) UpdateColorfulPen();
    if (IsLineType(paintType)) m_penMat.SetColor("_Color", m_penColor);
    DrawSegment(m_prevMousePosition, p, drawOutside);
    m_prevMousePosition = p;
}

// The canvas keeps its paint; the next DrawingAt starts at its own point and does not join this
// stroke.
void RenderTexturePainter::EndDraw() { m_isDrawing = false; }

void RenderTexturePainter::UpdateColorfulPen() {
    // Also keeps the modulo below from dividing by zero.
    if (paintColorful.empty()) return;
    // The index lasts from stroke to stroke, while Load may have put in a shorter list.
    if (m_colorfulIndex >= static_cast<int>(paintColorful.size())) m_colorfulIndex = 0;
    const float step = Time::deltaTime * colorChangeRate;
    // The pen covers the fraction f of what is left to the goal. With a step of 0.25 it goes from
    // 0 towards 1 as 0.25, 0.4375 and so on; the fifth call takes the timer past 1 and picks the
    // next colour with the pen at about 0.76. The clamp stops a long frame from overshooting.
    const float f = std::clamp(step, 0.0f, 1.0f);
    const Color& goal = paintColorful[m_colorfulIndex];
    m_penColor = {m_penColor.r + (goal.r - m_penColor.r) * f, m_penColor.g + (goal.g - m_penColor.g) * f,
                  m_penColor.b + (goal.b - m_penColor.b) * f, m_penColor.a + (goal.a - m_penColor.a) * f};
    m_colorfulTime += step;
    if (m_colorfulTime > 1.0f) {
        m_colorfulTime = 0.0f;
        m_colorfulIndex = (m_colorfulIndex + 1) % static_cast<int>(paintColorful.size());
    }
}

void RenderTexturePainter::DrawSegment(Vec2 from, Vec2 to, bool drawOutside) {
    if (glm::length(to - from) <= 0.0f) return;  // a press that does not move paints nothing
    if (useVectorGraphic) DrawVectorSegment(from, to, drawOutside);
    else DrawStampedSegment(from, to, drawOutside);
}

void RenderTexturePainter::DrawVectorSegment(Vec2 from, Vec2 to, bool drawOutside) {
    const float r = brushRadius();
    // Only the segment's end is tested. On a 100 x 100 canvas with r = 5, an end at x = 104 is
    // still drawn and one at x = 105 is not.
    if (!drawOutside && !paint::SegmentEndInCanvas(to, r, m_uv)) return;
    // Bound before Apply, since PixelProjection asks Device about the current target. The scope's
    // destructor also covers the early return.
    TargetScope scope(*m_rt);
    if (!scope.bound() || !m_penMat.Apply(PixelProjection(canvasSize()))) return;
    PaintStream::Draw(GL_TRIANGLE_STRIP, paint::SegmentEndsStrip(from, to, r));
    const auto quad = paint::SegmentQuad(from, to, r);
    // The corners go round the quad, so a fan of two triangles fills it.
    PaintStream::Draw(GL_TRIANGLE_FAN, std::vector<Vec2>(quad.begin(), quad.end()));
    PaintMaterial::Finish();
}

void RenderTexturePainter::DrawStampedSegment(Vec2 from, Vec2 to, bool drawOutside) {
    const Vec2 size = brushScale * penPixelSize();
    // The shorter side sets the spacing. A 40 x 20 pen at brushScale 0.5 stamps 20 x 10; with
    // drawLerpDamp 0.25 the step is 2.5 pixels, and a segment of 25 pixels gets 10 stamps.
    const float step = drawLerpDamp * std::min(size.x, size.y);
    TargetScope scope(*m_rt);
    if (!scope.bound() || !m_penMat.Apply(PixelProjection(canvasSize()))) return;
    std::vector<PaintVertex> stamps;
    for (Vec2 corner : paint::StampCorners(from, to, size, step)) {
        if (!drawOutside && !paint::StampTouchesCanvas(corner, size, m_uv)) continue;
        const auto v = RectVertices(corner, size);
        stamps.insert(stamps.end(), {v[0], v[1], v[2], v[2], v[3], v[0]});
    }
    // One draw for the whole segment: GL blends triangles in the order given, so overlapping
    // stamps build up as they would one by one. If all were skipped, the list is empty and nothing
    // is drawn.
    PaintStream::Draw(GL_TRIANGLES, stamps);
    PaintMaterial::Finish();
}

// ============================================================================================
// 4. Showing the quad
// ============================================================================================

bool RenderTexturePainter::DrawQuad(const Mat4& toClip, float opacity) const {
    // Fails before Init. The last argument composites alpha over the target, so a see-through
    // canvas does not thin out an opaque window.
    if (!m_inited || !m_canvasMat.Apply(toClip, opacity, true)) return false;
    std::vector<PaintVertex> triangles;
    // PaintStream draws without an index buffer, so the indexed quad is spread into six vertices.
    // Dropping z loses nothing: the quad lies at z = 0, and toClip places it.
    for (uint32_t i : m_quad.indices) {
        const Vertex& v = m_quad.vertices[i];
        triangles.push_back({Vec2(v.position), v.uv});
    }
    const bool drawn = PaintStream::Draw(GL_TRIANGLES, triangles);
    PaintMaterial::Finish();
    return drawn;
}

// ============================================================================================
// 5. Prefab fields
// ============================================================================================

void RenderTexturePainter::Load(const nlohmann::json& f) {
    using namespace json_fields;
    // Only settings change here. Init builds the canvas and the materials from them, so a painter
    // that is already inited keeps the ones it has.
    constexpr const char* kName = "RenderTexturePainter";
    Read(f, kName, "useSourceTexSize", useSourceTexSize);
    Read(f, kName, "m_canvasWidth", m_canvasWidth);
    Read(f, kName, "m_canvasHeight", m_canvasHeight);
    ReadColor(f, kName, "m_canvasColor", m_canvasColor);
    // Takes either the name or the enum's integer; with anything else the type stays as it was.
    if (auto it = f.find("paintType"); it != f.end()) {
        bool known = false;
        for (PaintType t : {PaintType::Scribble, PaintType::DrawLine, PaintType::DrawColorfulLine, PaintType::None})
            if ((it->is_string() && it->get<std::string>() == PaintTypeName(t)) ||
                (it->is_number_integer() && it->get<int>() == static_cast<int>(t))) {
                paintType = t;
                known = true;
            }
        if (!known) Log::Error("{}.paintType: {} is not Scribble, DrawLine, DrawColorfulLine or None", kName, it->dump());
    }
    Read(f, kName, "useVectorGraphic", useVectorGraphic);
    auto texture = [&](const char* key, std::string& path, std::shared_ptr<Texture>& out) {
        Read(f, kName, key, path);
        // A key with an empty path removes the texture, while a missing key leaves both path and
        // texture alone.
        if (f.contains(key)) out = path.empty() ? nullptr : Texture::Load(path);
    };
    texture("penTex", m_penTexPath, penTex);
    texture("m_sourceTex", m_sourceTexPath, m_sourceTex);
    texture("m_maskTex", m_maskTexPath, m_maskTex);
    Read(f, kName, "m_paintShader", m_paintShader);
    Read(f, kName, "m_scribbleShader", m_scribbleShader);
    if (int cull = static_cast<int>(m_cullMode); f.contains("m_cullMode")) {
        Read(f, kName, "m_cullMode", cull);
        if (cull >= 0 && cull <= 2) m_cullMode = static_cast<CullMode>(cull);
        else Log::Error("{}.m_cullMode: {} is not 0 (off), 1 (front) or 2 (back)", kName, cull);
    }
    ReadColor(f, kName, "m_penColor", m_penColor);
    Read(f, kName, "brushScale", brushScale);
    Read(f, kName, "drawLerpDamp", drawLerpDamp);
    Read(f, kName, "m_isEraser", m_isEraser);
    // An array replaces the whole list, and an empty one leaves the pen's colour fixed. A value of
    // another kind is passed over.
    if (auto it = f.find("paintColorful"); it != f.end() && it->is_array()) {
        paintColorful.clear();
        for (const auto& c : *it) {
            Color color;
            // ReadColor looks a colour up by key, so each bare entry is wrapped in an object with
            // one key.
            ReadColor({{"c", c}}, kName, "c", color);
            paintColorful.push_back(color);
        }
    }
    Read(f, kName, "colorChangeRate", colorChangeRate);
    Read(f, kName, "isAutoInit", isAutoInit);
    Read(f, kName, "isAutoDestroy", isAutoDestroy);
    Read(f, kName, "isShowSource", isShowSource);
    // One bad value resets both. Their product sets the stamp spacing, and SweepSamples gives no
    // points for a step that is not positive, so stamped strokes would leave no mark.
    if (brushScale <= 0.0f || drawLerpDamp <= 0.0f) {
        Log::Error("{}: brushScale {} and drawLerpDamp {} must be positive; using 1 and 0.02", kName, brushScale,
                   drawLerpDamp);
        brushScale = 1.0f;
        drawLerpDamp = 0.02f;
    }
}

// Writes the fields as they stand now: after Init the canvas colour may be the one MakeMaterials
// set, such as white for lines. Textures go out as their path strings.
void RenderTexturePainter::Save(nlohmann::json& f) const {
    using json_fields::ColorJson;
    f["useSourceTexSize"] = useSourceTexSize;
    f["m_canvasWidth"] = m_canvasWidth;
    f["m_canvasHeight"] = m_canvasHeight;
    f["m_canvasColor"] = ColorJson(m_canvasColor);
    f["paintType"] = PaintTypeName(paintType);
    f["useVectorGraphic"] = useVectorGraphic;
    f["penTex"] = m_penTexPath;
    f["m_sourceTex"] = m_sourceTexPath;
    f["m_maskTex"] = m_maskTexPath;
    f["m_paintShader"] = m_paintShader;
    f["m_scribbleShader"] = m_scribbleShader;
    f["m_cullMode"] = static_cast<int>(m_cullMode);
    f["m_penColor"] = ColorJson(m_penColor);
    f["brushScale"] = brushScale;
    f["drawLerpDamp"] = drawLerpDamp;
    f["m_isEraser"] = m_isEraser;
    nlohmann::json colours = nlohmann::json::array();
    for (const Color& c : paintColorful) colours.push_back(ColorJson(c));
    f["paintColorful"] = colours;
    f["colorChangeRate"] = colorChangeRate;
    f["isAutoInit"] = isAutoInit;
    f["isAutoDestroy"] = isAutoDestroy;
    f["isShowSource"] = isShowSource;
}

}  // namespace engine
