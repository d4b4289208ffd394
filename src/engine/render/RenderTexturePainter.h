#pragma once
// A surface painted with the pointer: an off-screen render target that brush strokes draw into,
// shown on a quad of w/100 x h/100 local units centred on the object (w x h = the canvas size).
// A scratch card's cover is one: with the eraser on, each stroke takes the cover away.
//
// Map: settings -> Init (size, target, canvas and pen materials by paint type, first clear)
// -> Drawing (pointer -> canvas pixel -> the segment from the previous pixel, as geometry or by
// stamping the pen) -> EndDraw -> DrawQuad (the canvas material on the quad, for whoever shows
// the surface: the UI's PaintedImage) -> Dispose.
//
// Paint types and what the target holds:
//   Scribble          the scribble shader shows the source picture where the target has alpha;
//                     the pen adds alpha (reveals), or with the eraser takes it away (hides)
//   DrawLine          lines of the pen colour on a transparent canvas
//   DrawColorfulLine  the same, the pen colour moving through `paintColorful`
//   None              the target shown as it is
// With no device (headless) the target and materials exist but nothing is drawn; the geometry
// of a stroke is known all the same (PaintGeometry.h), and the completion check needs no GL.
//
// Prefab fields: the settings below by their names; textures by asset path ("penTex":
// "scratch/ScratchPen.png"); "paintType": "Scribble" (or the number); colours "#RRGGBBAA" or
// [r, g, b, a].
#include "engine/render/Mesh.h"
#include "engine/render/PaintMaterial.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Camera;

enum class PaintType : int { Scribble = 0, DrawLine = 1, DrawColorfulLine = 2, None = 100 };

class RenderTexturePainter : public Component {
    ENGINE_COMPONENT(RenderTexturePainter)
public:
    // ---- settings ----
    bool useSourceTexSize = true;  // the canvas takes the source picture's size
    int m_canvasWidth = 512;
    int m_canvasHeight = 512;
    Color m_canvasColor{1.0f, 1.0f, 1.0f, 0.0f};
    PaintType paintType = PaintType::Scribble;
    bool useVectorGraphic = true;  // strokes as geometry; false: stamping the pen texture
    std::shared_ptr<Texture> penTex;
    std::shared_ptr<Texture> m_sourceTex;  // the layer's picture
    std::shared_ptr<Texture> m_maskTex;    // optional
    std::string m_paintShader = PaintMaterial::kPaintShader;
    std::string m_scribbleShader = PaintMaterial::kScribbleShader;
    CullMode m_cullMode = CullMode::Back;
    Color m_penColor{1.0f, 0.0f, 0.0f, 1.0f};
    float brushScale = 1.0f;
    float drawLerpDamp = 0.02f;  // stamping step, as a fraction of the pen's size
    bool m_isEraser = false;
    std::vector<Color> paintColorful;
    float colorChangeRate = 1.0f;
    bool isAutoInit = false;
    bool isAutoDestroy = true;
    bool isShowSource = false;  // the canvas starts as a copy of the source picture

    // ---- run-time state ----
    std::unique_ptr<RenderTarget> m_rt;
    bool m_inited = false;
    PaintMaterial m_penMat, m_canvasMat;
    int m_colorfulIndex = 1;
    float m_colorfulTime = 0.0f;
    Vec2 m_prevMousePosition{0.0f};  // canvas pixels
    bool m_isDrawing = false;
    Vec4 m_uv{0.0f, 0.0f, 1.0f, 1.0f};  // the canvas rectangle in pixels, set by the first stroke
    bool isfocus = true;

    RenderTexturePainter() = default;
    RenderTexturePainter(const RenderTexturePainter& other);

    void Init();
    // Paints at a screen point (window pixels) as `camera` sees the surface (the main camera
    // when null). `drawOutside`: also draw strokes that end outside the canvas.
    void Drawing(Vec3 screenPos, const Camera* camera, bool drawOutside = false);
    // The same at a point of the surface's local plane.
    void DrawingAt(Vec2 localPoint, bool drawOutside = false);
    void EndDraw();
    void ResetCanvas();
    void Dispose();

    // Width and height of the canvas in pixels (the settings until Init).
    Vec2 canvasSize() const { return {static_cast<float>(m_canvasWidth), static_cast<float>(m_canvasHeight)}; }
    // The pen's size in pixels at brush scale 1: its texture's size, or 2 x 2 without one
    // (a stroke's radius is then the brush scale itself).
    Vec2 penPixelSize() const;
    // The stroke radius in canvas pixels.
    float brushRadius() const { return brushScale * penPixelSize().x * 0.5f; }
    // The quad: corners (w, h), (w, -h), (-w, -h), (-w, h) x 0.005, triangles 0 1 2, 2 3 0.
    // Texture v runs down the picture, so its top corners have v = 0.
    const MeshData& quad() const { return m_quad; }
    // Draws the quad with the canvas material; `toClip` maps the quad's local plane to clip space.
    bool DrawQuad(const Mat4& toClip, float opacity = 1.0f) const;

    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    void MakeMaterials();
    void UpdateColorfulPen();
    void DrawSegment(Vec2 from, Vec2 to, bool drawOutside);
    void DrawVectorSegment(Vec2 from, Vec2 to, bool drawOutside);
    void DrawStampedSegment(Vec2 from, Vec2 to, bool drawOutside);
    void CopySource();

    MeshData m_quad;
    std::string m_penTexPath, m_sourceTexPath, m_maskTexPath;  // as the prefab named them
};

}  // namespace engine
