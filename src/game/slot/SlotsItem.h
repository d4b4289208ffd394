#pragma once
// One reel of the slot machine. Its mesh shows a vertical strip of 17 symbol positions; the reel
// turns by moving the strip's vertical texture offset, and position p stands in the middle of the
// window at offset p / 17. A turn only ever moves forward: four whole turns and the rest of the way
// to the target position. While it turns fast it shows a blurred copy of the strip.
#include "engine/scene/Component.h"

#include <functional>
#include <memory>

namespace engine {
class Material;
class Texture;
}

class SlotsItem : public engine::Component {
    ENGINE_COMPONENT(SlotsItem)
public:
    static constexpr int kPositions = 17;
    static constexpr float NORMAL_DURATION = 2.0f;  // seconds of one turn
    static constexpr int kWholeTurns = 4;
    // Faster than this (strip positions a second) the reel shows its blurred strip.
    static constexpr float kBlurSpeed = 12.0f;

    // The reel's own copy of its mesh's first material (the strip scrolls on it).
    engine::Material* mMt = nullptr;

    SlotsItem() = default;
    SlotsItem(const SlotsItem& other) : Component(other) {}

    // Turns to `offset` (a position / 17) after `delay` seconds, then runs `callback` when given.
    void PlayScroll(float offset, std::function<void()> callback, float delay);
    // The strip's vertical offset now.
    float Offset() const;
    // The strip position in the middle of the window now (0..16).
    int Position() const;
    // Stands still on `position` (0..16), as a reel that stopped there.
    void RestAt(int position);
    // The reel shows its blurred strip now (it turns fast).
    bool Blurred() const { return mBlurred; }

    void Awake() override;
    void Update() override;

private:
    void ShowBlurred(bool blurred);

    std::shared_ptr<engine::Texture> mSharp;
    std::shared_ptr<engine::Texture> mBlur;
    float mLastOffset = 0.0f;
    bool mBlurred = false;
};
