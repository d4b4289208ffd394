/*
 * Runs the row of spin lamps: a falling object's x picks a lamp, DoSlot slides that lamp's texture
 * to its other band, and the player record changes when the slide ends. CheckSlot then looks for a
 * full row and gives the spin. TmpState holds the marks of the second pass and is all true while
 * no such pass is open, so extra hits count for nothing. Awake must fill the lamp lists and Start
 * the animation flags before hits are handled.
 */
#include "game/table/TuibiJI.h"

#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiSprites.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Lamps 0, 2 and 5 are lit at -0.345 and out at 0; the others lit at 0 and out at 0.345.
bool IsFirstGroup(int index) { return index == 0 || index == 2 || index == 5; }

// The two-state strips, cut from the lamp pictures of the table atlas. With the texture scaled
// to 0.345 of its height, offset 0 shows the top band and +-0.345 the band beside it (wrapped).
constexpr int kBand = 128;
// 128 / 0.345 is about 371.01, cut to 371, so a texture scale of 0.345 shows almost exactly one
// 128-pixel band.
constexpr int kStripHeight = 371;  // kBand / 0.345

// Resamples a sprite into a 128 x 128 band by nearest pixel. When the sprite has no readable RGBA8
// pixels the band stays transparent black, as the strip was first filled.
void CopyBand(std::vector<uint8_t>& strip, int row, const engine::ui::UiSprite* sprite) {
    if (sprite == nullptr || sprite->sprite == nullptr || sprite->sprite->texture == nullptr) return;
    const engine::Sprite& s = *sprite->sprite;
    const auto& src = s.texture->pixels();
    const int srcWidth = s.texture->width();
    if (src.empty() || s.texture->format() != engine::TextureFormat::RGBA8) return;
    for (int y = 0; y < kBand; ++y) {
        // Integer scaling: for a sprite 64 pixels high, y = 127 gives 127 * 64 / 128 = 63, its
        // last row.
        const int sy = s.y + y * s.height / kBand;
        for (int x = 0; x < kBand; ++x) {
            const int sx = s.x + x * s.width / kBand;
            // Skips samples beyond the texture's right or lower edge, which would read the wrong
            // row or past the buffer.
            if (sy >= s.texture->height() || sx >= srcWidth) continue;
            std::memcpy(&strip[((row + y) * kBand + x) * 4], &src[(sy * srcWidth + sx) * 4], 4);
        }
    }
}

std::shared_ptr<engine::Texture> StripTexture(bool firstGroup) {
    // One strip per lamp group, built on first use and then shared by its lamps. A failed lookup
    // stores nothing, so a later call tries again.
    static std::shared_ptr<engine::Texture> strips[2];
    auto& strip = strips[firstGroup ? 0 : 1];
    if (strip) return strip;
    const auto* on = engine::ui::UiSprites::Find("Table/lamp_on");
    const auto* off = engine::ui::UiSprites::Find("Table/lamp_off");
    if (on == nullptr || off == nullptr) return nullptr;
    std::vector<uint8_t> pixels(static_cast<size_t>(kBand) * kStripHeight * 4, 0);
    if (firstGroup) {
        CopyBand(pixels, 0, off);                     // offset 0: out
        // The band starts at row 243. Offset -0.345 wraps to 0.655, and 0.655 * 371 is about 243.
        CopyBand(pixels, kStripHeight - kBand, on);   // offset -0.345 (wrapped): lit
    } else {
        CopyBand(pixels, 0, on);                      // offset 0: lit
        CopyBand(pixels, kBand, off);                 // offset 0.345: out
    }
    engine::TextureDef def;
    def.width = kBand;
    def.height = kStripHeight;
    // Offset -0.345 lies outside the texture, so the first group's lit band is reached only by
    // wrapping.
    def.repeat = true;
    strip = engine::Texture::Create(def, pixels.data());
    return strip;
}

}  // namespace

float TuibiJI::LampOffset(int index, bool on) {
    if (IsFirstGroup(index)) return on ? -kStripOffset : 0.0f;
    return on ? 0.0f : kStripOffset;
}

// Wide screens scale the angle with the aspect, narrower ones widen it as the screen gets taller.
// An aspect of 0.5625 gives 65, 0.45 gives (1.25 - 1) * 20 + 65 = 70, and 0.75 gives about 86.7.
float TuibiJI::FieldOfViewFor(float aspect) {
    if (aspect >= 0.75f) return aspect * 65.0f / 0.5625f;
    return (0.5625f / aspect - 1.0f) * 20.0f + 65.0f;
}

// Fills both lists in lamp order, all or nothing. One incomplete lamp empties them, and the other
// methods then find no lamps to work on, so an index never reaches a half-built row.
void TuibiJI::Awake() {
    sSlotItems.clear();
    mPositions.clear();
    for (int i = 0; i < kLampCount; ++i) {
        engine::GameObject* lamp = gameObject()->Find("Lamp" + std::to_string(i));
        auto* renderer = lamp ? lamp->GetComponent<engine::MeshRenderer>() : nullptr;
        engine::GameObject* pos = lamp ? lamp->Find("Pos") : nullptr;
        if (renderer == nullptr || pos == nullptr) {
            engine::Log::Error("TuibiJI: lamp {} needs a child \"Lamp{}\" with a MeshRenderer and a \"Pos\" marker", i, i);
            sSlotItems.clear();
            mPositions.clear();
            return;
        }
        sSlotItems.push_back(renderer);
        mPositions.push_back(pos);
    }
}

void TuibiJI::Start() {
    if (engine::GameObject* cameraObject = gameObject()->Find("Camera")) {
        if (auto* camera = cameraObject->GetComponent<engine::Camera>()) {
            const int w = engine::Window::Width(), h = engine::Window::Height();
            if (w > 0 && h > 0) camera->fieldOfView = FieldOfViewFor(static_cast<float>(w) / static_cast<float>(h));
        }
    }
    GameData* data = GameDataManager::UserData();
    mIsDoingAnim.clear();
    for (int i = 0; i < static_cast<int>(sSlotItems.size()); ++i) {
        ApplyStripTexture(i);
        InitState(i);
        mIsDoingAnim.push_back(false);
    }
    // A row stored fully lit gives its spin here, without a new hit.
    if (data != nullptr) CheckSlot();
}

void TuibiJI::ApplyStripTexture(int index) {
    auto texture = StripTexture(IsFirstGroup(index));
    if (!texture) return;  // no atlas: the lamps keep their plain material
    engine::Material& material = sSlotItems[index]->MaterialInstance();
    material.mainTexture = texture;
    // Shrinks the visible part to one band, so the offset alone chooses between lit and out.
    material.mainTextureScale = {1.0f, kStripOffset};
}

void TuibiJI::InitState(int index) {
    GameData* data = GameDataManager::UserData();
    // With no record, or one with too few entries, the lamp starts out.
    const bool on = data != nullptr && index < static_cast<int>(data->SlotState.size()) && data->SlotState[index];
    SetOffset(index, LampOffset(index, on));
}

float TuibiJI::LampX(int index) const { return mPositions[index]->transform().position().x; }

// Finds the lamp nearest to x. A dark, resting lamp is switched on; a hit on a lit or switching
// lamp can only set its second-pass mark.
void TuibiJI::CheckDownPos(float x) {
    GameData* data = GameDataManager::UserData();
    if (data == nullptr || sSlotItems.empty()) return;
    int nearest = 0;
    float best = std::abs(LampX(0) - x);
    for (int i = 1; i < kLampCount; ++i) {
        const float d = std::abs(LampX(i) - x);
        if (d < best) {  // the first lamp wins a tie
            best = d;
            nearest = i;
        }
    }
    if (!data->SlotState[nearest] && !mIsDoingAnim[nearest]) {
        DoSlot(nearest, true);
        return;
    }
    // Already marked, or no second pass is open. This also keeps a finished pass from paying
    // twice.
    if (TmpState[nearest]) return;
    TmpState[nearest] = true;
    for (bool mark : TmpState)
        if (!mark) return;
    GiveSpin();  // every lit lamp was hit once more
}

void TuibiJI::DoSlot(int index, bool on) {
    GameData* data = GameDataManager::UserData();
    if (data == nullptr || index < 0 || index >= static_cast<int>(sSlotItems.size())) return;
    const float target = LampOffset(index, on);
    // Set before the check below, so the lamp being lit counts too: with five lit and the sixth
    // just starting, the row is already full and the second pass opens before the slide ends.
    mIsDoingAnim[index] = true;
    if (on) {
        bool full = true;
        for (int i = 0; i < kLampCount; ++i) full = full && (data->SlotState[i] || mIsDoingAnim[i]);
        if (full) TmpState.assign(kLampCount, false);  // the second pass begins
    } else {
        // One lamp going out closes the second pass, as all marks count as set again.
        TmpState.assign(kLampCount, true);
    }
    // A switch still running on this lamp is dropped, so its end cannot store the old state.
    engine::MeshRenderer* renderer = sSlotItems[index];
    engine::Tweens::Kill(renderer);
    engine::TweenDef def;
    def.ease = engine::Ease::Linear;
    def.target = renderer;
    // The record is fetched again at the end of the slide, not kept from its start. Until then
    // SlotState holds the old value and mIsDoingAnim stops a dark lamp from being started twice.
    def.onComplete = [this, index, on] {
        GameData* record = GameDataManager::UserData();
        if (record == nullptr) return;
        record->SlotState[index] = on;
        mIsDoingAnim[index] = false;
        CheckSlot();
    };
    // Starts from the offset the lamp shows now, so a switch dropped midway turns back without a
    // jump.
    engine::Tweens::To([this, index] { return Offset(index); }, [this, index](float v) { SetOffset(index, v); }, target,
                       kSwitchSeconds, def);
}

// Runs after each finished switch. When several lamps are lighting at once, only the last to
// finish sees the full row, so the row pays once.
void TuibiJI::CheckSlot() {
    GameData* data = GameDataManager::UserData();
    if (data == nullptr) return;
    for (bool lit : data->SlotState)
        if (!lit) return;
    GiveSpin();
}

// Lamps already out run the switch too, so for its half second hits neither light nor mark them.
void TuibiJI::Reset() {
    for (int i = 0; i < static_cast<int>(sSlotItems.size()); ++i) DoSlot(i, false);
}

void TuibiJI::CheckReset() {
    GameData* data = GameDataManager::UserData();
    if (data == nullptr) return;
    for (bool lit : data->SlotState)
        if (!lit) return;
    Reset();
}

void TuibiJI::ShowSlot(bool show) {
    for (auto* lamp : sSlotItems) lamp->gameObject()->SetActive(show);
}

void TuibiJI::GiveSpin() { GameDataManager::Instance().AddReward(Reward::SlotNum, 1, true); }

void TuibiJI::SetOffset(int index, float offset) {
    sSlotItems[index]->MaterialInstance().mainTextureOffset.y = offset;
}

float TuibiJI::Offset(int index) const { return sSlotItems[index]->material ? sSlotItems[index]->material->mainTextureOffset.y : 0.0f; }
