/*
 * Plays one named procedural motion at a time on the object's transform, measured from a base
 * pose. SetAnimation records that pose, Advance moves the clock and runs the completion callback,
 * Apply writes the pose for the current time and Unpose puts the base back. playing_ decides
 * whether anything runs, so Unpose has to come before it is cleared or replaced. Callbacks may
 * start another animation or destroy the object, and Advance checks for both before it goes on.
 */
#include "engine/anim/SkeletonAnimator.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace engine {
namespace {

constexpr float kTau = 6.2831853f;

const char* MotionName(SkeletonMotion m) {
    switch (m) {
    case SkeletonMotion::Pulse: return "pulse";
    case SkeletonMotion::Spin: return "spin";
    case SkeletonMotion::Bounce: return "bounce";
    }
    return "pulse";
}

}  // namespace

// The pointer goes into animations or to fallback_, so it lasts only while that storage stays put.
const SkeletonAnimation* SkeletonAnimator::Find(const std::string& name) {
    for (auto& a : animations)
        if (a.name == name) return &a;
    Log::Warn("SkeletonAnimator on '{}': no animation '{}'; a pulse plays instead",
              gameObject() ? gameObject()->Path() : "?", name);
    fallback_ = {name, SkeletonMotion::Pulse, 1.0f, 0.1f};
    return &fallback_;
}

void SkeletonAnimator::SetAnimation(const std::string& name, bool loop, std::function<void()> onComplete) {
    // Restores the old base before the new one is read. Otherwise a switch in mid-pulse at scale
    // 1.1 would make 1.1 the new base, and repeated switches would add up.
    Unpose();
    const Transform& t = transform();
    basePosition_ = t.localPosition;
    baseRotation_ = t.localRotation;
    baseScale_ = t.localScale;
    name_ = name;
    playing_ = Find(name);
    loop_ = loop;
    time_ = 0.0f;
    onComplete_ = std::move(onComplete);
    Apply();
}

// Keeps the base pose and the callback; with nothing playing, no transform changes.
void SkeletonAnimator::Restart() {
    time_ = 0.0f;
    Apply();
}

// The callback is dropped without being called.
void SkeletonAnimator::Stop() {
    Unpose();
    playing_ = nullptr;
    onComplete_ = nullptr;
}

const std::string& SkeletonAnimator::CurrentAnimation() const {
    static const std::string none;
    return playing_ ? name_ : none;
}

void SkeletonAnimator::Advance(float dt) {
    if (!playing_) return;
    float step = dt * timeScale;
    if (step <= 0.0f) return;
    // The floor of a millisecond keeps the loop below finite and Apply's division defined when the
    // duration is zero or negative.
    float duration = std::max(playing_->duration, 1e-3f);
    time_ += step;
    uint64_t id = gameObject() ? gameObject()->id() : 0;
    // A long step can finish several passes: with duration 0.5 and time_ at 1.6, a looping
    // animation runs its callback three times and goes on from 0.1.
    while (time_ >= duration) {
        if (!loop_) {
            time_ = duration;
            Apply();
            Unpose();
            // Cleared before the callback, so that it sees a stopped animator and may start the
            // next animation. The function is moved to a local because SetAnimation overwrites
            // onComplete_ while it is still running.
            playing_ = nullptr;
            auto done = std::move(onComplete_);
            onComplete_ = nullptr;
            if (done) done();
            return;
        }
        time_ -= duration;
        if (onComplete_) {
            auto done = onComplete_;  // the callback may replace the animation
            const SkeletonAnimation* before = playing_;
            done();
            // IsAlive comes first, since the other checks read this object. A changed playing_
            // means that time_ now belongs to another animation.
            if ((id && !Scene::IsAlive(id)) || IsDestroyed() || playing_ != before) return;
        }
    }
    Apply();
}

// The pose at time_: every motion starts and ends at the base pose, so loops are seamless.
void SkeletonAnimator::Apply() {
    if (!playing_) return;
    Transform& t = transform();
    // u runs from 0 to 1 over a pass. Half of kTau makes the sine rise from 0 to 1 and fall back:
    // a pulse of amount 0.1 is at scale 1.1 when u is 0.5.
    float u = time_ / std::max(playing_->duration, 1e-3f);
    switch (playing_->motion) {
    case SkeletonMotion::Pulse: t.localScale = baseScale_ * (1.0f + playing_->amount * std::sin(u * kTau * 0.5f)); break;
    case SkeletonMotion::Spin:
        // Multiplying on the right turns about the object's own Y axis. The pass ends where it
        // began when amount is a whole number; 0.25 ends a quarter turn on.
        t.localRotation = baseRotation_ * glm::angleAxis(u * playing_->amount * kTau, Vec3(0, 1, 0));
        break;
    case SkeletonMotion::Bounce:
        t.localPosition = basePosition_ + Vec3(0.0f, playing_->amount * std::abs(std::sin(u * kTau * 0.5f)), 0.0f);
        break;
    }
}

void SkeletonAnimator::Unpose() {
    // Without playing_ no base has been recorded, and the first SetAnimation would move the object
    // to the default values.
    if (!playing_ || !gameObject()) return;
    Transform& t = transform();
    t.localPosition = basePosition_;
    t.localRotation = baseRotation_;
    t.localScale = baseScale_;
}

void SkeletonAnimator::Start() {
    if (!startAnimation.empty()) SetAnimation(startAnimation, startLoop);
}

void SkeletonAnimator::Update() { Advance(Time::deltaTime); }
// Nothing here resumes the animation later; the callback left in onComplete_ cannot run, since
// Advance returns without playing_.
void SkeletonAnimator::OnDisable() { Unpose(); playing_ = nullptr; }

// Absent fields keep their present values. A bad one ends the reading, but fields read before it
// stay set.
void SkeletonAnimator::Load(const nlohmann::json& f) {
    try {
        timeScale = f.value("timeScale", timeScale);
        startAnimation = f.value("animation", startAnimation);
        startLoop = f.value("loop", startLoop);
        if (auto it = f.find("animations"); it != f.end()) {
            // Collected apart, so one bad entry leaves the whole old list in place.
            std::vector<SkeletonAnimation> read;
            for (const auto& a : *it) {
                SkeletonAnimation anim;
                anim.name = a.at("name").get<std::string>();
                std::string motion = a.value("motion", "pulse");
                if (motion == "pulse") anim.motion = SkeletonMotion::Pulse;
                else if (motion == "spin") anim.motion = SkeletonMotion::Spin;
                else if (motion == "bounce") anim.motion = SkeletonMotion::Bounce;
                else throw std::runtime_error("unknown motion '" + motion + "'");
                anim.duration = a.value("duration", anim.duration);
                anim.amount = a.value("amount", anim.amount);
                read.push_back(std::move(anim));
            }
            animations = std::move(read);
        }
    } catch (const std::exception& e) {
        Log::Error("SkeletonAnimator fields: {}", e.what());
    }
}

void SkeletonAnimator::Save(nlohmann::json& f) const {
    f["timeScale"] = timeScale;
    f["animation"] = startAnimation;
    f["loop"] = startLoop;
    auto& list = f["animations"] = nlohmann::json::array();
    for (auto& a : animations)
        list.push_back({{"name", a.name}, {"motion", MotionName(a.motion)}, {"duration", a.duration}, {"amount", a.amount}});
}

}  // namespace engine
