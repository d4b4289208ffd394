// Choosing a language, looking texts up, the country code and the text components.
#include "tables_world.h"

#include "game/config/LanguageComponent.h"
#include "game/config/LanguageLabel.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/text/TextSystem.h"

#include <map>

using engine::LogCapture;

namespace {

// "OK" appears twice to show which entry wins, "NotAKey" provokes the unknown-key message, and the
// real key GO is left out for the lookup of an absent text.
const char* kTexts = R"({"languageTypeName": "English", "languageTypeEnum": 0, "texts": {
    "CLAIM": "Take it", "Main_NextCard": "Next in {0}s", "OK": "first", "OK": "second", "NotAKey": "x"}})";

}  // namespace

using LanguageManagerTest = TablesWorld;

TEST_F(LanguageManagerTest, TextsByKeyAndMissingKeys) {
    auto& manager = LanguageManager::Instance();
    // With nothing loaded the answer is empty. The key name with a suffix, checked further down,
    // appears once texts are there but lack the key.
    EXPECT_EQ(manager.GetString(LanguageEnum::CLAIM), "") << "nothing loaded yet";

    // The file must be in place before Init reads it.
    WriteAsset("language/English.json", kTexts);
    LogCapture logs;
    manager.Init(LanguageTypeEnum::English);
    EXPECT_TRUE(logs.Contains("\"NotAKey\" is no text key"));
    EXPECT_EQ(manager.GetString(LanguageEnum::CLAIM), "Take it");
    EXPECT_EQ(manager.GetString("CLAIM"), "Take it");
    EXPECT_EQ(manager.GetString(LanguageEnum::Main_NextCard, {"3"}), "Next in 3s");
    // An empty parameter list skips the filling, so "{0}" stays visible and does not count as a
    // broken format.
    EXPECT_EQ(manager.GetString(LanguageEnum::Main_NextCard, {}), "Next in {0}s") << "no parameters: as it is";

    // GO is a valid enum value without an entry in kTexts. The answer names the key, so the gap
    // shows on screen as well as in the log.
    EXPECT_EQ(manager.GetString(LanguageEnum::GO), "GO不存在");
    EXPECT_TRUE(logs.Contains("没有此枚举信息 GO"));
    // A name that is no key at all gets the same kind of answer as a key without a text.
    EXPECT_EQ(manager.GetString("Whatever"), "Whatever不存在");
}

TEST_F(LanguageManagerTest, MissingLanguageUsesEnglishTextsUnderItsOwnName) {
    WriteAsset("language/English.json", kTexts);
    // The file exists but does not parse, which must lead to the English texts just as an absent
    // file would.
    WriteAsset("language/Japanese.json", "{ damaged");
    LogCapture logs;
    auto& manager = LanguageManager::Instance();
    manager.Init(LanguageTypeEnum::Japanese);
    EXPECT_TRUE(logs.Contains("多语言文件错误 language/Japanese.json"));
    EXPECT_EQ(manager.GetString(LanguageEnum::CLAIM), "Take it");
    // The fallback borrows the texts alone: the manager still reports Japanese, so the picture
    // choice below gives 2 and not the 1 of English.
    EXPECT_EQ(manager.CurLanguage().languageTypeName, "Japanese");
    EXPECT_EQ(manager.GetDifferentCountryPayId(), 2) << "no Country table: the language picks the pictures";
}

TEST_F(LanguageManagerTest, NoTextsAtAllGiveEmptyTexts) {
    // Valid JSON of the wrong kind. Even the English fallback has no texts then, so the answer is
    // empty and not the key with its suffix.
    WriteAsset("language/English.json", "[]");
    LanguageManager::Instance().Init(LanguageTypeEnum::English);
    EXPECT_EQ(LanguageManager::Instance().GetString(LanguageEnum::CLAIM), "");
}

TEST_F(LanguageManagerTest, ALaterEntryOfAKeyWins) {
    WriteAsset("language/English.json", kTexts);
    LanguageManager::Instance().Init(LanguageTypeEnum::English);
    EXPECT_EQ(LanguageManager::Instance().GetString(LanguageEnum::OK), "second");
}

TEST_F(LanguageManagerTest, ListenersHearEachLoadUntilTheyLeave) {
    auto& manager = LanguageManager::Instance();
    int heard = 0;
    // The id is the sole handle for leaving again. The callback refers to a local counter, so it
    // must not be called after this test has ended.
    const int id = manager.AddOnLanguageChange([&] { ++heard; });
    manager.Init(LanguageTypeEnum::English);
    EXPECT_EQ(heard, 1);
    manager.RemoveOnLanguageChange(id);
    manager.Init(LanguageTypeEnum::English);
    // The second load leaves the counter at 1, so removal takes effect at once.
    EXPECT_EQ(heard, 1);

    // A component that outlived a dropped service must not remove a listener of the new one.
    LanguageManager::Reset();
    // The new manager must not hand out the old id again: if numbering restarted with each
    // manager, the stale removal below would silence this listener and fresh would stay 0.
    // Instance() is fetched anew because the earlier reference belongs to the dropped manager.
    int fresh = 0;
    LanguageManager::Instance().AddOnLanguageChange([&] { ++fresh; });
    LanguageManager::Instance().RemoveOnLanguageChange(id);
    LanguageManager::Instance().Init(LanguageTypeEnum::English);
    EXPECT_EQ(fresh, 1);
}

TEST_F(LanguageManagerTest, CountryCodeComesFromTheStoreElseTheDevice) {
    // The country is the region part of the locale, so "pt-BR" gives "BR".
    engine::Device::SetLocaleOverride("pt-BR");
    auto& manager = LanguageManager::Instance();
    manager.Init(LanguageTypeEnum::Portuguese);
    EXPECT_EQ(manager.CountryCode(), "BR");
    // Keeping the device's answer out of the store leaves it free to change between starts. A
    // stored code means that one was set explicitly.
    EXPECT_FALSE(engine::PrefsStore::Instance().HasKey(LanguageManager::kCountryCodeKey)) << "the device's is not stored";

    manager.SetCountryCode("US");  // what the ad SDK reports at its start
    EXPECT_EQ(manager.CountryCode(), "US");
    EXPECT_EQ(engine::PrefsStore::Instance().GetString(LanguageManager::kCountryCodeKey), "US");

    // The reset drops what the manager holds in memory while the preferences stay. The device
    // still says BR, so "US" can only have come from the store.
    LanguageManager::Reset();  // the next start
    LanguageManager::Instance().Init(LanguageTypeEnum::Portuguese);
    EXPECT_EQ(LanguageManager::Instance().CountryCode(), "US");
}

TEST_F(LanguageManagerTest, PayoutPictureVariantByCountryElseByLanguage) {
    // BR has a row and FR has none, which gives the loop below one code for each way of choosing.
    TableStore::LoadFromText<Country_Record>(
        R"([{"Code": "KR", "CardId": [3, 1], "Symbol": "₩{0}", "Multiple": 1300},
            {"Code": "BR", "CardId": [10, 48], "Symbol": "R${0}", "Multiple": 5}])", "Country");
    // The answers expected when the country has no row. Several languages share 1.
    const std::map<LanguageTypeEnum, int> byLanguage = {
        {LanguageTypeEnum::English, 1}, {LanguageTypeEnum::Japanese, 2}, {LanguageTypeEnum::Korean, 3},
        {LanguageTypeEnum::Hindi, 4},   {LanguageTypeEnum::Russian, 5},  {LanguageTypeEnum::Indonesian, 6},
        {LanguageTypeEnum::Spanish, 1}, {LanguageTypeEnum::Pilipinas, 1}, {LanguageTypeEnum::German, 1},
    };
    auto& manager = LanguageManager::Instance();
    for (const auto& [language, id] : byLanguage) {
        manager.Init(language);
        // Set explicitly after each Init, so neither the device's country nor the BR left by the
        // previous round decides.
        manager.SetCountryCode("FR");  // no row
        EXPECT_EQ(manager.GetDifferentCountryPayId(), id) << LanguageTypeEnumName(language);
        manager.SetCountryCode("BR");
        // 10 is none of the language numbers above, so it proves that the country's row was used,
        // and 10 comes before 48 in its list.
        EXPECT_EQ(manager.GetDifferentCountryPayId(), 10) << "the country's first card wins";
    }
}

TEST_F(LanguageManagerTest, LabelsLayOutInTheChosenLanguage) {
    const std::pair<LanguageTypeEnum, const char*> tags[] = {
        {LanguageTypeEnum::English, "en"},    {LanguageTypeEnum::Japanese, "ja"},
        {LanguageTypeEnum::Korean, "ko"},     {LanguageTypeEnum::Hindi, "hi"},
        {LanguageTypeEnum::Russian, "ru"},    {LanguageTypeEnum::Portuguese, "pt"},
        {LanguageTypeEnum::German, "de"},     {LanguageTypeEnum::French, "fr"},
        {LanguageTypeEnum::ChineseTraditional, "zh-Hant"}, {LanguageTypeEnum::Indonesian, "id"},
        {LanguageTypeEnum::Spanish, "es"},    {LanguageTypeEnum::Pilipinas, "fil"},
    };
    for (const auto& [language, tag] : tags) {
        LanguageManager::Instance().Init(language);
        // Init sets the default of the text system as a side effect, so labels need no language of
        // their own.
        EXPECT_EQ(engine::TextSystem::DefaultLanguage(), tag) << LanguageTypeEnumName(language);
    }
    // The default belongs to TextSystem and not to the manager, so it would carry over into later
    // tests.
    engine::TextSystem::SetDefaultLanguage("en");
}

// A language picker and the start-up font check show each language by its own name: every one
// has a name, and the fonts its tag picks draw it.
TEST_F(LanguageManagerTest, EachLanguageNamesItselfInLettersItsFontsDraw) {
    // Each name is paired with its language tag because the tag decides which fonts are tried.
    std::vector<engine::TextSample> names;
    for (int i = 0; i < kLanguageTypeCount; ++i) {
        const auto language = static_cast<LanguageTypeEnum>(i);
        EXPECT_FALSE(LanguageTypeOwnName(language).empty()) << LanguageTypeEnumName(language);
        names.push_back({std::string(LanguageTypeTag(language)), std::string(LanguageTypeOwnName(language))});
    }
    // 0 means that nothing is left undrawn. The samples go in as one batch, so a failure does not
    // say which language caused it.
    EXPECT_EQ(engine::TextSystem::Instance().CheckCoverage(names), 0);
    // The count is an enum value but no language, and it must give an empty name instead of
    // reading past the last one.
    EXPECT_EQ(LanguageTypeOwnName(LanguageTypeEnum::LanguageTypeEnumCount), "");
}

// ---- The text components, with a stand-in text widget ----

class LanguageComponents : public TablesWorld {
protected:
    // The base prepares the world first. The texts are then written and loaded before a component
    // can ask for them.
    void SetUp() override {
        TablesWorld::SetUp();
        WriteAsset("language/English.json", kTexts);
        LanguageManager::Instance().Init(LanguageTypeEnum::English);
        // The first function decides whether an object carries a text, here by its tag, and the
        // second receives the finished string. Both keep a pointer to this fixture.
        LanguageText::Install([this](const engine::GameObject& o) { return o.tag() == "Text"; },
                              [this](engine::GameObject& o, const std::string& t) { shown[o.name()] = t; });
        root = engine::GameObject::Create("Panel");
    }
    // The objects go before the base is torn down, so components are destroyed while the world
    // they used still stands.
    void TearDown() override {
        engine::GameObject::DestroyImmediate(root);
        TablesWorld::TearDown();
    }
    // The tag is what makes the installed check accept the object. Names must differ within a test
    // because shown is keyed by them.
    engine::GameObject* TextAt(const std::string& name, engine::GameObject* parent) {
        auto* o = engine::GameObject::Create(name, parent);
        o->SetTag("Text");
        return o;
    }

    // The last string written to each object, by object name. An absent entry means that nothing
    // was written.
    std::map<std::string, std::string> shown;
    engine::GameObject* root = nullptr;
};

TEST_F(LanguageComponents, ComponentBindsChildTextsAndFillsThem) {
    auto* main = engine::GameObject::Create("Main", root);
    TextAt("Title", main);
    TextAt("Timer", main);
    engine::GameObject::Create("Image", main);  // no text widget

    auto* component = root->AddComponent<LanguageComponent>();
    LogCapture logs;
    // Paths start below the component's own object. The first two bind, the third finds no object
    // and the fourth finds one that is no text, and the two failures have separate messages.
    component->AddTextAndLanguageEnum("Main/Title", LanguageEnum::CLAIM);
    component->AddTextAndLanguageEnum("Main/Timer", LanguageEnum::Main_NextCard, {"2"});
    component->AddTextAndLanguageEnum("Main/Nothing", LanguageEnum::OK);
    component->AddTextAndLanguageEnum("Main/Image", LanguageEnum::OK);
    EXPECT_TRUE(logs.Contains("没找到多语言Text:Main/Nothing"));
    EXPECT_TRUE(logs.Contains("不是Text:Main/Image"));
    // Failed bindings leave no entry behind, so filling the texts later meets just the two good
    // ones.
    EXPECT_EQ(component->languageInfo().size(), 2u);

    EXPECT_TRUE(shown.empty()) << "texts are written when the component starts";
    // Called directly, because the test does not wait for the component to start by itself.
    component->SetLanguage();
    EXPECT_EQ(shown["Title"], "Take it");
    EXPECT_EQ(shown["Timer"], "Next in 2s");
    // count() is used because [] would create the entry it is asked about.
    EXPECT_EQ(shown.count("Image"), 0u);

    // Components enter a shared list as they come alive, through which live ones can be reached.
    const auto& live = LanguageComponent::allText();
    EXPECT_NE(std::find(live.begin(), live.end(), component), live.end());
}

TEST_F(LanguageComponents, LabelShowsItsKeyAndFollowsLanguageLoads) {
    auto* text = TextAt("Label", root);
    text->SetActive(false);  // Awake waits for the object to be active
    auto* label = text->AddComponent<LanguageLabel>();
    // Key and parameters are loaded while the object is still inactive, so they are in place when
    // activation runs Awake and the label fills itself.
    label->Load(nlohmann::json{{"mValue", "Main_NextCard"}, {"mParams", {"9"}}});
    text->SetActive(true);
    EXPECT_EQ(shown["Label"], "Next in 9s");
    EXPECT_EQ(label->mCurKey(), "Main_NextCard");

    WriteAsset("language/German.json",
               R"({"languageTypeName": "German", "languageTypeEnum": 6, "texts": {"Main_NextCard": "Gleich: {0}"}})");
    // The label has to react to the load itself, and it must have kept its parameter: "Gleich:
    // {0}" becomes "Gleich: 9".
    LanguageManager::Instance().Init(LanguageTypeEnum::German);
    EXPECT_EQ(shown["Label"], "Gleich: 9");

    // A second listener shows that the last load did notify, so the unchanged label below is due
    // to its destruction and not to a silent load.
    int changes = 0;
    LanguageManager::Instance().AddOnLanguageChange([&] { ++changes; });
    engine::GameObject::DestroyImmediate(text);
    LanguageManager::Instance().Init(LanguageTypeEnum::English);
    EXPECT_EQ(changes, 1);
    // Had it still listened, the English load would have written "Next in 9s".
    EXPECT_EQ(shown["Label"], "Gleich: 9") << "a destroyed label no longer listens";
}
