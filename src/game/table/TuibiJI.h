#pragma once
// The row of six spin lamps above the collector. Every object falling into the collector lights
// the lamp nearest to where it fell; a full row earns one slot spin, and once the row is full,
// hitting each of the six lamps once more earns one more. The lamps go out after every spin.
// The row is drawn by its own camera (child "Camera") and keeps its lamps in the player record
// (SlotState).
//
// Each lamp shows a two-state strip texture at a vertical offset; lamps 0, 2 and 5 and lamps
// 1, 3 and 4 use strips of opposite order, so their lit and out offsets differ.
#include "game/core/MonoSingleton.h"

#include <vector>

namespace engine {
class MeshRenderer;
class GameObject;
}

class TuibiJI : public MonoSingleton<TuibiJI> {
    ENGINE_COMPONENT(TuibiJI)
public:
    static constexpr int kLampCount = 6;
    static constexpr float kSwitchSeconds = 0.5f;
    static constexpr float kStripOffset = 0.345f;
    // Layer of the lamps: only the row's own camera draws it.
    static constexpr int kLampLayer = 9;

    std::vector<engine::MeshRenderer*> sSlotItems;  // the children "Lamp0".."Lamp5"
    std::vector<bool> mIsDoingAnim;
    std::vector<bool> TmpState = std::vector<bool>(kLampCount, true);

    TuibiJI() = default;
    TuibiJI(const TuibiJI& other) : MonoSingleton(other) {}

    // An object fell into the collector at world x.
    void CheckDownPos(float x);
    void DoSlot(int index, bool on);
    void CheckSlot();
    // Every lamp out (after every spin).
    void Reset();
    // Every lamp out, only when the row is full (after a 777 result).
    void CheckReset();
    void ShowSlot(bool show);
    void InitState(int index);

    // The texture offset of lamp `index` lit or out.
    static float LampOffset(int index, bool on);
    // The row camera's field of view for a screen of aspect width / height.
    static float FieldOfViewFor(float aspect);
    // The world x of lamp `index`'s "Pos" marker.
    float LampX(int index) const;

    void Awake() override;
    void Start() override;

private:
    void GiveSpin();
    void SetOffset(int index, float offset);
    float Offset(int index) const;
    void ApplyStripTexture(int index);
    std::vector<engine::GameObject*> mPositions;
};
