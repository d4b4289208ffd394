/*
 * Holds the data an Animator plays and turns it to and from JSON. FromJson builds a whole
 * definition, reads each curve through ReadCurve, checks the names that link states, clips and
 * transitions, and hands over the result at the end. Helpers report bad input by throwing;
 * FromJson catches it and logs. At play time Sample and Duration answer from the keys and rely on
 * their being sorted by time, which ReadCurve sees to and code-built curves must see to
 * themselves.
 */
#include "engine/anim/AnimatorDef.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {
namespace {

// These words must stay the ones ReadCurve accepts, or a saved definition no longer loads.
const char* PropertyName(CurveProperty p) {
    switch (p) {
    case CurveProperty::Position: return "position";
    case CurveProperty::Rotation: return "rotation";
    case CurveProperty::Scale: return "scale";
    }
    return "position";
}

Vec3 ReadVec3(const nlohmann::json& j) {
    if (!j.is_array() || j.size() != 3) throw std::runtime_error("not [x,y,z]: " + j.dump());
    return {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>()};
}

AnimationCurve ReadCurve(const nlohmann::json& j) {
    AnimationCurve c;
    c.path = j.value("path", "");
    std::string property = j.value("property", "position");
    if (property == "position") c.property = CurveProperty::Position;
    else if (property == "rotation") c.property = CurveProperty::Rotation;
    else if (property == "scale") c.property = CurveProperty::Scale;
    else throw std::runtime_error("unknown curve property '" + property + "'");
    std::string interp = j.value("interpolation", "linear");
    if (interp == "linear") c.interpolation = Interpolation::Linear;
    else if (interp == "step") c.interpolation = Interpolation::Step;
    else throw std::runtime_error("unknown interpolation '" + interp + "'");
    // at throws when "keys" is absent, so a curve must have the list, though it may be empty.
    for (const auto& k : j.at("keys")) {
        if (!k.is_array() || k.size() != 2) throw std::runtime_error("a key is [time, [x,y,z]], got " + k.dump());
        c.keys.push_back({k.at(0).get<float>(), ReadVec3(k.at(1))});
    }
    // Keys may be written in any order. The stable sort keeps keys of equal time as written, which
    // allows a jump: with B then C both at time 1, the value nears B before 1 and is C from 1 on.
    std::stable_sort(c.keys.begin(), c.keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    return c;
}

}  // namespace

// Times outside the keys hold the first or last value, and a curve without keys gives zero.
Vec3 AnimationCurve::Sample(float time) const {
    if (keys.empty()) return Vec3(0.0f);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than time. The two checks above ensure that it exists and has a
    // key before it, so next - 1 is valid.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (interpolation == Interpolation::Step || b.time <= a.time) return a.value;
    // With keys at 1 and 3, time 1.5 gives u = 0.25, a quarter of the way from a to b.
    float u = (time - a.time) / (b.time - a.time);
    // From 350 to 10 degrees about one axis this passes through 0. Keys at 0 and 360 are the same
    // orientation and give no motion, so a full turn needs keys in between, such as 120 and 240.
    if (property == CurveProperty::Rotation)  // by the shorter way between the two orientations
        return ToEulerDegrees(glm::slerp(EulerDegrees(a.value), EulerDegrees(b.value), u));
    return a.value + (b.value - a.value) * u;
}

// A positive length wins even when keys or events lie beyond it. Otherwise the latest key or event
// sets the end: a last key at 1 and an event at 1.5 give 1.5.
float AnimationClip::Duration() const {
    if (length > 0.0f) return length;
    float end = 0.0f;
    for (auto& c : curves)
        if (!c.keys.empty()) end = std::max(end, c.keys.back().time);
    for (auto& e : events) end = std::max(end, e.time);
    return end;
}

// The first clip of that name wins. The pointer goes into clips, so it lasts until that vector
// changes.
const AnimationClip* AnimatorDef::FindClip(const std::string& name) const {
    for (auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

const AnimatorState* AnimatorDef::FindState(const std::string& name) const {
    for (auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

bool AnimatorDef::FromJson(const nlohmann::json& j, AnimatorDef& out) {
    try {
        // Filled apart from out, so that a throw halfway cannot leave a mixed definition behind.
        AnimatorDef def;
        def.defaultState = j.value("defaultState", "");
        // Absent lists count as empty, and without states the Animator has nothing to play. A
        // clip's name is required; its length defaults to 0, which leaves the end to Duration.
        for (const auto& c : j.value("clips", nlohmann::json::array())) {
            AnimationClip clip;
            clip.name = c.at("name").get<std::string>();
            clip.length = c.value("length", 0.0f);
            clip.loop = c.value("loop", false);
            for (const auto& curve : c.value("curves", nlohmann::json::array())) clip.curves.push_back(ReadCurve(curve));
            for (const auto& e : c.value("events", nlohmann::json::array()))
                clip.events.push_back({e.at("time").get<float>(), e.at("name").get<std::string>()});
            def.clips.push_back(std::move(clip));
        }
        for (const auto& s : j.value("states", nlohmann::json::array()))
            def.states.push_back({s.at("name").get<std::string>(), s.value("clip", ""), s.value("speed", 1.0f)});
        // A transition without "from" applies in any state; "to" is required.
        for (const auto& t : j.value("transitions", nlohmann::json::array()))
            def.transitions.push_back({t.value("from", AnimatorTransition::kAnyState), t.at("to").get<std::string>(),
                                       t.value("trigger", "")});
        // Names that lead nowhere are mistakes of the asset; say which.
        for (auto& s : def.states)
            if (!s.clip.empty() && !def.FindClip(s.clip))
                throw std::runtime_error("state '" + s.name + "' plays unknown clip '" + s.clip + "'");
        // Checked after everything is read, so transitions may name states in any order. Animator
        // turns the result of FindState into an index without a null check and depends on this.
        for (auto& t : def.transitions) {
            if (!def.FindState(t.to)) throw std::runtime_error("transition to unknown state '" + t.to + "'");
            if (t.from != AnimatorTransition::kAnyState && !def.FindState(t.from))
                throw std::runtime_error("transition from unknown state '" + t.from + "'");
        }
        if (!def.defaultState.empty() && !def.FindState(def.defaultState))
            throw std::runtime_error("unknown default state '" + def.defaultState + "'");
        out = std::move(def);
        return true;
    } catch (const std::exception& e) {
        Log::Error("Animator definition: {}", e.what());
        return false;
    }
}

// Writes every field, defaults included, in the shape FromJson reads. length goes out as stored,
// so 0 still means a derived end after reloading.
nlohmann::json AnimatorDef::ToJson() const {
    nlohmann::json j;
    j["defaultState"] = defaultState;
    auto& cs = j["clips"] = nlohmann::json::array();
    for (auto& c : clips) {
        nlohmann::json clip = {{"name", c.name}, {"length", c.length}, {"loop", c.loop}};
        auto& curves = clip["curves"] = nlohmann::json::array();
        for (auto& curve : c.curves) {
            nlohmann::json keys = nlohmann::json::array();
            // The inner braces become [time, [x,y,z]], the two-element form ReadCurve insists on.
            for (auto& k : curve.keys) keys.push_back({k.time, {k.value.x, k.value.y, k.value.z}});
            curves.push_back({{"path", curve.path}, {"property", PropertyName(curve.property)},
                              {"interpolation", curve.interpolation == Interpolation::Step ? "step" : "linear"},
                              {"keys", keys}});
        }
        auto& events = clip["events"] = nlohmann::json::array();
        for (auto& e : c.events) events.push_back({{"time", e.time}, {"name", e.name}});
        cs.push_back(std::move(clip));
    }
    auto& ss = j["states"] = nlohmann::json::array();
    for (auto& s : states) ss.push_back({{"name", s.name}, {"clip", s.clip}, {"speed", s.speed}});
    auto& ts = j["transitions"] = nlohmann::json::array();
    for (auto& t : transitions) ts.push_back({{"from", t.from}, {"to", t.to}, {"trigger", t.trigger}});
    return j;
}

}  // namespace engine
