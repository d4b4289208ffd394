/*
 * Scrolls a reel by tweening the vertical texture offset of its own material instance. Awake finds
 * the material and both strip textures, PlayScroll moves the offset, and Update measures the
 * movement per frame to choose the sharp or blurred texture. The offset keeps growing from spin to
 * spin, and Position reduces it to a strip position. Without a material, mMt stays null and the
 * reel stands still, but PlayScroll still runs its callback on time.
 */
#include "game/slot/SlotsItem.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

#include <cmath>

void SlotsItem::Awake() {
    auto* renderer = gameObject()->GetComponent<engine::MeshRenderer>();
    if (renderer == nullptr || !renderer->material) {
        engine::Log::Error("SlotsItem: {} has no mesh with a material; the reel cannot turn", gameObject()->name());
        return;
    }
    // An instance of its own lets each reel scroll separately.
    mMt = &renderer->MaterialInstance();
    mSharp = mMt->mainTexture;
    if (auto blur = engine::Material::Find("Reel.reel_strip_blur")) mBlur = blur->mainTexture;
    // The offset grows by whole turns: the strip wraps around.
    for (auto* texture : {mSharp.get(), mBlur.get()})
        if (texture) texture->SetRepeat(true);
    mLastOffset = Offset();
}

void SlotsItem::Update() {
    if (mMt == nullptr) return;
    const float offset = Offset();
    // Positions per second: a move of 0.02 turns in 0.01 s is 0.02 * 17 / 0.01 = 34, above
    // kBlurSpeed. A frame of zero length counts as standing still, which avoids a division by
    // zero.
    const float speed = engine::Time::deltaTime > 0.0f ? (offset - mLastOffset) * kPositions / engine::Time::deltaTime : 0.0f;
    mLastOffset = offset;
    ShowBlurred(speed > kBlurSpeed);
}

void SlotsItem::ShowBlurred(bool blurred) {
    if (blurred == mBlurred) return;
    mBlurred = blurred;
    // Without a blurred texture the sharp one stays on, while mBlurred still follows the speed.
    if (mBlur) mMt->mainTexture = blurred ? mBlur : mSharp;
}

float SlotsItem::Offset() const { return mMt ? mMt->mainTextureOffset.y : 0.0f; }

int SlotsItem::Position() const {
    const float turn = Offset() - std::floor(Offset());
    // The remainder folds the top of the turn back to 0: a fraction of 0.98 gives 16.66, which
    // rounds to 17 and becomes position 0.
    return static_cast<int>(std::lround(turn * kPositions)) % kPositions;
}

void SlotsItem::RestAt(int position) {
    ENGINE_FAIL_COND_MSG(position < 0 || position >= kPositions, "SlotsItem.RestAt needs a strip position of 0 to 16.");
    if (mMt == nullptr) return;
    mMt->mainTextureOffset.y = static_cast<float>(position) / kPositions;
    // Keeps the next Update from taking this jump for a fast turn and showing the blur.
    mLastOffset = Offset();
}

void SlotsItem::PlayScroll(float offset, std::function<void()> callback, float delay) {
    ENGINE_FAIL_COND_MSG(delay < 0.0f, "SlotsItem.PlayScroll needs a delay of zero or more.");
    if (mMt == nullptr) {
        // Takes as long as a real turn, so a spin waiting on this reel still finishes.
        if (callback) engine::Tweens::DelayedCall(delay + NORMAL_DURATION, std::move(callback));
        return;
    }
    // Dropping the old fraction lands the reel exactly on the new position. From rest at 5/17 a
    // turn to 12/17 ends at 0 + 4 + 0.706 = 4.706; the next one, to position 0, ends at 4 + 4 + 0
    // = 8. With an offset of 0 to 16/17 the reel moves forward by more than three turns.
    const float target = std::trunc(mMt->mainTextureOffset.y) + static_cast<float>(kWholeTurns) + offset;
    engine::Material* material = mMt;
    engine::TweenDef def;
    def.delay = delay;
    def.target = this;
    def.onComplete = std::move(callback);
    engine::Tweens::To([material] { return material->mainTextureOffset.y; },
                       [material](float y) { material->mainTextureOffset.y = y; }, target, NORMAL_DURATION, def);
}
