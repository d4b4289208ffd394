/*
 * Passes typed reads and writes on to the one process-wide PrefsStore, adding the range check and
 * the boolean encoding on the way. Setters alter only the store's memory; Save flushes it.
 * KeepDamaged is the exception and flushes by itself, as the record templates in the header call
 * it just before new values may replace the text it keeps.
 */
#include "game/core/LocalDataUtil.h"

#include "engine/platform/PrefsStore.h"

#include <climits>

namespace {
engine::PrefsStore& Store() { return engine::PrefsStore::Instance(); }
}  // namespace

void LocalDataUtil::SetInt(const std::string& key, int value) { Store().SetInt(key, value); }

// The store hands back 64 bits, so a value such as 3000000000 would change its meaning when
// narrowed; it yields the default instead, and the stored value stays untouched.
int LocalDataUtil::GetInt(const std::string& key, int defaultValue) {
    const int64_t stored = Store().GetInt(key, defaultValue);
    if (stored < INT_MIN || stored > INT_MAX) {
        engine::Log::Warn("LocalDataUtil: \"{}\" holds {}, beyond a 32-bit integer; using the default", key, stored);
        return defaultValue;
    }
    return static_cast<int>(stored);
}

void LocalDataUtil::SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }

float LocalDataUtil::GetFloat(const std::string& key, float defaultValue) {
    return static_cast<float>(Store().GetFloat(key, defaultValue));
}

void LocalDataUtil::SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }

std::string LocalDataUtil::GetString(const std::string& key, const std::string& defaultValue) {
    return Store().GetString(key, defaultValue);
}

void LocalDataUtil::SetBool(const std::string& key, bool value) { Store().SetInt(key, value ? 1 : 0); }

// The default goes through the same 1 / 0 encoding, so an absent key compares equal to 1 exactly
// when the default is true.
bool LocalDataUtil::GetBool(const std::string& key, bool defaultValue) {
    return Store().GetInt(key, defaultValue ? 1 : 0) == 1;
}

bool LocalDataUtil::HasKey(const std::string& key) { return Store().HasKey(key); }

void LocalDataUtil::Delete(const std::string& key) { Store().Delete(key); }

void LocalDataUtil::DeleteAll() { Store().DeleteAll(); }

bool LocalDataUtil::Save() { return Store().Save(); }

// Stops at the first side key that is free or already holds this text, so loading the same damaged
// record repeatedly adds no further copies. With a different text under "K.damaged", the next
// candidate is "K.damaged.2".
std::string LocalDataUtil::KeepDamaged(const std::string& key, const std::string& text, const std::string& reason) {
    std::string side = key + StorageKeys::DamagedSuffix;
    for (int n = 2; HasKey(side); ++n) {
        if (GetString(side) == text) break;  // this very text is kept already
        side = key + StorageKeys::DamagedSuffix + "." + std::to_string(n);
    }
    SetString(side, text);
    Store().Save();  // the copy must outlive a crash before the record is written again
    engine::Log::Error("LocalDataUtil: the record under \"{}\" does not read ({}); its text is kept under \"{}\"", key,
                       reason, side);
    return side;
}

// The limit counts bytes: a 60-byte text shows its first 48 and the ellipsis.
std::string LocalDataUtil::Shown(const std::string& text) {
    constexpr size_t kShown = 48;
    return text.size() <= kShown ? text : text.substr(0, kShown) + "…";
}

std::string LocalDataUtil::Join(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) {
        if (!out.empty()) out += ", ";
        out += n;
    }
    return out;
}
