#pragma once
// A small state machine of keyframed clips on one layer. Each frame (Update) it takes the
// triggers that were set, moves to the state a matching transition names (from the current
// state, or from "Any"), advances the state's clip by Time::deltaTime * speed * state speed,
// poses the curves' objects and sends the clip events it passed. A trigger stays set until a
// transition uses it (or ResetTrigger). A clip that does not loop holds its last pose and then
// takes a trigger-less transition out of its state, if there is one.
//
// Events: AddEventListener(name, fn), or any component on the object that derives from
// AnimationEventReceiver. A looping clip sends each event once per loop.
//
// Prefab fields: { "type": "Animator", "speed": 1, "controller": { ...AnimatorDef JSON... } }
#include "engine/anim/AnimatorDef.h"
#include "engine/scene/Component.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace engine {

class Transform;

class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const std::string& name) = 0;
};

class Animator final : public Component {
    ENGINE_COMPONENT(Animator)
public:
    float speed = 1.0f;  // 0 holds the motion (a paused game)

    Animator() = default;
    explicit Animator(AnimatorDef def) { SetDefinition(std::move(def)); }
    Animator(const Animator& other);

    // Starts over in the default state.
    void SetDefinition(AnimatorDef def);
    const AnimatorDef& definition() const { return def_; }

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    // Jumps to a state at once, from its clip's start.
    void Play(const std::string& stateName);

    const std::string& CurrentStateName() const;
    float StateTime() const { return time_; }  // seconds into the current state's clip
    bool IsInTransition() const { return false; }  // transitions are instant

    int AddEventListener(const std::string& eventName, std::function<void()> fn);
    void RemoveEventListener(int id);

    // One step by `dt` seconds before the speeds (Update calls it with Time::deltaTime).
    void Advance(float dt);

    void Update() override { Advance(Time()); }
    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;

private:
    struct Listener {
        int id;
        std::string name;
        std::function<void()> fn;
    };
    static float Time();
    void Enter(int state);
    bool TakeTriggeredTransition();
    void Pose();
    // Sends the events of (from, to]; false when the animator died in a callback.
    bool SendEvents(const AnimationClip& clip, float from, float to, bool includeStart);
    bool Send(const std::string& name);
    Transform* Target(const std::string& path);

    AnimatorDef def_;
    int state_ = -1;
    float time_ = 0.0f;
    bool finished_ = false;  // a clip that does not loop reached its end
    std::set<std::string> triggers_;
    std::vector<Listener> listeners_;
    int nextListenerId_ = 1;
};

}  // namespace engine
