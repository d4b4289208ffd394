/*
 * Checks locale handling and the opening of links in Device. Locale tests feed names in through
 * the environment or the app's override and compare the normalized code, language and country.
 * Link tests first swap the opener for a recorder to see which addresses pass, then run the real
 * opener against a script placed on PATH. Override and opener are static state in Device, so the
 * fixture resets both around each test.
 */
#include "engine/platform/Device.h"

#include "engine/core/Log.h"
#include "PlatformTestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

using engine::Device;
using engine::LogCapture;
using platform_test::ReadFile;
using platform_test::ScopedEnv;
using platform_test::WriteFile;

namespace {

// Every test starts from the environment's locale and the real opener.
class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Device::SetLocaleOverride("");
        Device::SetUrlOpenerForTests(nullptr);
    }
    // The call is virtual: for a derived fixture its own SetUp runs again here, while its members
    // still exist.
    void TearDown() override { SetUp(); }
};

TEST_F(DeviceTest, NormalizesLocaleNamesOfEitherForm) {
    // Charset and modifier are dropped and the parts joined with a hyphen, so
    // de_DE.ISO-8859-1@euro becomes de-DE. Case is settled per part, as in zh-Hant-HK. An empty
    // name, C and POSIX mean en-US, while an empty result marks text that is no locale at all.
    const std::pair<const char*, const char*> cases[] = {
        {"pt_BR.UTF-8", "pt-BR"},
        {"en_US.utf8", "en-US"},
        {"de_DE.ISO-8859-1@euro", "de-DE"},
        {"sr_RS@latin", "sr-RS"},
        {"fil_PH.UTF-8", "fil-PH"},
        {"fil", "fil"},
        {"hi_IN", "hi-IN"},
        {"zh_TW.UTF-8", "zh-TW"},
        {"zh-hant-hk", "zh-Hant-HK"},
        {"PT_br", "pt-BR"},
        {"pt-BR", "pt-BR"},
        {"es-419", "es-419"},
        {"en-US-x-private", "en-US"},
        {"C", "en-US"},
        {"POSIX", "en-US"},
        {"C.UTF-8", "en-US"},
        {"", "en-US"},
        {"e", ""},
        {"english_US", ""},
        {"12_US", ""},
        {"p\xC3\xA9_BR", ""},
    };
    for (auto& [raw, expected] : cases) EXPECT_EQ(Device::NormalizeLocale(raw), expected) << "locale \"" << raw << "\"";
}

TEST_F(DeviceTest, NamesTheLanguageAndCountryOfALocale) {
    struct Case {
        const char* locale;
        const char* language;
        const char* country;
    };
    // The country falls back to US when the locale names none, as for "fil". For Chinese a script
    // outranks the country: zh-Hans-TW is Simplified although TW alone gives Traditional. An
    // unlisted language is "Unknown" but keeps its country, as nl_NL does.
    const Case cases[] = {
        {"en_US.UTF-8", "English", "US"},     {"en_GB", "English", "GB"},
        {"fr_FR", "French", "FR"},            {"de_AT", "German", "AT"},
        {"id_ID", "Indonesian", "ID"},        {"ja_JP", "Japanese", "JP"},
        {"ko_KR", "Korean", "KR"},            {"pt_BR.UTF-8", "Portuguese", "BR"},
        {"pt_PT", "Portuguese", "PT"},        {"ru_RU", "Russian", "RU"},
        {"es_MX", "Spanish", "MX"},           {"hi_IN", "Hindi", "IN"},
        {"fil_PH", "Filipino", "PH"},         {"fil", "Filipino", "US"},
        {"zh_TW", "ChineseTraditional", "TW"}, {"zh_HK", "ChineseTraditional", "HK"},
        {"zh_MO", "ChineseTraditional", "MO"}, {"zh-Hant", "ChineseTraditional", "US"},
        {"zh_CN", "ChineseSimplified", "CN"},  {"zh_SG", "ChineseSimplified", "SG"},
        {"zh", "ChineseSimplified", "US"},     {"zh-Hans-TW", "ChineseSimplified", "TW"},
        {"nl_NL", "Unknown", "NL"},           {"C", "English", "US"},
    };
    // Both outrank LANG, so a value from the machine running the tests would hide every row below.
    ScopedEnv lcAll("LC_ALL", std::nullopt), lcMessages("LC_MESSAGES", std::nullopt);
    for (auto& c : cases) {
        ScopedEnv lang("LANG", c.locale);
        EXPECT_EQ(Device::LanguageName(), c.language) << "LANG=" << c.locale;
        EXPECT_EQ(Device::CountryCode(), c.country) << "LANG=" << c.locale;
    }
}

TEST_F(DeviceTest, TakesTheFirstOfLcAllLcMessagesAndLangThatIsSet) {
    struct Case {
        std::optional<std::string> lcAll, lcMessages, lang;
        const char* expected;
    };
    // "C" counts as set, so it stops the search and gives en-US even with fr_FR next in line. A
    // value that is no locale also ends at en-US.
    const Case cases[] = {
        {std::nullopt, std::nullopt, "pt_BR.UTF-8", "pt-BR"},
        {std::nullopt, "fr_FR.UTF-8", "pt_BR.UTF-8", "fr-FR"},
        {"ja_JP.UTF-8", "fr_FR.UTF-8", "pt_BR.UTF-8", "ja-JP"},
        {"", "", "hi_IN", "hi-IN"},  // empty counts as not set
        {"C", "fr_FR", "de_DE", "en-US"},
        {std::nullopt, std::nullopt, std::nullopt, "en-US"},
        {std::nullopt, std::nullopt, "no locale!", "en-US"},
    };
    for (auto& c : cases) {
        ScopedEnv a("LC_ALL", c.lcAll), m("LC_MESSAGES", c.lcMessages), l("LANG", c.lang);
        EXPECT_EQ(Device::LocaleCode(), c.expected)
            << "LC_ALL=" << c.lcAll.value_or("<unset>") << " LC_MESSAGES=" << c.lcMessages.value_or("<unset>")
            << " LANG=" << c.lang.value_or("<unset>");
    }
}

TEST_F(DeviceTest, TheAppsOverrideWinsUntilCleared) {
    ScopedEnv a("LC_ALL", "de_DE.UTF-8");
    Device::SetLocaleOverride("pt-BR");
    EXPECT_EQ(Device::LocaleCode(), "pt-BR");
    EXPECT_EQ(Device::LanguageCode(), "pt");
    EXPECT_EQ(Device::LanguageName(), "Portuguese");
    EXPECT_EQ(Device::CountryCode(), "BR");

    LogCapture logs;
    // A refused override leaves the earlier one in force instead of clearing it.
    Device::SetLocaleOverride("not a locale");
    EXPECT_TRUE(logs.Contains("is not a locale"));
    EXPECT_EQ(Device::LocaleCode(), "pt-BR");

    Device::SetLocaleOverride("");
    EXPECT_EQ(Device::LocaleCode(), "de-DE");
}

TEST_F(DeviceTest, OpensOnlyMailAndWebAddresses) {
    std::vector<std::string> opened;
    // Records the addresses instead of starting a program; comparing the list with the accepted
    // ones also shows that they arrive unchanged and in order, capitals included.
    Device::SetUrlOpenerForTests([&](const std::string& url) { opened.push_back(url); });
    const std::vector<std::string> accepted = {"https://example.com/a?b=c", "http://example.com",
                                               "mailto:help@example.com?subject=Hi&body=x", "HTTPS://EXAMPLE.COM"};
    const char* refused[] = {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.com", "", "httpx://a",
                             "--help", "/usr/bin/xterm"};
    LogCapture logs;
    for (auto& url : accepted) EXPECT_TRUE(Device::OpenUrl(url)) << url;
    for (const char* url : refused) EXPECT_FALSE(Device::OpenUrl(url)) << url;
    EXPECT_EQ(opened, accepted);
    EXPECT_EQ(logs.Count("OpenUrl only opens"), static_cast<int>(std::size(refused)));
}

// A stand-in xdg-open on PATH that writes its argument count and first argument to a file.
class DeviceOpenerTest : public DeviceTest {
protected:
    // The base SetUp removes any test opener, so OpenUrl really looks for xdg-open on PATH.
    void SetUp() override {
        DeviceTest::SetUp();
        auto script = bin / "xdg-open";
        std::filesystem::create_directories(bin.path());
        // The script writes under a .part name and renames it, so the file the test waits for is
        // complete as soon as it exists.
        WriteFile(script, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$OPENED.part\" && mv \"$OPENED.part\" \"$OPENED\"\n");
        chmod(script.c_str(), 0755);
    }
    TempDir bin;
    ScopedEnv opened{"OPENED", (bin / "opened").string()};
};

TEST_F(DeviceOpenerTest, HandsTheAddressToXdgOpenAsOneArgumentWithoutAShell) {
    // The script's folder comes first to win over an installed xdg-open; the system folders stay
    // because the script needs mv.
    ScopedEnv path("PATH", bin.path().string() + ":/usr/bin:/bin");
    // A shell would split this at the space, run the commands inside it and redirect at the >. An
    // argument count of 1 and the unchanged text show that none of that happened.
    const std::string url = "https://example.com/?q=a b&c=$(touch pwned);`id`|x>y";
    ASSERT_TRUE(Device::OpenUrl(url));

    // OpenUrl may return before the script has finished, so the test polls, giving up after ten
    // seconds.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(bin / "opened") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(ReadFile(bin / "opened"), "1\n" + url + "\n");
}

TEST_F(DeviceOpenerTest, ReportsFalseWhenNoOpenerIsInstalled) {
    // With an empty folder as the whole PATH, neither the script from SetUp nor an installed
    // opener can be found.
    TempDir empty;
    ScopedEnv path("PATH", empty.path().string());
    LogCapture logs;
    EXPECT_FALSE(Device::OpenUrl("https://example.com"));
    EXPECT_TRUE(logs.Contains("cannot start xdg-open"));
}

}  // namespace
