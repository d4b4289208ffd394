#pragma once
// What an Animator plays: keyframed clips, states that play them, and transitions between states
// fired by triggers or by the end of a clip. Built in code or read from JSON:
//
//   { "defaultState": "normal",
//     "clips": [ { "name": "sweep", "length": 2, "loop": true,
//                  "curves": [ { "path": "", "property": "position", "interpolation": "linear",
//                                "keys": [ [0, [0,0,2]], [1, [0,0,0]], [2, [0,0,2]] ] } ],
//                  "events": [ { "time": 2, "name": "PushAllEnd" } ] } ],
//     "states": [ { "name": "normal", "clip": "sweep", "speed": 1 } ],
//     "transitions": [ { "from": "Any", "to": "stop", "trigger": "stop" },
//                      { "from": "push_all", "to": "normal" } ] }   // no trigger: at clip end
//
// Curves move the animator's own object ("path": "") or a child by slash path; rotation keys are
// Euler degrees.
#include "engine/core/Math.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace engine {

enum class CurveProperty { Position, Rotation, Scale };  // local
enum class Interpolation { Linear, Step };

struct Keyframe {
    float time = 0.0f;
    Vec3 value{0.0f};
};

struct AnimationCurve {
    std::string path;  // "" = the animator's object
    CurveProperty property = CurveProperty::Position;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<Keyframe> keys;  // by time

    Vec3 Sample(float time) const;
};

struct ClipEvent {
    float time = 0.0f;
    std::string name;
};

struct AnimationClip {
    std::string name;
    float length = 0.0f;  // 0: the time of the last key
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<ClipEvent> events;

    float Duration() const;
};

struct AnimatorState {
    std::string name;
    std::string clip;  // may be empty: the state holds the pose
    float speed = 1.0f;
};

struct AnimatorTransition {
    static constexpr const char* kAnyState = "Any";
    std::string from;     // a state name, or "Any"
    std::string to;
    std::string trigger;  // empty: taken when the state's clip has played to its end
};

struct AnimatorDef {
    std::vector<AnimationClip> clips;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // empty: the first state

    const AnimationClip* FindClip(const std::string& name) const;
    const AnimatorState* FindState(const std::string& name) const;

    // False, with a log line naming the fault, when the JSON is not a definition; `out` is then
    // left as it was.
    static bool FromJson(const nlohmann::json& j, AnimatorDef& out);
    nlohmann::json ToJson() const;
};

}  // namespace engine
