/*
 * Loads language files, answers text lookups by key and tells listeners when the language changes.
 * Init has to run first: it picks the language, rebuilds the lookup tables from it and then calls
 * the listeners. Files are read on first need and kept in languageData_, so choosing a language
 * again reads nothing. The country code is held here too, and helps to choose the payout id.
 */
#include "game/config/LanguageManager.h"

#include "game/config/CompositeFormat.h"
#include "game/config/TableStore.h"
#include "game/core/LocalDataUtil.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideJson.h"
#include "engine/platform/Device.h"
#include "engine/platform/Resources.h"
#include "engine/text/TextSystem.h"

#include <nlohmann/json.hpp>

std::optional<LanguageType> LanguageManager::ReadLanguage(LanguageTypeEnum language) {
    const std::string path = std::string(kFolder) + std::string(LanguageTypeDisplayName(language)) + ".json";
    const auto text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Log::Error("多语言文件不存在 {}", path);
        return std::nullopt;
    }
    // Ordered, so the texts keep the order of the file.
    const auto root = engine::OutsideJson::Parse<nlohmann::ordered_json>(*text);
    if (!root.is_object() || !root.contains("texts") || !root["texts"].is_object()) {
        engine::Log::Error("多语言文件错误 {}: not an object with \"texts\"", path);
        return std::nullopt;
    }
    LanguageType type;
    type.languageTypeName = LanguageTypeDisplayName(language);
    type.languageTypeEnum = language;
    // A bad entry costs only itself; a missing file or one without a "texts" object fails the
    // whole language.
    for (const auto& [name, value] : root["texts"].items()) {
        const auto key = LanguageEnumFromName(name);
        if (!key) {
            engine::Log::Warn("多语言文件 {}: \"{}\" is no text key; skipped", path, name);
            continue;
        }
        if (!value.is_string()) {
            engine::Log::Error("多语言文件 {}: the text of {} is not a text; skipped", path, name);
            continue;
        }
        type.allValue.push_back({name, *key, value.get<std::string>()});
    }
    return type;
}

const LanguageType& LanguageManager::Loaded(LanguageTypeEnum language) {
    if (auto it = languageData_.find(language); it != languageData_.end()) return it->second;
    auto type = ReadLanguage(language);
    // The test for English ends the recursion: a failed English load falls through to an empty
    // text list instead of calling itself again.
    if (!type && language != LanguageTypeEnum::English) {
        // A language not yet translated shows the English texts rather than none; it keeps its
        // own name, which still picks the payout pictures.
        engine::Log::Error("多语言 {}: using the English texts", LanguageTypeDisplayName(language));
        const LanguageType& english = Loaded(LanguageTypeEnum::English);
        type = LanguageType{std::string(LanguageTypeDisplayName(language)), language, english.allValue};
    }
    if (!type) type = LanguageType{std::string(LanguageTypeDisplayName(language)), language, {}};
    // A fallback result is kept as well, so a missing file is tried and logged once, not at every
    // request.
    return languageData_.emplace(language, std::move(*type)).first->second;
}

void LanguageManager::Init(LanguageTypeEnum languageType) {
    const bool known = LanguageTypeFromIndex(static_cast<int>(languageType)).has_value();
    ENGINE_CHECK_MSG(known, fmt::format("LanguageManager::Init: {} is no language; English is used.", static_cast<int>(languageType)));
    if (!known) languageType = LanguageTypeEnum::English;
    mCountryCode = LocalDataUtil::GetString(kCountryCodeKey, "");
    curLanguage_ = Loaded(languageType);
    // Labels lay out in the chosen language: it picks the face of Japanese kanji and of
    // Traditional Chinese, which the characters alone do not tell apart.
    engine::TextSystem::SetDefaultLanguage(std::string(LanguageTypeTag(languageType)));
    dataDic_.clear();
    mDataList.clear();
    for (const auto& v : curLanguage_.allValue) {
        // If a key comes twice, the dictionary holds the last text while mDataList keeps both.
        dataDic_[v.languageEnumName] = v.value;  // a later entry of the same key replaces an earlier one
        mDataList.push_back(v.value);
    }
    // A copy: a listener may unsubscribe while it runs.
    const auto listeners = onLanguageChange_;
    // The tables are complete by now, so a label that fetches its text from its listener gets the
    // new language.
    for (const auto& [id, listener] : listeners) listener();
}

std::string LanguageManager::GetString(const std::string& key) const {
    // Before Init, or when no texts could be loaded, lookups give an empty text without logging.
    if (dataDic_.empty()) return "";
    if (auto it = dataDic_.find(key); it != dataDic_.end()) return it->second;
    engine::Log::Error("没有此枚举信息 {}", key);
    // An unknown key comes back as its own name with a suffix, so the gap shows on screen.
    return key + kMissingSuffix;
}

std::string LanguageManager::GetString(LanguageEnum key) const { return GetString(std::string(LanguageEnumName(key))); }

std::string LanguageManager::GetString(const std::string& key, const std::vector<std::string>& params) const {
    std::string text = GetString(key);
    // Without parameters the text skips the formatter, so braces in it stay as they are.
    if (params.empty()) return text;
    return CompositeFormat::Format(text, params);
}

std::string LanguageManager::GetString(LanguageEnum key, const std::vector<std::string>& params) const {
    return GetString(std::string(LanguageEnumName(key)), params);
}

std::string LanguageManager::CountryCode() const {
    // A stored code wins over the device's; storing an empty one brings the device's back.
    if (!mCountryCode.empty()) return mCountryCode;
    return engine::Device::CountryCode();
}

void LanguageManager::SetCountryCode(const std::string& code) {
    mCountryCode = code;
    LocalDataUtil::SetString(kCountryCodeKey, code);
}

// The country decides first: a record with the card ids 4 and 1 gives 4 in whatever language. Only
// without a record or card ids does the language name choose. A language showing the English texts
// for want of its own file still counts under its own name here.
int LanguageManager::GetDifferentCountryPayId() const {
    if (const auto* country = TableStore::GetRecord<Country_Record>(CountryCode()); country && !country->CardId().empty())
        return country->CardId().front();
    const std::string& name = curLanguage_.languageTypeName;
    if (name == "Japanese") return 2;
    if (name == "Korean") return 3;
    if (name == "Hindi") return 4;
    if (name == "Russian") return 5;
    if (name == "Indonesian") return 6;
    return 1;  // English and every other language
}

int LanguageManager::AddOnLanguageChange(std::function<void()> listener) {
    // Ids count up and are not reused, so removing an old id can't hit a newer listener.
    const int id = nextListenerId_++;
    onLanguageChange_.emplace(id, std::move(listener));
    return id;
}

void LanguageManager::RemoveOnLanguageChange(int id) { onLanguageChange_.erase(id); }
