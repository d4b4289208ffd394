// Every screen of the game in each of the twelve languages, booted with the locale a player's
// phone would report: the loading screen, the main screen, every panel the build has (each
// reward popup in its variants), and the tip line. Each text on them, shown or waiting in a
// hidden state of its panel, must fit its box (at its best-fit size when it has one), draw no
// missing glyph and keep line breaks where the script allows them; a shown text of a translated
// language must not be the English one.
#include "app/Harness.h"
#include "game/ads/ADManager.h"
#include "game/config/LanguageManager.h"
#include "game/MainController.h"
#include "game/cashout/CashOutTaskManager.h"
#include "game/cashout/UI_InfoConfirmData.h"
#include "game/core/GameDataManager.h"
#include "game/rewards/UIUtil.h"
#include "game/scratch/ScratchCardView.h"
#include "game/ui/UIGuideData.h"
#include "game/ui/UIManager.h"
#include "sdk/ads/SimulatedAdNetwork.h"
#include "support/LanguageWords.h"
#include "support/TempDir.h"

#include "engine/platform/Resources.h"
#include "engine/platform/WebRequest.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/text/RichText.h"
#include "engine/text/TextSystem.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"
#include "support/RunOptions.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

struct Locale {
    const char* code;  // what --lang passes
    LanguageTypeEnum language;
};
void PrintTo(const Locale& locale, std::ostream* out) { *out << locale.code; }

const Locale kLocales[] = {
    {"en-US", LanguageTypeEnum::English},    {"ja-JP", LanguageTypeEnum::Japanese},
    {"ko-KR", LanguageTypeEnum::Korean},     {"hi-IN", LanguageTypeEnum::Hindi},
    {"ru-RU", LanguageTypeEnum::Russian},    {"pt-BR", LanguageTypeEnum::Portuguese},
    {"de-DE", LanguageTypeEnum::German},     {"fr-FR", LanguageTypeEnum::French},
    {"zh-TW", LanguageTypeEnum::ChineseTraditional}, {"id-ID", LanguageTypeEnum::Indonesian},
    {"es-MX", LanguageTypeEnum::Spanish},    {"fil-PH", LanguageTypeEnum::Pilipinas},
};

// Characters a line may not start with (closing punctuation, small kana, the prolonged sound
// mark) or end with (opening brackets), as CJK typesetting has it.
bool NoLineStart(char32_t c) {
    static const std::u32string kChars = U"、。，．！？：；）」』】〕〉》…ー々ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ";
    return kChars.find(c) != std::u32string::npos;
}
bool NoLineEnd(char32_t c) {
    static const std::u32string kChars = U"（「『【〔〈《";
    return kChars.find(c) != std::u32string::npos;
}
// Devanagari signs that belong to the letter before them: a break before one splits a cluster.
bool DevanagariMark(char32_t c) {
    return (c >= 0x0900 && c <= 0x0903) || (c >= 0x093A && c <= 0x094F) || (c >= 0x0951 && c <= 0x0957) ||
           c == 0x0962 || c == 0x0963;
}

std::u32string Codepoints(const std::string& text) {
    std::u32string out;
    for (size_t at = 0; at < text.size();) {
        const auto d = engine::utf8::Decode(text, at);
        out.push_back(d.codepoint);
        at += d.length;
    }
    return out;
}

// Whether a laid-out text spills out of its box: wider than it, a word cut, or taller. A single
// line taller than a tight box (a big "x5" in a badge) overflows only when its ink does: the line's
// height includes room for accents and descenders the text may not have.
constexpr float kInkSlack = 2.0f;  // pixels of ink beyond the box that no one sees as spilling

bool Overflows(const engine::TextLayoutResult& laid, float width, float height) {
    constexpr float kSlack = 0.5f;
    if (laid.fits) return false;
    if (laid.width > width + kSlack) return true;
    if (laid.height <= height + kSlack) return true;  // neither too wide nor too tall: a word was cut
    if (laid.lines.size() > 1) return true;
    for (const engine::GlyphQuad& q : laid.quads)
        if (q.layer == engine::QuadLayer::Fill && (q.y0 < -kInkSlack || q.y1 > height + kInkSlack)) return true;
    return false;
}

// The text a prefab gives the object at `path` below its root ("Main/Title/Text"); "" when none.
std::string PrefabText(const nlohmann::json* node, const std::string& path) {
    size_t at = 0;
    while (node && node->is_object() && at < path.size()) {
        const size_t slash = std::min(path.find('/', at), path.size());
        const std::string name = path.substr(at, slash - at);
        const nlohmann::json* next = nullptr;
        if (auto children = node->find("children"); children != node->end() && children->is_array())
            for (const auto& child : *children)
                if (child.is_object() && child.value("name", "") == name) next = &child;
        node = next;
        at = slash + 1;
    }
    if (!node || !node->is_object() || !node->contains("components")) return "";
    for (const auto& component : (*node)["components"])
        if (component.is_object() && component.value("type", "") == "Text") return component.value("text", "");
    return "";
}

class LanguageScreens : public ::testing::TestWithParam<Locale> {
protected:
    TempDir dir;
    std::unique_ptr<Harness> game;
    std::vector<std::string> faults;
    std::set<std::string> englishTexts;  // every English text of the language files, lower case

    void SetUp() override {
        const auto english = nlohmann::json::parse(*engine::Resources::LoadText("language/English.json"));
        for (const auto& [key, text] : english["texts"].items()) englishTexts.insert(language_words::Lower(text));
        HarnessOptions o = support::RunOptions(dir / "data", 5);
        o.localeOverride = GetParam().code;
        game = std::make_unique<Harness>(o);
        ASSERT_TRUE(game->Boot()) << game->Error();
    }
    void TearDown() override {
        game.reset();
        engine::WebRequest::Reset();
    }

    // Every text under `root`, shown or hidden, laid out in its box; `screen` names it in faults.
    // `prefab`: the asset the texts came from, whose own texts a shown text must not keep.
    void CheckTexts(const std::string& screen, engine::GameObject* root, const std::string& prefab = "") {
        ASSERT_NE(root, nullptr) << screen;
        const nlohmann::json* asset = prefab.empty() ? nullptr : engine::Prefab::LoadCached(prefab);
        std::vector<engine::ui::Text*> texts;
        root->GetComponentsInChildren(texts, true);
        const std::string rootPath = root->Path();
        int checked = 0;
        for (engine::ui::Text* text : texts) {
            if (text->text.empty()) continue;
            const auto node = engine::ui::UiTree::NodeOf(*text->gameObject());
            if (!node) continue;  // not under a canvas
            ++checked;
            const std::string path = text->gameObject()->Path();
            const std::string where = screen + " " + path.substr(std::min(path.size(), rootPath.size() + 1));
            const std::string plain = engine::RichText::Parse(text->text, {}, text->richText).Plain();
            const std::string language = text->language.empty() ? engine::TextSystem::DefaultLanguage() : text->language;
            const float width = node->frame.local.width, height = node->frame.local.height;
            const auto& laid = text->LayoutFor({width, height});
            if (Overflows(laid, width, height))
                faults.push_back(where + ": \"" + plain + "\" overflows its " + std::to_string(int(width)) + "x" +
                                 std::to_string(int(height)) + " box at " +
                                 std::to_string(int(laid.fontSize)) + " px");
            if (const int missing = engine::TextSystem::Instance().shaper().CountMissingGlyphs(plain, language, text->bold))
                faults.push_back(where + ": \"" + plain + "\" has " + std::to_string(missing) + " missing glyphs");
            CheckBreaks(where, plain, laid);
            if (GetParam().language != LanguageTypeEnum::English && text->gameObject()->activeInHierarchy()) {
                const std::string own = PrefabText(asset, path.substr(std::min(path.size(), rootPath.size() + 1)));
                const std::string lower = language_words::Lower(plain);
                const std::string& reference = englishTexts.count(lower) ? plain : own;
                if (!reference.empty() && language_words::LeftInEnglish(plain, reference, GetParam().language))
                    faults.push_back(where + ": \"" + plain + "\" is still in English");
            }
        }
        EXPECT_GT(checked, 0) << screen << ": no text laid out";
    }

    void CheckBreaks(const std::string& where, const std::string& plain, const engine::TextLayoutResult& laid) {
        const std::u32string chars = Codepoints(plain);
        const auto at = [&](int i) { return i >= 0 && i < static_cast<int>(chars.size()) ? chars[static_cast<size_t>(i)] : U'\0'; };
        for (size_t l = 1; l < laid.lines.size(); ++l) {
            const int first = laid.lines[l].firstChar;
            if (at(first - 1) == U'\n') continue;  // a break the text asks for
            const char32_t start = at(first), end = at(laid.lines[l - 1].endChar - 1);
            if (NoLineStart(start) || DevanagariMark(start))
                faults.push_back(where + ": a line starts with U+" + std::to_string(start) + " in \"" + plain + "\"");
            if (NoLineEnd(end)) faults.push_back(where + ": a line ends with U+" + std::to_string(end) + " in \"" + plain + "\"");
        }
    }

    UIManager& Ui() { return UIManager::Instance(); }
    std::string PanelPath(const std::string& name) { return "UIPanelPrefabs/" + name; }

    // Opens a panel, lets its opening run, checks its texts and closes it again.
    void Visit(const std::string& screen, const std::string& panel, const std::function<void()>& open) {
        SCOPED_TRACE(screen);
        open();
        game->Advance(0.8);
        UIView* view = Ui().FindView(panel);
        ASSERT_NE(view, nullptr) << panel << " did not open";
        CheckTexts(screen, view->gameObject(), PanelPath(panel));
        Ui().HideUIViewImmediate(view);
        game->Frames(1);
    }

    // A started request and a finished one, with a long e-mail for an account (longer ones,
    // up to what the editor takes, are clipped at the edge of their box).
    void CashOutInfoForTour() {
        auto& cashOut = CashOutTaskManager::Instance();
        if (cashOut.Data.CurCashCashOutType >= 0) return;
        cashOut.SaveCashOutInfo(CashOutEnum::Paypal, "maria.fernanda.rodrigues.lima@example.com");
        GameDataManager::Instance().AddReward(Reward::Cash, 2 * CashOutTaskManager::CardValue(1));
        ASSERT_TRUE(cashOut.StartRequest(TCashOutTaskType::Cash, 0));
        CashOutTaskData& done = cashOut.Data.GoldTasks[0];
        done.State = TCashOutState::NeedGem;
        done.CashOutType = 0;
    }
    CashOutTaskData CashTask(int index) {
        CashOutInfoForTour();
        return CashOutTaskManager::Instance().Data.CashTasks.at(static_cast<size_t>(index));
    }

    std::string Report() const {
        std::string all = std::to_string(faults.size()) + " faults in " + GetParam().code + ":";
        for (const auto& f : faults) all += "\n  " + f;
        return all;
    }
};

TEST_P(LanguageScreens, EveryTextFitsDrawsAndIsTranslated) {
    if (!game->IsRunning()) GTEST_SKIP() << "the game did not start";
    // The loading screen, while the configuration check is still out.
    game->Frames(2);
    ASSERT_EQ(LanguageManager::Instance().CurLanguage().languageTypeName, LanguageTypeDisplayName(GetParam().language))
        << GetParam().code;
    CheckTexts("loading", Ui().FindView("UI_Loading") ? Ui().FindView("UI_Loading")->gameObject() : nullptr,
               PanelPath("UI_Loading"));
    MainController::InitOk = true;
    game->Advance(1.5);
    ASSERT_EQ(engine::Scene::ActiveSceneName(), "Game");
    for (const auto& [layer, panels] : Ui().OpenPanelsByLayer())
        for (const auto& name : panels)
            if (name != "UI_Menu") Ui().HideUIViewImmediate(Ui().FindView(name));  // first-day popups
    game->Frames(1);
    engine::GameObject* menu = engine::Scene::Find("MainController/MainLayerParent/UI_Menu");
    ASSERT_NE(menu, nullptr);
    CheckTexts("main", menu, PanelPath("UI_Menu"));

    // Panels whose texts depend on what they are shown with, in the states they show.
    struct Variant {
        const char* screen;
        const char* panel;
        std::function<void()> open;
    };
    engine::GameObject* cashButton = menu->Find("CoBtn");
    const Variant variants[] = {
        {"cash popup, first cash", "UI_GetCash", [] { UIUtil::ShowRewardUI(Reward::Cash, 301, TOpenBy::GamePlay, 0, {}, false); }},
        {"cash popup, again", "UI_GetCash", [] { UIUtil::ShowRewardUI(Reward::Cash, 301, TOpenBy::GamePlay, 0, {}, false); }},
        {"gift card points popup", "UI_GetCash", [] { UIUtil::ShowRewardUI(Reward::Amazon, 150, TOpenBy::GamePlay, 0, {}, false); }},
        {"prize popup, coffee machine", "UI_GetReward",
         [] { UIUtil::ShowRewardUI(Reward::PhilipsCoffeeMachine, 1, TOpenBy::Giveaways, 0, {}, false); }},
        {"prize popup, hair dryer", "UI_GetReward",
         [] { UIUtil::ShowRewardUI(Reward::DysonHairDryer, 1, TOpenBy::Giveaways, 0, {}, false); }},
        {"prize popup, lipstick", "UI_GetReward",
         [] { UIUtil::ShowRewardUI(Reward::ChanelLipstick, 1, TOpenBy::Giveaways, 0, {}, false); }},
        {"prize popup, cash card", "UI_GetReward", [] { UIUtil::ShowRewardUI(Reward::CashCard, 1, TOpenBy::Giveaways, 0, {}, false); }},
        {"key popup", "UI_GetKey", [] { UIUtil::ShowRewardUI(Reward::Key, 1, TOpenBy::GamePlay, 0, {}, false); }},
        {"multiple popup", "UI_MultiplicityReward",
         [] { UIUtil::ShowRewardUI(Reward::Gold, 250, TOpenBy::GamePlay, 3, {1, 2, 3, 5, 10}, false); }},
        {"token popup", "UI_GetToken", [] { UIUtil::ShowRewardUI(Reward::GameCard, 0, TOpenBy::GamePlay, 0, {}, false); }},
        {"more cash popup", "UI_GetCashNew", [this] { Ui().ShowUIView("UI_GetCashNew", 2000, {}, false); }},
        {"new cash popup", "UI_NewGetCash", [this] { Ui().ShowUIView("UI_NewGetCash", 1, {}, false); }},
        {"cash bubble, first", "UI_CashBubble", [this] { Ui().ShowUIView("UI_CashBubble", {}, {}, false); }},
        {"cash bubble, again", "UI_CashBubble", [this] { Ui().ShowUIView("UI_CashBubble", {}, {}, false); }},
        {"three-box draw", "UI_ThreeBox",
         [this, menu] { Ui().ShowUIView("UI_ThreeBox", &menu->transform(), {}, false); }},
        {"cash guide", "UI_Guide",
         [this, cashButton] { Ui().ShowUIView("UI_Guide", UIGuideData{GuideType::Cashout_Cash, cashButton}, {}, false); }},
        {"cash-out introduction, typed out", "UI_CashoutPre", [this] {
             Ui().ShowUIView("UI_CashoutPre", {}, {}, false);
             game->Advance(5.0);
         }},
        {"cash-out list, a request waiting", "UI_CashCashOut", [this] {
             CashOutInfoForTour();
             Ui().ShowUIView("UI_CashCashOut", 0, {}, false);
         }},
        {"account editor for a request", "UI_NewPlayerEditInfo", [this] {
             Ui().ShowUIView("UI_NewPlayerEditInfo", UI_InfoConfirmData{.IsCash = true, .Data = CashTask(1)}, {}, false);
         }},
        {"account confirmation", "UI_InfoConfirm", [this] {
             Ui().ShowUIView("UI_InfoConfirm", UI_InfoConfirmData{.IsCash = true, .Data = CashTask(1)}, {}, false);
         }},
        {"request status, scratch step", "UI_CoWait", [this] {
             CashOutTaskData task = CashTask(0);
             task.TaskIndex = 2;
             Ui().ShowUIView("UI_CoWait", task, {}, false);
         }},
        {"history, one request", "UI_History", [this] { Ui().ShowUIView("UI_History", {}, {}, false); }},
        {"settings, terms open", "UI_Setting", [this] {
             Ui().ShowUIView("UI_Setting", {}, {}, false);
             game->Advance(0.5);
             game->Press("MainController/PopupLayerParent/UI_Setting/Bg/AllItems/TeamOfUs");
         }},
    };
    std::set<std::string> visited = {"UI_Loading", "UI_Menu"};
    for (const Variant& v : variants) {
        Visit(v.screen, v.panel, v.open);
        visited.insert(v.panel);
    }
    // Every other panel of the build, as it shows with nothing given.
    for (const auto& file : engine::Resources::List("prefabs/UIPanelPrefabs", ".json")) {
        const std::string name = std::filesystem::path(file).stem().string();
        if (visited.count(name) || !UIManager::HasPanelClass(name)) continue;
        Visit(name, name, [this, name] { Ui().ShowUIView(name, {}, {}, false); });
    }

    // The scratch card, locked, as the collector or the scratch button opens it (no panel).
    ScratchCardView::ShowScratch(0);
    game->Advance(0.8);
    ASSERT_NE(ScratchCardView::Current(), nullptr);
    CheckTexts("scratch card", ScratchCardView::Current()->gameObject(), ScratchCardView::kLayout);
    engine::GameObject::Destroy(ScratchCardView::Current()->gameObject());
    game->Frames(1);

    // The tip line, with the longest tips the game shows.
    for (LanguageEnum tip : {LanguageEnum::exit_tips, LanguageEnum::Module_ADMask_Tips, LanguageEnum::Tip_CashoutNotEnough,
                             LanguageEnum::Tip_NoChanceToGetTicket}) {
        MainController::ShowTips(MainController::GetString(tip), 1.0f);
        game->Frames(1);
        CheckTexts(std::string("tip ") + std::string(LanguageEnumName(tip)), engine::Scene::Find("TipsManager"));
    }

    EXPECT_TRUE(faults.empty()) << Report();
}

INSTANTIATE_TEST_SUITE_P(Locales, LanguageScreens, ::testing::ValuesIn(kLocales), [](const auto& info) {
    std::string name = info.param.code;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

}  // namespace
