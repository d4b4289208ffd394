/*
 * Runs the clip of one current state and moves between states on triggers, clip ends and direct
 * jumps. Advance drives a step: it takes at most one triggered transition, moves the clock, poses
 * the targets through Pose and sends the passed events through SendEvents and Send. Those
 * callbacks may call back into the animator or destroy it, so a false result must travel up before
 * another member is touched. state_ indexes def_.states, and -1 means there is nothing to play.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

// state_ is an index, not a pointer, so it stays valid in the copied def_. nextListenerId_ starts
// again at 1, so ids from the original mean nothing here.
Animator::Animator(const Animator& other)
    : Component(other), speed(other.speed), def_(other.def_), state_(other.state_), time_(other.time_),
      finished_(other.finished_), triggers_(other.triggers_) {}  // listeners belong to the original

// Fully qualified, because plain Time names this method inside the class.
float Animator::Time() { return ::engine::Time::deltaTime; }

void Animator::SetDefinition(AnimatorDef def) {
    def_ = std::move(def);
    // Triggers set for the old definition must not fire transitions of the new one.
    triggers_.clear();
    state_ = -1;
    if (def_.states.empty()) return;
    int first = 0;
    for (size_t i = 0; i < def_.states.size(); ++i)
        if (def_.states[i].name == def_.defaultState) first = static_cast<int>(i);
    Enter(first);
}

void Animator::SetTrigger(const std::string& name) { triggers_.insert(name); }
void Animator::ResetTrigger(const std::string& name) { triggers_.erase(name); }

// Poses at once instead of waiting for the next Advance. Pending triggers stay set, and the jump
// itself sends no events.
void Animator::Play(const std::string& stateName) {
    for (size_t i = 0; i < def_.states.size(); ++i)
        if (def_.states[i].name == stateName) {
            Enter(static_cast<int>(i));
            Pose();
            return;
        }
    Log::Error("Animator::Play on '{}': no state named '{}'", gameObject() ? gameObject()->Path() : "?", stateName);
}

const std::string& Animator::CurrentStateName() const {
    static const std::string none;
    return state_ >= 0 ? def_.states[state_].name : none;
}

int Animator::AddEventListener(const std::string& eventName, std::function<void()> fn) {
    int id = nextListenerId_++;
    listeners_.push_back({id, eventName, std::move(fn)});
    return id;
}

void Animator::RemoveEventListener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void Animator::Enter(int state) {
    state_ = state;
    time_ = 0.0f;
    finished_ = false;
}

// The first transition in definition order whose trigger is set and whose from fits wins. Its
// trigger alone is used up; others wait for a later step. "Any" also fits the target state itself,
// which then restarts from time 0.
bool Animator::TakeTriggeredTransition() {
    const std::string& current = def_.states[state_].name;
    for (const AnimatorTransition& t : def_.transitions) {
        if (t.trigger.empty() || !triggers_.count(t.trigger)) continue;
        if (t.from != current && t.from != AnimatorTransition::kAnyState) continue;
        triggers_.erase(t.trigger);
        const AnimatorState* to = def_.FindState(t.to);
        // The distance from the start of the vector is the state's index; t.to must name an
        // existing state.
        Enter(static_cast<int>(to - def_.states.data()));
        return true;
    }
    return false;
}

void Animator::Advance(float dt) {
    if (state_ < 0) return;
    if (TakeTriggeredTransition()) {
        // The new state starts at its first frame; its events at time 0 fire now.
        const AnimatorState& s = def_.states[state_];
        if (const AnimationClip* clip = def_.FindClip(s.clip))
            if (!SendEvents(*clip, 0.0f, 0.0f, true)) return;
    }
    const AnimatorState& s = def_.states[state_];
    const AnimationClip* clip = def_.FindClip(s.clip);
    float step = dt * speed * s.speed;
    // Triggers were handled above, so speed 0 holds the clock but still lets them change the
    // state.
    if (!clip || step <= 0.0f) {
        Pose();
        return;
    }
    float duration = clip->Duration();
    int stateBefore = state_;
    // A looping clip of zero length goes to the other branch, since the while loop below could not
    // end for it.
    if (clip->loop && duration > 0.0f) {
        // With duration 2, time_ 1.5 and step 1, to is 2.5: events in (1.5, 2] go out, to becomes
        // 0.5, then events at 0 and in (0, 0.5] follow.
        float from = time_, to = time_ + step;
        // Each pass over the end sends the events of the rest of this loop and starts the next.
        while (to >= duration) {
            if (!SendEvents(*clip, from, duration, false)) return;
            if (state_ != stateBefore) return;  // an event moved the machine
            to -= duration;
            from = 0.0f;
            if (!SendEvents(*clip, 0.0f, 0.0f, true)) return;
        }
        if (!SendEvents(*clip, from, to, false)) return;
        if (state_ != stateBefore) return;
        time_ = to;
        Pose();
        return;
    }
    // Keeps the end of the clip from being handled again every frame; Enter clears the flag.
    if (finished_) return;
    float from = time_;
    time_ = std::min(time_ + step, duration);
    Pose();
    if (!SendEvents(*clip, from, time_, false) || state_ != stateBefore) return;
    if (time_ >= duration) {
        finished_ = true;
        const std::string& current = def_.states[state_].name;
        // Here from is compared with the state's name alone, so "Any" gets no special treatment.
        // The first match wins, and step time beyond the clip's end is dropped.
        for (const AnimatorTransition& t : def_.transitions)
            if (t.trigger.empty() && t.from == current) {
                Enter(static_cast<int>(def_.FindState(t.to) - def_.states.data()));
                break;
            }
    }
}

bool Animator::SendEvents(const AnimationClip& clip, float from, float to, bool includeStart) {
    // The range leaves out from, so an event at 0.5 goes out in the step 0.4 to 0.5 and not again
    // in 0.5 to 0.6. Events go out in list order, whatever their times.
    for (const ClipEvent& e : clip.events) {
        bool hit = includeStart ? e.time <= 0.0f : (e.time > from && e.time <= to);
        if (hit && !Send(e.name)) return false;
    }
    return true;
}

// Sends one event to the listeners and the receivers; false when the animator is gone.
bool Animator::Send(const std::string& name) {
    GameObject* object = gameObject();
    // Kept by value, because object may dangle after a callback. IsAlive must be asked before
    // IsDestroyed, which reads this animator.
    uint64_t id = object ? object->id() : 0;
    // A copy: a listener may add or remove listeners.
    std::vector<Listener> listeners = listeners_;
    for (auto& l : listeners) {
        if (l.name != name) continue;
        l.fn();
        if (!object || !Scene::IsAlive(id) || IsDestroyed()) return false;
    }
    if (!object) return true;
    // By index with the size read anew, since a receiver may add components and move the array.
    for (size_t i = 0; i < object->components().size(); ++i) {
        Component* c = object->components()[i].get();
        if (c->IsDestroyed()) continue;
        if (auto* r = dynamic_cast<AnimationEventReceiver*>(c)) {
            r->OnAnimationEvent(name);
            if (!Scene::IsAlive(id) || IsDestroyed()) return false;
        }
    }
    return true;
}

Transform* Animator::Target(const std::string& path) {
    GameObject* object = gameObject();
    if (!object) return nullptr;
    if (path.empty()) return &object->transform();
    GameObject* child = object->Find(path);
    return child ? &child->transform() : nullptr;
}

void Animator::Pose() {
    if (state_ < 0) return;
    const AnimationClip* clip = def_.FindClip(def_.states[state_].clip);
    if (!clip) return;
    // Properties without a curve keep whatever the previous state left in them.
    for (const AnimationCurve& c : clip->curves) {
        Transform* t = Target(c.path);
        if (!t) continue;  // a missing child is the asset's fault; the other curves still play
        Vec3 v = c.Sample(time_);
        switch (c.property) {
        case CurveProperty::Position: t->localPosition = v; break;
        case CurveProperty::Rotation: t->SetLocalEulerAngles(v); break;
        case CurveProperty::Scale: t->localScale = v; break;
        }
    }
}

void Animator::Load(const nlohmann::json& f) {
    if (auto it = f.find("speed"); it != f.end()) {
        if (it->is_number()) speed = it->get<float>();
        else Log::Error("Animator.speed: {} is not a number", it->dump());
    }
    if (auto it = f.find("controller"); it != f.end()) {
        AnimatorDef def;
        if (AnimatorDef::FromJson(*it, def)) SetDefinition(std::move(def));
    }
}

void Animator::Save(nlohmann::json& f) const {
    f["speed"] = speed;
    f["controller"] = def_.ToJson();
}

}  // namespace engine
