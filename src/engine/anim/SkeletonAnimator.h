#pragma once
// Stand-in for the skeletal animation runtime of the art (jackpot, spin-again, scratch card,
// three-box): named animations played on the object, each a procedural motion of its transform
// (a scale pulse, a spin about Y, a bounce) around the pose it had when the animation started.
// Completion callbacks run at the end of every pass (every loop of a looping animation).
//
// Prefab fields: { "type": "SkeletonAnimator", "animation": "run", "loop": true, "timeScale": 1,
//   "animations": [ { "name": "run", "motion": "bounce", "duration": 1.4, "amount": 0.2 } ] }
// "animation" starts playing when the object starts. A name with no entry plays a one-second
// pulse (logged), so the callbacks of missing art still come.
#include "engine/scene/Component.h"
#include "engine/core/Math.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class SkeletonMotion { Pulse, Spin, Bounce };

struct SkeletonAnimation {
    std::string name;
    SkeletonMotion motion = SkeletonMotion::Pulse;
    float duration = 1.0f;  // seconds per pass
    float amount = 0.15f;   // pulse: added scale; spin: turns per pass; bounce: height
};

class SkeletonAnimator final : public Component {
    ENGINE_COMPONENT(SkeletonAnimator)
public:
    float timeScale = 1.0f;  // 0 freezes the pose
    std::vector<SkeletonAnimation> animations;
    std::string startAnimation;  // played at Start when set
    bool startLoop = true;

    void SetAnimation(const std::string& name, bool loop, std::function<void()> onComplete = {});
    // Back to the first frame of the current animation (the art's "reset").
    void Restart();
    void Stop();  // the pose returns to where the animation started

    bool IsPlaying() const { return playing_ != nullptr; }
    const std::string& CurrentAnimation() const;
    float Time() const { return time_; }

    void Advance(float dt);

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;

private:
    const SkeletonAnimation* Find(const std::string& name);
    void Apply();
    void Unpose();

    const SkeletonAnimation* playing_ = nullptr;
    SkeletonAnimation fallback_;
    std::string name_;
    bool loop_ = false;
    float time_ = 0.0f;
    std::function<void()> onComplete_;
    Vec3 basePosition_{0.0f};
    Quat baseRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 baseScale_{1.0f};
};

}  // namespace engine
