// The player bot: what it finds to press on a panel, how it plays the real game (taps, popups,
// scratch cards, adverts, a panel it cannot answer), that a seeded run repeats, and the books it
// keeps beside the player record.
#include "app/BalanceLedger.h"
#include "app/Harness.h"
#include "app/PanelButtons.h"
#include "app/PlayerBot.h"
#include "app/ScriptRunner.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/Window.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/MainController.h"
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/ui/UIManager.h"
#include "support/RunOptions.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace {

// ---- What a panel offers ---------------------------------------------------------------------

TEST(PanelButtonsTest, NamesSplitIntoTheWordsTheyAreMadeOf) {
    const struct {
        const char* name;
        std::vector<std::string> words;
    } cases[] = {
        {"NoThanksButton", {"no", "thanks", "button"}}, {"btn_ad", {"btn", "ad"}},
        {"ADIcon", {"ad", "icon"}},                     {"Btn1", {"btn", "1"}},
        {"LockBtn", {"lock", "btn"}},                   {"UI_GetCash", {"ui", "get", "cash"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PanelButtons::NameWords(c.name), c.words);
    }
}

class PanelOnScreen : public ::testing::Test {
protected:
    engine::GameObject* panel = nullptr;

    void SetUp() override {
        engine::Scene::Reset();
        engine::Window::SetVirtualSize(540, 960);
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        panel = Box(canvas, "Panel", {540, 960}, {1080, 1920}, false);
    }
    void TearDown() override { engine::Scene::Reset(); }

    // A rectangle centred at `centre` (reference canvas units), with an image when `image`.
    static engine::GameObject* Box(engine::GameObject* parent, const std::string& name, engine::Vec2 centre,
                                   engine::Vec2 size, bool image = true) {
        engine::GameObject* o = engine::GameObject::Create(name, parent);
        engine::RectTransform& rt = o->AddRectTransform();
        rt.anchorMin = rt.anchorMax = {0.0f, 0.0f};
        rt.anchoredPosition = centre;
        rt.sizeDelta = size;
        if (image) o->AddComponent<engine::ui::Image>();
        return o;
    }
    engine::GameObject* AddButton(const std::string& name, float y) {
        engine::GameObject* o = Box(panel, name, {540, y}, {400, 120});
        o->AddComponent<engine::ui::Button>();
        return o;
    }
    static std::vector<std::string> Names(const std::vector<PanelButton>& buttons) {
        std::vector<std::string> names;
        for (const auto& b : buttons) names.push_back(b.object->name() + ":" + PanelButtonKindName(b.kind));
        return names;
    }
};

TEST_F(PanelOnScreen, ClaimsComeFirstThenVideosThenClosesAndOnlyWhatATapReaches) {
    AddButton("CloseButton", 300);
    engine::GameObject* video = AddButton("ClaimButton", 500);
    Box(video, "ADIcon", {40, 60}, {60, 60});
    AddButton("btn2", 700);
    AddButton("FreeBtn", 900);
    AddButton("ContactUsButton", 1100);              // a player looking for the way on leaves it
    AddButton("Hidden", 1300)->SetActive(false);
    AddButton("Covered", 1500);
    Box(panel, "Cover", {540, 1500}, {600, 200});   // drawn over it: a tap lands on the cover
    AddButton("OffScreen", 2600);

    EXPECT_EQ(Names(PanelButtons::Of(*panel)),
              (std::vector<std::string>{"FreeBtn:claim", "btn2:claim", "ClaimButton:video", "CloseButton:close"}));
    // A full-screen page: the way out first.
    EXPECT_EQ(Names(PanelButtons::Of(*panel, true)).front(), "CloseButton:close");

    const auto buttons = PanelButtons::Of(*panel);
    EXPECT_EQ(PanelButtons::ClickTargetAt(buttons.front().tapPoint), buttons.front().object);
    EXPECT_NEAR(buttons.front().tapPoint.x, 0.5f, 1e-4f);
    EXPECT_NEAR(buttons.front().tapPoint.y, 1.0f - 900.0f / 1920.0f, 1e-4f);
}

// ---- The bot in the real game ------------------------------------------------------------------

HarnessOptions OptionsFor(const TempDir& dir, uint64_t seed = 5) {
    return support::RunOptions(dir / "data", seed);
}

GameData& Record() { return *MainController::UserData(); }

int Spent(const nlohmann::json& report, const char* kind) { return report["spent"].value(kind, 0); }

nlohmann::json ReportOf(const Harness& game) { return game.Bot()->Report().ToJson(game.Bot()->PlayedSeconds()); }

// Plays `seconds` and gives back how long the bot found the table free (no panel, advert or wait
// mask over it), as seen every half second.
double PlayCountingFreeTable(Harness& game, double seconds) {
    constexpr double kStep = 0.5;
    double free = 0.0;
    for (double played = 0.0; played < seconds - 1e-9; played += kStep) {
        if (game.Bot()->TableFree()) free += kStep;
        if (!game.Play(kStep)) return -1.0;
    }
    return free;
}

TEST(PlayerBotTest, PlaysTheTableAndAnswersTheOutOfTokensPopup) {
    TempDir dir;
    Harness game(OptionsFor(dir));
    ASSERT_TRUE(game.Boot()) << game.Error();
    ASSERT_TRUE(game.Play(8.0));  // through the loading screen
    ASSERT_TRUE(game.Reward("GameCard", 10 - Record().CardNum));  // soon out of tokens
    ASSERT_TRUE(game.Reward("Gold", 1000));
    const int used = Record().TotalTokenUse;
    const int spentBefore = Spent(ReportOf(game), "tokens");
    const double free = PlayCountingFreeTable(game, 60.0);
    ASSERT_GE(free, 30.0) << "most of the minute is play";

    // Two taps a second while the table is free: which other popups come (a scratch card falling
    // in, the wall's guide) depends on where the coins go, and holds the taps back meanwhile.
    const nlohmann::json report = ReportOf(game);
    // Each showing shifts the half-second looks by up to one tap either way.
    int showings = 0;
    for (const auto& popup : report["popups"]) showings += popup["seen"].get<int>();
    const double taps = report["tokens"]["taps"].get<int>();
    EXPECT_GE(taps, 2.0 * free - showings - 1.0) << "two taps a second; " << report["popups"].dump();
    EXPECT_LE(taps, 2.0 * free + showings + 1.0) << "two taps a second; " << report["popups"].dump();
    // The popup came, and the bot paid for tokens with gold (the first claim button), so play went on.
    ASSERT_TRUE(report["popups"].contains("UI_GetToken")) << report["popups"].dump();
    EXPECT_GE(report["popups"]["UI_GetToken"]["answers"].value("claim", 0), 1);
    EXPECT_GE(Spent(report, "gold"), 100);
    EXPECT_GT(Record().TotalTokenUse - used, 60) << "taps went on after the popup";
    EXPECT_EQ(Spent(report, "tokens") - spentBefore, Record().TotalTokenUse - used) << "every token spent went on a tap";
    EXPECT_EQ(report["unanswered_panels"], 0);
}

TEST(PlayerBotTest, ASeededRunRepeatsAndAnotherSeedTapsElsewhere) {
    auto run = [](uint64_t seed) {
        TempDir dir;
        Harness game(OptionsFor(dir, seed));
        EXPECT_TRUE(game.Boot()) << game.Error();
        EXPECT_TRUE(game.Play(45.0));
        return std::pair{game.Dump()["table"].dump(), ReportOf(game)["paid"].dump()};
    };
    const auto first = run(5);
    EXPECT_EQ(run(5), first);
    EXPECT_NE(run(6).first, first.first);
}

TEST(PlayerBotTest, RubsAScratchCardAfterUnlockingItFreeOrByVideo) {
    for (int freeUnlocks : {1, 0}) {
        SCOPED_TRACE(freeUnlocks ? "free unlock" : "unlock by video");
        TempDir dir;
        Harness game(OptionsFor(dir));
        ASSERT_TRUE(game.Boot()) << game.Error();
        ASSERT_TRUE(game.Play(8.0));
        Record().isUseScratch = freeUnlocks;
        const int scratched = Record().ScratchCount;
        ASSERT_TRUE(game.Spawn("ScratchCard", 0, 0.5f, 1.2f));  // past the front edge: straight in
        ASSERT_TRUE(game.Play(40.0));

        const nlohmann::json report = ReportOf(game);
        const auto& answers = report["popups"]["UI_Scratch"]["answers"];
        EXPECT_EQ(answers.value("rub", 0), 1) << report["popups"].dump();
        EXPECT_EQ(answers.value(freeUnlocks ? "claim" : "video", 0), 1) << report["popups"].dump();
        EXPECT_EQ(answers.value("close", 0), 0) << "the card is played, not closed";
        EXPECT_EQ(Record().ScratchCount, scratched + 1);
        EXPECT_TRUE(game.Dump()["scratch"].is_null()) << "the card paid and went away";
        if (!freeUnlocks) EXPECT_GE(report["ads"]["rewarded_watched"].get<int>(), 1);
    }
}

TEST(PlayerBotTest, APanelWithNothingToPressIsCountedAndClosedAndPlayGoesOn) {
    TempDir dir;
    Harness game(OptionsFor(dir));
    ASSERT_TRUE(game.Boot()) << game.Error();
    ASSERT_TRUE(game.Play(8.0));
    ASSERT_NE(UIManager::Instance().ShowUIView("UI_GetCashNew", 500), nullptr);
    engine::Scene::Find("MainController/PopupLayerParent/UI_GetCashNew/Main/ClaimButton")->SetActive(false);
    ASSERT_TRUE(game.Play(100.0));
    EXPECT_EQ(ReportOf(game)["unanswered_panels"], 0) << "it waits two minutes first";
    ASSERT_TRUE(game.Play(30.0));
    const int used = Record().TotalTokenUse;
    ASSERT_TRUE(game.Play(10.0));

    const nlohmann::json report = ReportOf(game);
    EXPECT_EQ(report["popups"]["UI_GetCashNew"]["unanswered"], 1);
    EXPECT_EQ(report["unanswered_panels"], 1);
    EXPECT_FALSE(game.Dump()["panels"].contains("PopupLayer")) << game.Dump()["panels"].dump();
    EXPECT_GT(Record().TotalTokenUse, used) << "the bot taps the table again";
}

// ---- The books -----------------------------------------------------------------------------

BalanceLedger StoredBooks() {
    auto books = BalanceLedger::FromJson(nlohmann::json::parse(
        engine::PrefsStore::Instance().GetString(BalanceLedger::kStoreKey), nullptr, false));
    EXPECT_TRUE(books.has_value()) << "no books are stored";
    return books.value_or(BalanceLedger{});
}

TEST(PlayerBotTest, TheBooksGoOnAcrossRestartsAndCatchABalanceChangedBehindTheRecordsBack) {
    TempDir dir;
    Harness game(OptionsFor(dir));
    ASSERT_TRUE(game.Boot()) << game.Error();
    ASSERT_TRUE(game.Play(40.0));
    const int64_t paidCash = ReportOf(game)["paid"].value("cash", int64_t{0});
    ASSERT_GT(paidCash, 0) << "the collector paid cash: " << ReportOf(game)["paid"].dump();

    // Saved with the record: after a restart the books and the record read back belong together.
    ASSERT_TRUE(game.Restart()) << game.Error();
    ASSERT_TRUE(game.Play(20.0));
    EXPECT_TRUE(ReportOf(game)["ledger_differences"].empty()) << ReportOf(game)["ledger_differences"].dump();
    game.Quit();
    ASSERT_TRUE(engine::PrefsStore::Instance().Open(dir / "data"));
    const auto record = nlohmann::json::parse(engine::PrefsStore::Instance().GetString("ROvaredData"));
    const BalanceLedger books = StoredBooks();
    EXPECT_GE(books.Paid(Reward::Cash), paidCash) << "the books went on from the first run's";
    for (Reward kind : BalanceLedger::kKinds) {
        SCOPED_TRACE(BalanceLedger::MemberOf(kind));
        const auto opening = books.ToJson()[BalanceLedger::MemberOf(kind)]["opening"].get<int64_t>();
        EXPECT_EQ(record[BalanceLedger::MemberOf(kind)].get<int64_t>(), opening + books.Paid(kind) - books.Spent(kind));
    }
    engine::PrefsStore::Instance().Close();

    // A balance written past AddReward is caught at the next look.
    ASSERT_TRUE(game.Boot()) << game.Error();
    ASSERT_TRUE(game.Play(5.0));
    Record().Gold += 7;
    ASSERT_TRUE(game.Play(1.0));
    const auto differences = ReportOf(game)["ledger_differences"];
    ASSERT_EQ(differences.size(), 1u) << differences.dump();
    EXPECT_NE(differences[0].get<std::string>().find("Gold"), std::string::npos) << differences.dump();
}

TEST(PlayerBotTest, TheScriptCommandPlaysAndRefusesWhatIsNoTime) {
    TempDir dir;
    Harness game(OptionsFor(dir));
    ASSERT_TRUE(game.Boot()) << game.Error();
    ScriptRunner runner(game);
    for (const char* bad : {"play", "play nan", "play -1", "play 1e12", "play 5 6"}) {
        SCOPED_TRACE(bad);
        std::string error;
        EXPECT_FALSE(runner.RunLine(bad, error));
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    ASSERT_TRUE(runner.RunLine("play 12.5", error)) << error;
    EXPECT_NEAR(game.Bot()->PlayedSeconds(), 12.5, 0.02);
}

}  // namespace
