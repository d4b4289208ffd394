// The shipped texts of the eleven languages against the English ones: every key, in key order,
// no empty text, the same placeholders and rich-text tags, and nothing left in English.
#include "tables_world.h"

#include "support/LanguageWords.h"

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <vector>

using json = nlohmann::ordered_json;

namespace {

// "{0}", "{1:00}", "{0,-6}": each placeholder as written, sorted, so a translation may move them.
std::vector<std::string> Matches(const std::string& text, const std::regex& pattern) {
    // Duplicates stay in the list, so a text that repeats "{0}" does not equal one that holds it
    // once.
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
        found.push_back(it->str());
    // Sorting turns the later vector comparison into one of contents: "{1} {0}" and "{0} {1}" both
    // give {"{0}", "{1}"}. For tags this means that a changed nesting order is not noticed, just a
    // lost, added or altered tag.
    std::sort(found.begin(), found.end());
    return found;
}

// An index, then an optional width with an optional minus, then an optional format that may hold
// no braces. "{0,-6:00}" matches as a whole, and since matches are compared as written, "{0:00}"
// and "{0}" count as different.
const std::regex kPlaceholder(R"(\{\d+(,-?\d+)?(:[^{}]*)?\})");
// An opening and a closing tag are two separate matches, so "<b>TU PARS ?" yields one where
// English yields two.
const std::regex kTag(R"(<[^<>]+>)");

// What is wrong with one language's file, measured against the English file; empty when sound.
std::vector<std::string> LanguageFileFaults(const json& english, const json& file, LanguageTypeEnum language) {
    std::vector<std::string> faults;
    // Nothing below can run without this object, so the list ends here with a single fault.
    // contains() has to come before the [] because reading an absent key of a const json is
    // undefined.
    if (!file.is_object() || !file.contains("texts") || !file["texts"].is_object()) return {"no \"texts\" object"};
    // An absent name reads as an empty string and is reported like a wrong one.
    if (file.value("languageTypeName", "") != LanguageTypeDisplayName(language))
        faults.push_back("languageTypeName is not \"" + std::string(LanguageTypeDisplayName(language)) + "\"");
    if (!file.contains("languageTypeEnum") || file["languageTypeEnum"] != static_cast<int>(language))
        faults.push_back("languageTypeEnum is not " + std::to_string(static_cast<int>(language)));

    // The English json is read without such checks: the caller must pass one with a "texts" object
    // whose values are strings, or get<std::string>() below throws.
    const json& ours = file["texts"];
    const json& theirs = english["texts"];
    for (const auto& [key, value] : ours.items())
        if (!theirs.contains(key)) faults.push_back(key + ": no such key in English");

    // Keys found on one side only are left out, so a missing or extra key gives its own fault and
    // does not also shift the order comparison.
    std::vector<std::string> ourOrder, englishOrder;  // the keys both files have, in each one's order
    for (const auto& [key, value] : ours.items())
        if (theirs.contains(key)) ourOrder.push_back(key);
    for (const auto& [key, englishValue] : theirs.items()) {
        if (!ours.contains(key)) {
            faults.push_back(key + ": missing");
            continue;
        }
        // Recorded before the value is examined, so a key whose value is not a string still takes
        // its place. Both lists then hold the same keys and have equal length, which std::mismatch
        // below relies on.
        englishOrder.push_back(key);
        const json& value = ours[key];
        // get<std::string>() throws on a number or an object, so such a value is reported and its
        // text checks are skipped.
        if (!value.is_string()) {
            faults.push_back(key + ": not a text");
            continue;
        }
        const std::string text = value.get<std::string>();
        const std::string en = englishValue.get<std::string>();
        // Covers "" as well as " ": neither has a character other than space and newline. A tab or
        // a no-break space would count as content.
        if (text.find_first_not_of(" \n") == std::string::npos) faults.push_back(key + ": empty");
        if (Matches(text, kPlaceholder) != Matches(en, kPlaceholder))
            faults.push_back(key + ": placeholders differ from English \"" + en + "\"");
        if (Matches(text, kTag) != Matches(en, kTag)) faults.push_back(key + ": tags differ from English \"" + en + "\"");
        // French sets a space before ! ? : ; -- a no-break one, or the sign may start a line alone.
        if (language == LanguageTypeEnum::French && std::regex_search(text, std::regex(" [!?:;]")))
            faults.push_back(key + ": a plain space before a French ! ? : or ; (write U+00A0)");
        // The language is passed along because some words are shared: the cases below accept
        // "Gold" for "Gold" in German and refuse it in Spanish.
        if (language_words::LeftInEnglish(text, en, language)) faults.push_back(key + ": still in English \"" + text + "\"");
    }
    // Just the first difference is reported, since one moved key displaces its neighbours too.
    // With CLAIM before Money_Symbol the fault names CLAIM and says that English has Money_Symbol
    // there. As the lists are equally long, expected can be read whenever mine is not at the end.
    const auto [mine, expected] = std::mismatch(ourOrder.begin(), ourOrder.end(), englishOrder.begin());
    if (mine != ourOrder.end()) faults.push_back(*mine + ": out of English's key order (English has " + *expected + " here)");
    return faults;
}

// Two kinds of failure stay apart: a file that is not found gives a null json, and text that does
// not parse gives a discarded one, because the last argument turns exceptions off.
json ReadLanguageFile(LanguageTypeEnum language) {
    const auto text =
        engine::Resources::LoadText(std::string(LanguageManager::kFolder) + std::string(LanguageTypeDisplayName(language)) + ".json");
    return text ? json::parse(*text, nullptr, false) : json();
}

// Each line starts with its own line break, so the result can follow a heading directly and is
// empty when there are no faults.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& line : lines) all += "\n  " + line;
    return all;
}

}  // namespace

TEST(LanguageFileCheck, FindsEachFaultOfATranslation) {
    // "OK" and "${0}" stay the same in the sound French case, so equality with English alone must
    // not be a fault. "gem" holds the word that German shares.
    const json english = json::parse(R"({"languageTypeName": "English", "languageTypeEnum": 0, "texts": {
        "Money_Symbol": "${0}", "CLAIM": "CLAIM {0}", "Back_Title": "<b>LEAVING?</b>", "OK": "OK", "gem": "Gold"}})");
    struct Case {
        const char* name;
        LanguageTypeEnum language;
        const char* texts;
        const char* fault;  // "" when the file is sound
    };
    // Each faulty row has a single defect. The sound French row passes only while the space before
    // its question mark is a no-break one, which can look just like a plain space in an editor, so
    // retyping that text may break the row.
    const Case cases[] = {
        {"sound", LanguageTypeEnum::French,
         R"({"Money_Symbol": "${0}", "CLAIM": "{0} RÉCUPÉRER", "Back_Title": "<b>TU PARS ?</b>", "OK": "OK", "gem": "Or"})", ""},
        {"a key missing", LanguageTypeEnum::French,
         R"({"Money_Symbol": "${0}", "CLAIM": "RÉCUPÉRER {0}", "Back_Title": "<b>TU PARS ?</b>", "OK": "OK"})", "gem: missing"},
        {"an empty text", LanguageTypeEnum::French,
         R"({"Money_Symbol": "${0}", "CLAIM": "RÉCUPÉRER {0}", "Back_Title": "<b>TU PARS ?</b>", "OK": " ", "gem": "Or"})",
         "OK: empty"},
        {"a placeholder lost", LanguageTypeEnum::French,
         R"({"Money_Symbol": "${0}", "CLAIM": "RÉCUPÉRER {1}", "Back_Title": "<b>TU PARS ?</b>", "OK": "OK", "gem": "Or"})",
         "CLAIM: placeholders differ"},
        {"a tag lost", LanguageTypeEnum::French,
         R"({"Money_Symbol": "${0}", "CLAIM": "RÉCUPÉRER {0}", "Back_Title": "<b>TU PARS ?", "OK": "OK", "gem": "Or"})",
         "Back_Title: tags differ"},
        {"a text left in English", LanguageTypeEnum::French,
         R"({"Money_Symbol": "${0}", "CLAIM": "Claim {0}", "Back_Title": "<b>TU PARS ?</b>", "OK": "OK", "gem": "Or"})",
         "CLAIM: still in English"},
        {"a breaking space before French punctuation", LanguageTypeEnum::French,
         R"({"Money_Symbol": "${0}", "CLAIM": "RÉCUPÉRER {0}", "Back_Title": "<b>TU PARS ?</b>", "OK": "OK", "gem": "Or"})",
         "Back_Title: a plain space before a French"},
        {"a word German shares with English", LanguageTypeEnum::German,
         R"({"Money_Symbol": "${0}", "CLAIM": "ABHOLEN {0}", "Back_Title": "<b>SCHON GEHEN?</b>", "OK": "OK", "gem": "Gold"})", ""},
        {"that word in a language that does not share it", LanguageTypeEnum::Spanish,
         R"({"Money_Symbol": "${0}", "CLAIM": "RECLAMAR {0}", "Back_Title": "<b>¿TE VAS?</b>", "OK": "OK", "gem": "Gold"})",
         "gem: still in English"},
        {"a key English lacks", LanguageTypeEnum::French,
         R"({"Money_Symbol": "${0}", "CLAIM": "RÉCUPÉRER {0}", "Back_Title": "<b>TU PARS ?</b>", "OK": "OK", "gem": "Or", "GO": "ALLER"})",
         "GO: no such key in English"},
        {"keys out of order", LanguageTypeEnum::French,
         R"({"CLAIM": "RÉCUPÉRER {0}", "Money_Symbol": "${0}", "Back_Title": "<b>TU PARS ?</b>", "OK": "OK", "gem": "Or"})",
         "out of English's key order"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Name and number are taken from the language itself, so a fault can come from the texts
        // alone.
        const json file = {{"languageTypeName", std::string(LanguageTypeDisplayName(c.language))},
                           {"languageTypeEnum", static_cast<int>(c.language)},
                           {"texts", json::parse(c.texts)}};
        const auto faults = LanguageFileFaults(english, file, c.language);
        if (std::string(c.fault).empty()) {
            EXPECT_TRUE(faults.empty()) << Joined(faults);
        } else {
            // One defect must not set off a second complaint. The assertion also protects the
            // faults[0] below, and it ends the whole test, so later cases do not run after it
            // fails.
            ASSERT_EQ(faults.size(), 1u) << Joined(faults);
            EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
        }
    }

    // Wrong name, right number. The texts are the English ones and may add faults of their own, so
    // the checks search the joined list instead of counting.
    json misnamed = {{"languageTypeName", "Japanese"}, {"languageTypeEnum", 2}, {"texts", english["texts"]}};
    const auto faults = LanguageFileFaults(english, misnamed, LanguageTypeEnum::Korean);
    EXPECT_NE(Joined(faults).find("languageTypeName is not \"Korean\""), std::string::npos) << Joined(faults);
    EXPECT_EQ(Joined(faults).find("languageTypeEnum"), std::string::npos) << Joined(faults);
}

using LanguageFiles = TablesWorld;

TEST_F(LanguageFiles, EveryLanguageHasEveryEnglishTextTranslated) {
    const json english = ReadLanguageFile(LanguageTypeEnum::English);
    // Rules out both the null json of a file not found and the discarded one of a damaged file.
    ASSERT_TRUE(english.is_object());
    // Starts at 1 because 0 is English, the measure for the others.
    for (int i = 1; i < kLanguageTypeCount; ++i) {
        const auto language = static_cast<LanguageTypeEnum>(i);
        SCOPED_TRACE(LanguageTypeDisplayName(language));
        const json file = ReadLanguageFile(language);
        // An unreadable language ends the test here, while faults in a readable one are reported
        // and the loop goes on.
        ASSERT_FALSE(file.is_discarded() || file.is_null()) << "missing or not JSON";
        const auto faults = LanguageFileFaults(english, file, language);
        EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << Joined(faults);
    }
}

TEST_F(LanguageFiles, EveryLanguageLoadsWithoutAComplaintAndAnswersEveryKey) {
    for (int i = 0; i < kLanguageTypeCount; ++i) {
        const auto language = static_cast<LanguageTypeEnum>(i);
        SCOPED_TRACE(LanguageTypeDisplayName(language));
        // A fresh manager for each language, so no text of the previous one can answer for a key
        // that this file lacks.
        LanguageManager::Reset();
        // Has to exist before Init, whose complaints it collects.
        engine::LogCapture logs;
        LanguageManager::Instance().Init(language);
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(logs.Lines().empty()) << logs.Lines().front();
        const auto& loaded = LanguageManager::Instance().CurLanguage();
        EXPECT_EQ(loaded.languageTypeName, LanguageTypeDisplayName(language));
        EXPECT_EQ(loaded.allValue.size(), static_cast<size_t>(kLanguageEnumCount));
        for (int k = 0; k < kLanguageEnumCount; ++k) {
            const auto key = static_cast<LanguageEnum>(k);
            const std::string text = LanguageManager::Instance().GetString(key);
            // Two different failures: an empty answer is what a manager without texts gives, and
            // the suffix marks a key that the loaded texts do not hold.
            EXPECT_FALSE(text.empty() || text.ends_with(LanguageManager::kMissingSuffix)) << LanguageEnumName(key);
        }
    }
}
