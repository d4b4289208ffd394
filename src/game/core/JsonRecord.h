#pragma once
// Records stored as one JSON object, member names exactly the field names. A record lists its
// fields once, in declaration order, and both directions use that list:
//
//   struct Badge {
//       int BadgeId = 0;
//       int BadgeNum = 0;
//       template <class Self, class V> static void Fields(Self& self, V&& field) {
//           field("BadgeId", self.BadgeId);
//           field("BadgeNum", self.BadgeNum);
//       }
//   };
//
// Forms: integers and doubles are numbers, booleans true/false, texts strings (an absent optional
// text is null), lists arrays, nested records objects, enums their numbers, date-times strings
// "MM/dd/yyyy HH:mm:ss" (whole seconds). Reading sets each member found; a member that is
// missing keeps the record's constructor value, and one of the wrong form or out of range is
// skipped and named in `problems` so the caller can keep the text before it is ever overwritten
// and give the member another value (CopyMembers).
#include "engine/core/DateTime.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <cmath>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

template <class T>
concept JsonRecordType = requires(T& t) { T::Fields(t, [](const char*, auto&) {}); };

class JsonRecord {
public:
    template <JsonRecordType T>
    static nlohmann::ordered_json Write(const T& record) {
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        T::Fields(record, [&out](const char* name, const auto& value) { out[name] = WriteValue(value); });
        return out;
    }

    template <JsonRecordType T>
    static void Read(const nlohmann::json& object, T& record, std::vector<std::string>& problems) {
        T::Fields(record, [&](const char* name, auto& value) {
            auto it = object.find(name);
            if (it == object.end()) return;
            if (!ReadValue(*it, value)) problems.push_back(name);
        });
    }

    // Sets the members of `record` named in `names` to their values in `from`, a record as Write
    // gives it.
    template <JsonRecordType T>
    static void CopyMembers(const nlohmann::ordered_json& from, T& record, const std::vector<std::string>& names) {
        nlohmann::json chosen = nlohmann::json::object();
        for (const auto& name : names)
            if (auto it = from.find(name); it != from.end()) chosen[name] = nlohmann::json(*it);
        std::vector<std::string> none;
        Read(chosen, record, none);
    }

private:
    static nlohmann::ordered_json WriteValue(int v) { return v; }
    static nlohmann::ordered_json WriteValue(bool v) { return v; }
    static nlohmann::ordered_json WriteValue(float v) { return v; }
    static nlohmann::ordered_json WriteValue(double v) { return v; }
    static nlohmann::ordered_json WriteValue(const std::string& v) { return v; }
    static nlohmann::ordered_json WriteValue(const std::optional<std::string>& v) {
        return v ? nlohmann::ordered_json(*v) : nlohmann::ordered_json(nullptr);
    }
    static nlohmann::ordered_json WriteValue(engine::DateTime v) { return v.ToStored(); }
    template <class E>
        requires std::is_enum_v<E>
    static nlohmann::ordered_json WriteValue(E v) {
        return static_cast<std::underlying_type_t<E>>(v);
    }
    template <JsonRecordType R>
    static nlohmann::ordered_json WriteValue(const R& v) {
        return Write(v);
    }
    template <class X>
    static nlohmann::ordered_json WriteValue(const std::vector<X>& list) {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const auto& item : list) out.push_back(WriteValue(static_cast<const X&>(item)));
        return out;
    }

    static bool ReadValue(const nlohmann::json& j, int& v) {
        if (j.is_number_integer()) {
            const auto wide = j.get<int64_t>();
            if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(INT_MAX)) return false;
            if (wide < INT_MIN || wide > INT_MAX) return false;
            v = static_cast<int>(wide);
            return true;
        }
        if (j.is_number_float()) {
            const double d = j.get<double>();
            if (d != std::floor(d) || d < INT_MIN || d > INT_MAX) return false;
            v = static_cast<int>(d);
            return true;
        }
        return false;
    }
    static bool ReadValue(const nlohmann::json& j, bool& v) {
        if (!j.is_boolean()) return false;
        v = j.get<bool>();
        return true;
    }
    static bool ReadValue(const nlohmann::json& j, float& v) {
        if (!j.is_number()) return false;
        v = j.get<float>();
        return true;
    }
    static bool ReadValue(const nlohmann::json& j, double& v) {
        if (!j.is_number()) return false;
        v = j.get<double>();
        return true;
    }
    static bool ReadValue(const nlohmann::json& j, std::string& v) {
        if (j.is_null()) {  // an absent text reads as empty
            v.clear();
            return true;
        }
        if (!j.is_string()) return false;
        v = j.get<std::string>();
        return true;
    }
    static bool ReadValue(const nlohmann::json& j, std::optional<std::string>& v) {
        if (j.is_null()) {
            v.reset();
            return true;
        }
        if (!j.is_string()) return false;
        v = j.get<std::string>();
        return true;
    }
    static bool ReadValue(const nlohmann::json& j, engine::DateTime& v) {
        if (!j.is_string()) return false;
        auto parsed = engine::DateTime::FromStored(j.get_ref<const std::string&>());
        if (!parsed) return false;
        v = *parsed;
        return true;
    }
    template <class E>
        requires std::is_enum_v<E>
    static bool ReadValue(const nlohmann::json& j, E& v) {
        int raw = 0;
        if (!ReadValue(j, raw)) return false;
        v = static_cast<E>(raw);
        return true;
    }
    template <JsonRecordType R>
    static bool ReadValue(const nlohmann::json& j, R& v) {
        if (!j.is_object()) return false;
        std::vector<std::string> inner;
        Read(j, v, inner);
        return inner.empty();
    }
    // A list is taken whole or not at all: a half-read list would shift the meaning of indices.
    template <class X>
    static bool ReadValue(const nlohmann::json& j, std::vector<X>& list) {
        if (j.is_null()) {
            list.clear();
            return true;
        }
        if (!j.is_array()) return false;
        std::vector<X> read;
        read.reserve(j.size());
        for (const auto& item : j) {
            X value{};
            if (!ReadValue(item, value)) return false;
            read.push_back(std::move(value));
        }
        list = std::move(read);
        return true;
    }
};
