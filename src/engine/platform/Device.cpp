/*
 * Works out the player's locale and hands web and mail addresses to the desktop. Locale text from
 * the override or the environment passes through NormalizeLocale, and the language and country
 * queries then split that normalized code instead of parsing raw text again. The override and the
 * test opener live in one process-wide state, which is read and written without a lock. OpenUrl
 * checks the scheme first, then either calls the test opener or starts a program that a detached
 * thread waits for.
 */
#include "engine/platform/Device.h"

#include "engine/core/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace engine {
namespace {

struct DeviceState {
    std::string localeOverride;  // normalized, empty when none
    std::function<void(const std::string&)> urlOpener;
};

// Built on first use, so a call made during static initialization still finds it constructed.
DeviceState& State() {
    static DeviceState state;
    return state;
}

// The ctype functions need values in the unsigned char range, hence the loop type. Empty text
// passes, so callers check the length themselves.
bool AllOf(std::string_view s, int (*pred)(int)) {
    for (unsigned char c : s)
        if (!pred(c)) return false;
    return true;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The parts are views into the caller's text and must not outlive it.
std::vector<std::string_view> Subtags(std::string_view s) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    // Runs one step past the end so that the last part is pushed too. Empty text gives one empty
    // part, so parts[0] exists for every input.
    for (size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == '_' || s[i] == '-') {
            parts.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

bool IsScript(std::string_view tag) { return tag.size() == 4 && AllOf(tag, isalpha); }
// Two letters or three digits: both "BR" and the "419" of "es-419" count.
bool IsRegion(std::string_view tag) {
    return (tag.size() == 2 && AllOf(tag, isalpha)) || (tag.size() == 3 && AllOf(tag, isdigit));
}

// The subtags of a normalized code after the language: script (if any), then region (if any).
void SplitCode(const std::string& code, std::string& language, std::string& script, std::string& region) {
    // script and region are written only when found, so callers pass them in empty.
    auto parts = Subtags(code);
    language = parts.empty() ? "" : std::string(parts[0]);
    for (size_t i = 1; i < parts.size(); ++i) {
        if (IsScript(parts[i])) script = parts[i];
        else if (IsRegion(parts[i])) region = parts[i];
    }
}

bool HasScheme(const std::string& url, std::string_view scheme) {
    return url.size() >= scheme.size() && Lower(std::string_view(url).substr(0, scheme.size())) == scheme;
}

}  // namespace

std::string Device::NormalizeLocale(const std::string& raw) {
    // "pt_BR.UTF-8@euro": the code set and modifier say nothing about the language.
    std::string_view s(raw);
    s = s.substr(0, s.find_first_of(".@"));
    // Tested after the cut, so "C.UTF-8" also reads as "en-US".
    if (s.empty() || s == "C" || s == "POSIX") return "en-US";

    auto parts = Subtags(s);
    // An empty result means the text is no locale; callers test for it.
    if (parts[0].size() < 2 || parts[0].size() > 3 || !AllOf(parts[0], isalpha)) return "";
    std::string code = Lower(parts[0]);
    bool haveScript = false, haveRegion = false;
    for (size_t i = 1; i < parts.size(); ++i) {
        auto tag = parts[i];
        // A script counts only before the region: "zh_hant_hk" becomes "zh-Hant-HK", while
        // "zh-HK-Hant" stops at "zh-HK".
        if (!haveScript && !haveRegion && IsScript(tag)) {
            code += '-';
            code += Upper(tag.substr(0, 1));
            code += Lower(tag.substr(1));
            haveScript = true;
        } else if (!haveRegion && IsRegion(tag)) {
            code += '-';
            code += Upper(tag);
            haveRegion = true;
        } else {
            break;  // variants and private tags do not change the language or the country
        }
    }
    return code;
}

std::string Device::LanguageNameOf(const std::string& localeCode) {
    std::string language, script, region;
    SplitCode(localeCode, language, script, region);
    if (language == "zh") {
        // A written script outranks the region: "zh-Hans-HK" is simplified although Hong Kong
        // alone would give traditional. Plain "zh" falls through to simplified.
        if (script == "Hant") return "ChineseTraditional";
        if (script == "Hans") return "ChineseSimplified";
        // Taiwan, Hong Kong and Macau write traditional characters.
        return region == "TW" || region == "HK" || region == "MO" ? "ChineseTraditional" : "ChineseSimplified";
    }
    static const std::pair<const char*, const char*> kNames[] = {
        {"en", "English"},  {"fr", "French"},     {"de", "German"},  {"id", "Indonesian"},
        {"ja", "Japanese"}, {"ko", "Korean"},     {"pt", "Portuguese"}, {"ru", "Russian"},
        {"es", "Spanish"},  {"hi", "Hindi"},      {"fil", "Filipino"},
    };
    for (auto& [code, name] : kNames)
        if (language == code) return name;
    return "Unknown";
}

std::string Device::CountryOf(const std::string& localeCode) {
    std::string language, script, region;
    SplitCode(localeCode, language, script, region);
    return region.empty() ? "US" : region;
}

std::string Device::LocaleCode() {
    if (!State().localeOverride.empty()) return State().localeOverride;
    // The first variable that is set decides, even when it cannot be read as a locale: the result
    // is then "en-US" and the later ones are not tried.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        auto code = NormalizeLocale(value);
        return code.empty() ? "en-US" : code;
    }
    return "en-US";
}

std::string Device::LanguageCode() {
    auto code = LocaleCode();
    // Without a hyphen find returns npos, and substr keeps the whole code.
    return code.substr(0, code.find('-'));
}

std::string Device::LanguageName() { return LanguageNameOf(LocaleCode()); }

std::string Device::CountryCode() { return CountryOf(LocaleCode()); }

void Device::SetLocaleOverride(const std::string& locale) {
    if (locale.empty()) {
        State().localeOverride.clear();
        return;
    }
    auto code = NormalizeLocale(locale);
    // LocaleCode in the message still gives the locale in force, because the override has not been
    // touched yet.
    if (code.empty()) {
        Log::Error("Device: \"{}\" is not a locale (expected a form like pt-BR); keeping {}", locale, LocaleCode());
        return;
    }
    State().localeOverride = code;
}

bool Device::OpenUrl(const std::string& url) {
    if (!HasScheme(url, "mailto:") && !HasScheme(url, "http:") && !HasScheme(url, "https:")) {
        Log::Error("Device: OpenUrl only opens mailto:, http: and https: addresses, not \"{}\"", url);
        return false;
    }
    // Comes after the scheme check, so a test opener sees only addresses that would really be
    // opened.
    if (State().urlOpener) {
        State().urlOpener(url);
        return true;
    }
    // An argument vector, never a shell: the address reaches xdg-open as one argument, whatever it holds.
    std::string program = "xdg-open";
    std::vector<char*> argv = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // Looks the program up in PATH and returns the error number itself instead of setting errno.
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        Log::Error("Device: cannot start xdg-open to open an address: {}", std::strerror(rc));
        return false;
    }
    // Reaped in the background so no zombie is left; its result is the desktop's business.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait before the child ends; only then is it repeated.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    // True means that the program started, not that it managed to open the address.
    return true;
}

void Device::SetUrlOpenerForTests(std::function<void(const std::string&)> opener) {
    State().urlOpener = std::move(opener);
}

}  // namespace engine
