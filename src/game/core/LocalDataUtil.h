#pragma once
// The game's layer over the engine's key-value store (engine::PrefsStore::Instance()): single
// values by key, booleans as the integers 1 / 0, enums by name, and records as JSON text.
// Writes change memory at once; Save() flushes them to the device.
//
// One rule for every stored record: a text that is no JSON object gives no record; a member of
// the wrong form or out of range takes the value a new record has (a new player's, dates now),
// each such member with a log line, while the members that read are kept. Either way the text is
// kept under "<key>.damaged" (an older damaged copy is never overwritten: the next free
// ".damaged.<n>" is used), so nothing the player saved is lost when new values replace it.
#include "game/core/EnumName.h"
#include "game/core/JsonRecord.h"
#include "game/core/StorageKeys.h"

#include "engine/core/Log.h"
#include "engine/core/OutsideJson.h"

#include <optional>
#include <string>
#include <vector>

class LocalDataUtil {
public:
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetBool(const std::string& key, bool value);
    // True only when the stored integer is exactly 1; an absent key gives the default.
    static bool GetBool(const std::string& key, bool defaultValue = false);

    template <class E>
    static void SetEnum(const std::string& key, E value) {
        SetString(key, std::string(EnumToString(value)));
    }
    // A stored name that is not a member gives the default (and a log line).
    template <class E>
    static E GetEnum(const std::string& key, E defaultValue) {
        const std::string name = GetString(key, std::string(EnumToString(defaultValue)));
        if (auto value = EnumFromString<E>(name)) return *value;
        engine::Log::Warn("LocalDataUtil: \"{}\" holds \"{}\", which is no value of its enum; using the default", key,
                          name);
        return defaultValue;
    }

    template <JsonRecordType T>
    static void SetObject(const std::string& key, const T& value) {
        SetString(key, JsonRecord::Write(value).dump());
    }
    // The record stored under `key` by the rule above; none when the key is absent or its text is
    // no JSON object. `makeNew` gives the new record whose values replace the members that do not
    // read (called only then).
    template <JsonRecordType T, class MakeNew>
    static std::optional<T> TryGetObject(const std::string& key, MakeNew&& makeNew) {
        if (!HasKey(key)) return std::nullopt;
        const std::string text = GetString(key);
        std::string why = "it is not a JSON object";
        auto json = engine::OutsideJson::Parse(text, &why);
        if (json.is_discarded() || !json.is_object()) {
            KeepDamaged(key, text, why);
            return std::nullopt;
        }
        T record;
        std::vector<std::string> problems;
        JsonRecord::Read(json, record, problems);
        if (problems.empty()) return record;
        const auto freshJson = JsonRecord::Write(makeNew());
        JsonRecord::CopyMembers(freshJson, record, problems);
        for (const auto& name : problems)
            engine::Log::Warn("LocalDataUtil: \"{}\" member {} holds {}, which does not read; it takes a new record's {}",
                              key, name, Shown(json[name].dump()), Shown(freshJson[name].dump()));
        KeepDamaged(key, text, fmt::format("only in part: {} took a new record's values, the others were kept",
                                           Join(problems)));
        return record;
    }
    // With the record's constructor values for the members that do not read.
    template <JsonRecordType T>
    static std::optional<T> TryGetObject(const std::string& key) {
        return TryGetObject<T>(key, [] { return T{}; });
    }
    // As TryGetObject, with `defaultValue` when there is no readable record.
    template <JsonRecordType T>
    static T GetObject(const std::string& key, const T& defaultValue) {
        auto record = TryGetObject<T>(key);
        return record ? std::move(*record) : defaultValue;
    }

    static bool HasKey(const std::string& key);
    static void Delete(const std::string& key);
    static void DeleteAll();
    // Flushes the store to the device now; false (logged by the store) when the disk refused.
    static bool Save();

    // Keeps `text` under the first free side key of `key`; returns that side key.
    static std::string KeepDamaged(const std::string& key, const std::string& text, const std::string& reason);

private:
    static std::string Join(const std::vector<std::string>& names);
    // A stored value as a log line shows it: cut short past a few dozen characters.
    static std::string Shown(const std::string& text);
};
