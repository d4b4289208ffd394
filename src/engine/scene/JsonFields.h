/*
 * Readers find a key and convert its value, and an absent key leaves the field alone without a
 * log. ColorJson and Vec3Json write the array forms that ReadColor and ReadVec3 accept.
 */
#pragma once
// Reading component fields from prefab JSON (every module's components): a member of the wrong
// type is logged and the field keeps its value.
#include "engine/core/Log.h"
#include "engine/core/Math.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine::json_fields {

template <class T> void Read(const nlohmann::json& f, const char* component, const char* key, T& out) {
    auto it = f.find(key);
    if (it == f.end()) return;
    try {
        // A failed get throws before the assignment, so out is untouched. Numbers convert
        // silently: 2.7 read into an int gives 2.
        out = it->get<T>();
    } catch (const nlohmann::json::exception&) {
        Log::Error("{}.{}: {} has the wrong type", component, key, it->dump());
    }
}

inline void ReadColor(const nlohmann::json& f, const char* component, const char* key, Color& out) {
    auto it = f.find(key);
    if (it == f.end()) return;
    if (it->is_string()) {
        // The text is not checked here; whatever FromHex returns is stored.
        out = Color::FromHex(it->get<std::string>().c_str());
    } else if (it->is_array() && (it->size() == 3 || it->size() == 4) && (*it)[0].is_number() &&
               (*it)[1].is_number() && (*it)[2].is_number() && (it->size() == 3 || (*it)[3].is_number())) {
        // Three numbers mean opaque: [1, 0.5, 0] gives alpha 1. The size test above comes first,
        // so a fourth element is not read from a three-element array.
        out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
               it->size() == 4 ? (*it)[3].get<float>() : 1.0f};
    } else {
        Log::Error("{}.{}: {} is neither \"#RRGGBB[AA]\" nor [r,g,b(,a)]", component, key, it->dump());
    }
}

inline nlohmann::json ColorJson(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// Does not log; false leaves out unchanged and the caller words the message.
inline bool ToVec3(const nlohmann::json& j, Vec3& out) {
    if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    return true;
}

inline void ReadVec3(const nlohmann::json& f, const char* component, const char* key, Vec3& out) {
    auto it = f.find(key);
    if (it == f.end()) return;
    if (!ToVec3(*it, out)) Log::Error("{}.{}: {} is not [x,y,z]", component, key, it->dump());
}

inline nlohmann::json Vec3Json(const Vec3& v) { return {v.x, v.y, v.z}; }


}  // namespace engine::json_fields
