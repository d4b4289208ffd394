#pragma once
// The player-facing texts of the chosen language, by key, and the player's country code.
//
// The texts of a language are assets/language/<Language>.json:
//   {"languageTypeName": "English", "languageTypeEnum": 0, "texts": {"CLAIM": "CLAIM", ...}}
// with one entry per LanguageEnum key, in key order. A language whose file is missing falls back
// to the English texts (logged); with no English file either, every text is empty.
#include "game/config/LanguageEnum.h"
#include "game/config/LanguageTypeEnum.h"
#include "game/core/Singleton.h"
#include "game/core/StorageKeys.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct LanguageValue {
    std::string languageEnumName;
    LanguageEnum languageEnum = LanguageEnum::LanguageEnumCount;
    std::string value;  // may be a composite format: "{0}"
};

struct LanguageType {
    std::string languageTypeName;  // the language's English name: "English", "Japanese"
    LanguageTypeEnum languageTypeEnum = LanguageTypeEnum::English;
    std::vector<LanguageValue> allValue;
};

class LanguageManager : public Singleton<LanguageManager> {
public:
    static constexpr const char* kCountryCodeKey = StorageKeys::country_code;
    static constexpr const char* kFolder = "language/";
    // Appended to the name of a key the language has no text for.
    static constexpr const char* kMissingSuffix = "不存在";

    LanguageManager() = default;
    // Drops the instance (tests); the next Instance() starts with nothing loaded.
    static void Reset() { ResetForTests(); }

    // Loads and selects the language, reads the stored country code, raises OnLanguageChange.
    void Init(LanguageTypeEnum languageType);

    // The text of a key; "" before a language is loaded; the key followed by "不存在" (and an
    // error line) when the language has no text for it.
    std::string GetString(const std::string& key) const;
    std::string GetString(LanguageEnum key) const;
    // The same text used as a composite format filled with `params` (unchanged when empty).
    std::string GetString(const std::string& key, const std::vector<std::string>& params) const;
    std::string GetString(LanguageEnum key, const std::vector<std::string>& params) const;

    // The stored country code, else the device locale's country (which is not stored).
    std::string CountryCode() const;
    // Stores the code under "country_code".
    void SetCountryCode(const std::string& code);

    const LanguageType& CurLanguage() const { return curLanguage_; }
    // The texts of the current language in asset order.
    const std::vector<std::string>& DataList() const { return mDataList; }

    // The payout picture variant of the player's country: the first CardId of its Country row,
    // else one per language (English 1, Japanese 2, Korean 3, Hindi 4, Russian 5,
    // Indonesian 6, any other 1).
    int GetDifferentCountryPayId() const;

    // Called after each Init. Returns an id for RemoveOnLanguageChange.
    int AddOnLanguageChange(std::function<void()> listener);
    void RemoveOnLanguageChange(int id);

private:
    // The language's texts from its file; none (logged) when the file is missing or unreadable.
    static std::optional<LanguageType> ReadLanguage(LanguageTypeEnum language);
    const LanguageType& Loaded(LanguageTypeEnum language);

    std::map<LanguageTypeEnum, LanguageType> languageData_;  // the languages read so far
    LanguageType curLanguage_;
    std::unordered_map<std::string, std::string> dataDic_;
    std::vector<std::string> mDataList;
    std::string mCountryCode;
    std::map<int, std::function<void()>> onLanguageChange_;
    // Ids are unique over the process, so a stale id of a dropped instance never removes another's.
    static inline int nextListenerId_ = 1;
};
