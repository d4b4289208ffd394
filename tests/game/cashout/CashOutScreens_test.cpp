// The cash-out screens in the booted game, driven as a player drives them: the introduction of a
// first start, the list and its rows by state, the account editor and the confirmation on the
// way to a first request, the status popup of a running request and the history.
#include "CashOutScreensWorld.h"

#include "game/cashout/CashOutAccount.h"
#include "game/cashout/UI_NewPlayerEditInfo.h"
#include "game/core/LocalDataUtil.h"
#include "game/ui/TipsManager.h"

#include "engine/core/LocalClock.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

#include <nlohmann/json.hpp>

namespace {

using S = TCashOutState;

// Drives the booted game through its cash-out screens by presses and typed text, then compares
// what the scene shows with the state that CashOutTaskManager keeps. A test boots first, since
// views, strings and player data come from the running game. Cash is added until it covers a card,
// the list opens, and a row's button leads through the editor and the confirmation, or straight to
// a request once an account is chosen. Time and scratches then move the request on until it leaves
// the list for the history. Press adds half a second after the tap, so a popup has opened by the
// time it is checked.
class CashOutScreensTest : public CashOutScreensWorld {
protected:
    // The first card available, the list open at it.
    void ListWithFirstCardAvailable() {
        // A balance equal to the card's value is enough, so nothing is added on top and the dearer
        // cards stay unavailable.
        AddCash(CashOutTaskManager::CardValue(0));
        OpenList();
        // An ASSERT inside a helper ends the helper, not the test that called it, so the first
        // failure in a report is the one to read.
        ASSERT_TRUE(Shown(ListRow(0) + "/CashOutBtn"));
    }
    // The pointer is dereferenced as it comes, so call this once the editor has been opened.
    UI_NewPlayerEditInfo& Editor() { return *UIManager::Instance().FindView<UI_NewPlayerEditInfo>(); }
    // What the editor's field holds.
    std::string Field() { return Text(std::string(kField) + "/Text"); }
};

TEST_F(CashOutScreensTest, AFirstStartShowsTheIntroductionOnceAndTheButtonThenOpensTheList) {
    Boot("US", false);
    ASSERT_TRUE(Shown(kPre)) << "the main screen opens the introduction of a fresh install";
    // The flag is set while the introduction is still open, not when its button is pressed.
    EXPECT_TRUE(Player().HasShowCoPre);
    EXPECT_TRUE(MainController::NeedGamePause()) << "the table waits under a full screen";
    EXPECT_EQ(Text(std::string(kPre) + "/Mid/Title"), Say(LanguageEnum::pre_co_title, {"$1,000"}));

    // The steps type in one after another; the button comes last.
    game->Advance(0.8);
    // At this point the typing is still under way: the second step and the button are hidden and
    // the second description is empty. Another four seconds bring out the rest.
    EXPECT_FALSE(Shown(std::string(kPre) + "/Btn"));
    EXPECT_FALSE(Shown(std::string(kPre) + "/Mid/2"));
    EXPECT_EQ(Text(std::string(kPre) + "/Mid/Des2"), "");
    game->Advance(4.0);
    ASSERT_TRUE(Shown(std::string(kPre) + "/Btn"));
    EXPECT_TRUE(Shown(std::string(kPre) + "/Mid/3"));
    EXPECT_EQ(Text(std::string(kPre) + "/Mid/Des3"), Say(LanguageEnum::pre_co_des3));
    // A limit of -1 means that no characters are held back, so the typing effect has removed its
    // cap instead of stopping at some count.
    EXPECT_EQ(TextAt(std::string(kPre) + "/Mid/Des3")->maxVisibleCharacters, -1) << "typed out whole";

    Press(std::string(kPre) + "/Btn");
    EXPECT_FALSE(Shown(kPre));
    // The list is closed after each entry, so the next button is pressed on an uncovered main
    // screen and the list it finds open is its own doing.
    for (const char* entry : {"CoBtn", "Top/Panel/Cash", "Top/Panel/Gold"}) {
        SCOPED_TRACE(entry);
        Press(std::string(kMenu) + "/" + entry);
        EXPECT_FALSE(Shown(kPre));
        EXPECT_TRUE(Shown(kList));
        Press(std::string(kList) + "/Top/BackBtn");
        EXPECT_FALSE(Shown(kList));
    }
    // The restart runs on the same data folder, so the flag has to come back from the store.
    // InitOk is raised again by hand, as Boot does after its own start.
    ASSERT_TRUE(game->Restart());
    MainController::InitOk = true;
    game->Advance(1.5);
    EXPECT_FALSE(Shown(kPre)) << "seen once, for good";
}

// The editor builds its toggles from the country's own methods followed by the common ones,
// leaving out a common method that the country has already named. Korea has two of its own and
// still ends with six toggles, because both are among the common six; Brazil's four are not, which
// gives ten.
TEST_F(CashOutScreensTest, TheEditorOffersTheCountrysMethodsFirstThenTheSixCommonOnes) {
    const struct Case {
        const char* country;
        std::vector<CashOutEnum> offered;
    } cases[] = {
        {"ZZ", {CashOutEnum::Paypal, CashOutEnum::PayPay, CashOutEnum::Npay, CashOutEnum::Paytm, CashOutEnum::Yandex,
                CashOutEnum::OVO}},  // no Country row
        {"KR", {CashOutEnum::Npay, CashOutEnum::Paypal, CashOutEnum::PayPay, CashOutEnum::Paytm, CashOutEnum::Yandex,
                CashOutEnum::OVO}},  // CardId [3, 1]
        {"BR", {CashOutEnum::Pagseguro, CashOutEnum::Picpay, CashOutEnum::MercadoPago, CashOutEnum::Pix,
                CashOutEnum::Paypal, CashOutEnum::PayPay, CashOutEnum::Npay, CashOutEnum::Paytm, CashOutEnum::Yandex,
                CashOutEnum::OVO}},  // four of its own: ten toggles on three lines
    };
    Boot();
    OpenList();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.country);
        // The country changes while the list is open, and the editor is opened anew for each case,
        // so its offer has to be worked out at opening and not once at boot.
        LanguageManager::Instance().SetCountryCode(c.country);
        Press(std::string(kList) + "/1/Top2/Edit");
        ASSERT_TRUE(Shown(kEditor));
        EXPECT_EQ(Editor().Methods(), c.offered);
        // This holds for the later cases as well because the editor is left through Btn2, which
        // stores no account and so chooses no method.
        EXPECT_EQ(Editor().CurrentMethod(), static_cast<int>(c.offered.front())) << "none chosen: the first";
        for (size_t i = 0; i < c.offered.size(); ++i) {
            const std::string toggle = Method(static_cast<int>(i));
            EXPECT_TRUE(Shown(toggle)) << i;
            // The sprite name is built from the method's enum name, so renaming a method means
            // renaming its logo too.
            EXPECT_EQ(Sprite(toggle + "/Icon"),
                      "NewCashout/logo_" + std::string(CashOutEnumName(c.offered[i])));
            EXPECT_EQ(Shown(toggle + "/Background/Icon"), i == 0) << "only the selected one is marked";
        }
        EXPECT_FALSE(Shown(Method(static_cast<int>(c.offered.size())))) << "no toggle beyond the list";
        Press(std::string(kEditor) + "/Bg/Btn2");
        EXPECT_FALSE(Shown(kEditor));
    }
}

// Follows one player from no account to two running requests. The first goes through the editor
// and the confirmation, with a detour back to the editor; the second skips both because an account
// is now chosen.
TEST_F(CashOutScreensTest, AFirstRequestGoesThroughTheEditorAndTheConfirmationAndTheNextStartsAtOnce) {
    Boot("KR");
    // The two values make 10000 + 20000 = 30000. Taking the first leaves 20000, exactly what card
    // 1 needs, so its button is still there for the second request.
    AddCash(CashOutTaskManager::CardValue(0) + CashOutTaskManager::CardValue(1));
    OpenList();
    ASSERT_TRUE(Shown(ListRow(1) + "/CashOutBtn"));

    Press(ListRow(0) + "/CashOutBtn");
    ASSERT_TRUE(Shown(kEditor)) << "no method chosen yet";
    Type("first@typed");
    // For Korea the toggles begin with Npay and then Paypal, so index 1 is Paypal here; in another
    // country the same index may be another method.
    Press(Method(1));  // Paypal
    EXPECT_EQ(Editor().CurrentMethod(), static_cast<int>(CashOutEnum::Paypal));
    EXPECT_EQ(Field(), "") << "switching the method clears the typed account";
    EXPECT_FALSE(Shown(Method(0) + "/Background/Icon"));
    EXPECT_TRUE(Shown(Method(1) + "/Background/Icon"));
    // The typed text was dropped by the switch, so no method may have picked it up, neither the
    // one left nor the one entered.
    for (const std::string& account : CashOut().Data.CashOutInfos) EXPECT_EQ(account, "") << "nothing stored yet";

    Type("me@example.com");
    Press(std::string(kEditor) + "/Bg/Btn1");
    EXPECT_FALSE(Shown(kEditor));
    ASSERT_TRUE(Shown(kConfirm));
    EXPECT_EQ(Text(std::string(kConfirm) + "/Bg/Bg/Text"), "me@example.com");
    EXPECT_EQ(Sprite(std::string(kConfirm) + "/Bg/Card"), "NewCashout/card_Paypal");
    // Card 0 is worth 10000, which reads as $100 elsewhere; 130,000 won for it means 1,300 won to
    // the dollar.
    EXPECT_EQ(Text(std::string(kConfirm) + "/Bg/Card/Num"), "₩130,000") << "the card's value, in won";
    // Btn1 of the editor stores the account and opens the confirmation, but the state and the
    // balance wait for the confirmation's own Btn1.
    EXPECT_EQ(CashTask(0).State, S::CanCashOut) << "the request waits for the confirmation";

    Press(std::string(kConfirm) + "/Bg/Btn2");  // change: back to the editor, the chosen method selected
    ASSERT_TRUE(Shown(kEditor));
    EXPECT_EQ(Editor().CurrentMethod(), static_cast<int>(CashOutEnum::Paypal));
    Type("me@example.com");
    Press(std::string(kEditor) + "/Bg/Btn1");
    Press(std::string(kConfirm) + "/Bg/Btn1");
    EXPECT_FALSE(Shown(kConfirm));
    EXPECT_EQ(CashTask(0).State, S::Task);
    EXPECT_EQ(CashTask(0).CashOutType, static_cast<int>(CashOutEnum::Paypal));
    // 30000 less card 0's 10000 leaves the 20000 of card 1, so the value was taken once despite
    // the two trips through the editor.
    EXPECT_EQ(Cash(), CashOutTaskManager::CardValue(1));
    EXPECT_TRUE(Shown(ListRow(0) + "/Time")) << "the waiting day counts down";
    // The request's end is kept in whole seconds, rounded up: the day shows a second over at first.
    EXPECT_EQ(Text(ListRow(0) + "/Time/Text"), "1D 00:00:01");
    EXPECT_EQ(Text(std::string(kList) + "/1/Top2/Edit/Text"), "me@example.com");

    // With an account chosen, the next card starts at once.
    ASSERT_TRUE(Shown(ListRow(1) + "/CashOutBtn"));
    Press(ListRow(1) + "/CashOutBtn");
    // Neither a method nor an account is asked for again: the state moves to Task on this single
    // press and the balance falls to 0.
    EXPECT_FALSE(Shown(kEditor));
    EXPECT_EQ(CashTask(1).State, S::Task);
    EXPECT_EQ(Cash(), 0);
    EXPECT_FALSE(Shown(ListRow(1) + "/CashOutBtn"));
}

// Feeds the editor accounts it must refuse, each of which has to leave the editor open, show the
// matching tip and store nothing. Empty and blank input share one tip; bad characters get the
// other, which names the length limit.
TEST_F(CashOutScreensTest, AnEmptyOrMalformedAccountGetsItsTipAndNothingIsStored) {
    Boot();
    ListWithFirstCardAvailable();
    Press(ListRow(0) + "/CashOutBtn");
    // The table is built after Boot because Say asks the language manager for the tips in the
    // running game's language.
    const struct Case {
        const char* what;
        std::string typed;
        std::string tip;
    } cases[] = {
        {"nothing", "", Say(LanguageEnum::account_err_tips)},
        {"blanks", "   ", Say(LanguageEnum::account_err_tips)},
        {"a control character", "me\x01@example.com", Say(LanguageEnum::account_format_tips, {"64"})},
        {"bytes that are no text", "me\xff\xfe", Say(LanguageEnum::account_format_tips, {"64"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Neighbouring cases expect the same tip, so the old one is hidden first; otherwise a case
        // that showed nothing could pass on the tip before it.
        TipsManager::Instance().Hide();
        ASSERT_TRUE(game->Type(kField, c.typed)) << game->Error();
        Press(std::string(kEditor) + "/Bg/Btn1");
        EXPECT_EQ(TipsManager::Instance().CurrentTip(), c.tip);
        EXPECT_TRUE(Shown(kEditor)) << "the editor stays";
        EXPECT_FALSE(Shown(kConfirm));
        // -1 stands for no chosen method, so a refused account must not select its method either.
        EXPECT_EQ(CashOut().Data.CurCashCashOutType, -1);
        EXPECT_EQ(CashOut().Data.CashOutInfos[0], "");
        // The round trip ends on method 0 again, which keeps the check of CashOutInfos[0] about
        // the method that is being typed for.
        Press(Method(1));  // a switch of method clears the field for the next case
        Press(Method(0));
        EXPECT_EQ(Field(), "");
    }
    // The field stops at the longest account.
    Type(std::string(CashOutAccount::MaxLength + 10, 'a'));
    // Ten characters more than the limit are typed and the surplus is cut from the end, without
    // the whole input being refused.
    EXPECT_EQ(Field(), std::string(CashOutAccount::MaxLength, 'a'));
}

// Uses an account that looks like rich text to check three treatments of the same string: stored
// unchanged, displayed with its tags as plain letters, and masked in the log.
TEST_F(CashOutScreensTest, TheAccountIsStoredAsTypedShownWithoutItsTagsAndLoggedMasked) {
    Boot();
    ListWithFirstCardAvailable();
    const std::string account = "<color=red><b>me</b></color>@example.com";
    // Capturing starts before the first press, so lines from the editor, the confirmation and the
    // start of the request are all looked at.
    engine::LogCapture logs;
    Press(ListRow(0) + "/CashOutBtn");
    Type(account);
    Press(std::string(kEditor) + "/Bg/Btn1");

    EXPECT_EQ(CashOut().Data.CashOutInfos[0], account) << "stored exactly as typed";
    // The editor is closed by now, but its objects stay in the scene and can still be read, so
    // both texts are compared in one loop.
    for (const std::string& shown : {std::string(kConfirm) + "/Bg/Bg/Text", std::string(kField) + "/Text"}) {
        SCOPED_TRACE(shown);
        engine::ui::Text* text = TextAt(shown);
        ASSERT_NE(text, nullptr);
        // DisplayedText gives what the player sees after styling. If the tags were taken as styles
        // they would vanish from it and the comparison would fail.
        EXPECT_EQ(text->DisplayedText(), account) << "its tags are letters, not styles";
    }
    Press(std::string(kConfirm) + "/Bg/Btn1");
    EXPECT_EQ(TextAt(std::string(kList) + "/1/Top2/Edit/Text")->DisplayedText(), account);

    EXPECT_TRUE(logs.Contains(CashOutAccount::Masked(account)));
    // The mask keeps the first two and the last two characters around three asterisks, so it does
    // not give away the length.
    EXPECT_EQ(CashOutAccount::Masked(account), "<c***om");
    for (const std::string& line : logs.Lines()) {
        // The two searches cover different parts of the account, the domain and the marked-up
        // name, so a partly logged account is caught too.
        EXPECT_EQ(line.find("example"), std::string::npos) << "the account reached the log: " << line;
        EXPECT_EQ(line.find("me</b>"), std::string::npos) << line;
    }
}

// Writes a damaged Paypal account into the saved record and boots again. Just that account and the
// choice that pointed to it may be lost; the other account and the running request have to
// survive.
TEST_F(CashOutScreensTest, ADamagedStoredAccountReadsAsNoneAndTheRequestsStay) {
    Boot();
    AddCash(CashOutTaskManager::CardValue(0));
    ASSERT_TRUE(CashOut().StartRequest(TCashOutTaskType::Cash, 0)) << "a request of a Paypal account...";
    CashOut().SaveCashOutInfo(CashOutEnum::Paypal, "me@example.com");
    CashOut().SaveCashOutInfo(CashOutEnum::Npay, "010-1234");
    CashOut().Save();
    // The damaged records start from a real saved one, so apart from the fields changed below they
    // hold what the game itself wrote.
    auto record = nlohmann::json::parse(LocalDataUtil::GetString("CashOutTask"));
    const struct Case {
        const char* what;
        // The field is JSON and not a string, so that a case can also put a value of the wrong
        // type into the record. The last case is 65 characters long, one over the limit of 64.
        nlohmann::json paypal;
    } cases[] = {{"a number", 42}, {"a line break", "me@exa\nmple.com"}, {"too long", std::string(65, 'x')}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        record["CashOutInfos"][0] = c.paypal;
        // Npay was saved last and so became the chosen method. The record is pointed back at 0,
        // Paypal, to show that a choice without a usable account is dropped to -1.
        record["CurCashCashOutType"] = 0;
        // A new capture for each case makes the count of 1 below belong to this restart.
        engine::LogCapture logs;
        RestartWithStored("CashOutTask", record.dump());

        EXPECT_EQ(logs.Count("the accounts of Paypal read as no account"), 1) << logs.Text();
        EXPECT_EQ(CashOut().Data.CashOutInfos[0], "");
        EXPECT_EQ(CashOut().Data.CashOutInfos[2], "010-1234") << "the other accounts stand";
        EXPECT_EQ(CashOut().Data.CurCashCashOutType, -1) << "no account: the next card asks for one";
        EXPECT_EQ(CashTask(0).State, S::Task) << "the request stays";
        EXPECT_EQ(LocalDataUtil::GetString("CashOutTask.damaged"), record.dump()) << "the stored text is kept aside";
        // Removing the copy lets the next case start with none, so what it finds there was put
        // aside by its own restart.
        LocalDataUtil::Delete("CashOutTask.damaged");
    }
}

// Takes one request through the waiting day, the scratches and the review, and at each stop
// compares its row and its popup.
TEST_F(CashOutScreensTest, ARequestShowsItsStepsAndItsStatusPopupTellsWhatItWaitsFor) {
    Boot();
    ListWithFirstCardAvailable();
    // With the account saved beforehand, the row's button starts the request at once instead of
    // opening the editor.
    CashOut().SaveCashOutInfo(CashOutEnum::Paypal, "me@example.com");
    Press(ListRow(0) + "/CashOutBtn");
    ASSERT_EQ(CashTask(0).State, S::Task);

    const std::string amount = "$100";
    // The steps build on one another: each reach continues from where the step before it left the
    // request, so their order cannot be changed.
    const struct Step {
        const char* what;
        std::function<void()> reach;
        std::string progress;  // "" while the time-left box shows
        LanguageEnum waitsFor;
    } steps[] = {
        {"the waiting day", [] {}, "", LanguageEnum::co_new_des1},
        {"three of ten cards scratched",
         [this] {
             // The clock jumps a full day, but the end was rounded up to a whole second and a tick
             // must come after it; the further 1.1 seconds provide both.
             ASSERT_TRUE(game->ClockShift(86400));
             game->Advance(1.1);
             // Cards are scratched at the table, the list closed; it shows the count when it opens.
             Press(std::string(kList) + "/Top/BackBtn");
             ASSERT_TRUE(game->Scratches(3));
             OpenList();
         },
         "3/10", LanguageEnum::co_new_des2},
        {"the review", [this] { ASSERT_TRUE(game->Scratches(7)); }, "", LanguageEnum::co_new_des3},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.reach();
        game->Frames(1);
        // The time box and the progress box exclude each other, and an empty progress text in the
        // table stands for the time box.
        EXPECT_EQ(Shown(ListRow(0) + "/Time"), s.progress.empty());
        EXPECT_EQ(Shown(ListRow(0) + "/Progress"), !s.progress.empty());
        if (!s.progress.empty()) {
            EXPECT_EQ(Text(ListRow(0) + "/Progress/Text"), s.progress);
            EXPECT_FALSE(Shown(ListRow(0) + "/Progress/Cash")) << "the scratch step shows no icon";
        }
        // This taps the row itself and not its button, which is gone once the request runs.
        Press(ListRow(0));
        ASSERT_TRUE(Shown(kWait));
        EXPECT_EQ(Text(std::string(kWait) + "/base/Num"), amount);
        EXPECT_EQ(Text(std::string(kWait) + "/base/Des1"), Say(LanguageEnum::co_wait_des1, {amount}));
        EXPECT_EQ(Text(std::string(kWait) + "/base/Des2"), Say(s.waitsFor));
        EXPECT_EQ(Sprite(std::string(kWait) + "/base/Icon"), "NewCashout/logo_Paypal");
        Press(std::string(kWait) + "/base/Btn");
        EXPECT_FALSE(Shown(kWait));
    }
    // The review's end is rounded up to a whole second, and the two presses since the tenth
    // scratch have taken half a second each, so the box stands at an even seven days.
    EXPECT_EQ(Text(ListRow(0) + "/Time/Text"), "7D 00:00:00");
    game->Advance(1.0);
    EXPECT_EQ(Text(ListRow(0) + "/Time/Text"), "6D 23:59:59") << "the countdown runs every second";

    // A row not started opens nothing.
    Press(ListRow(2));
    EXPECT_FALSE(Shown(kWait));
}

// Finishes three requests in a chosen order and expects the history to list them newest first,
// cash and gold mixed. Npay is saved before the requests start, so all three rows carry its logo.
TEST_F(CashOutScreensTest, FinishedRequestsLeaveTheListForTheHistoryLatestFirst) {
    Boot();
    CashOut().SaveCashOutInfo(CashOutEnum::Npay, "010-1234");
    // Card 1 finishes a day before card 0, which finishes with the gold exchange.
    auto finish = [this](TCashOutTaskType type, int index) {
        CashOutTaskData& task = CashOut().GetTasks(type).at(static_cast<size_t>(index));
        // Skips the waiting day and the scratches by writing the state directly, whatever step the
        // request is in. The end is set to now, so the next tick after it closes the review and
        // records the finishing time the history sorts by.
        task.State = S::Review;
        task.EndTime = engine::LocalClock::Now();
        game->Advance(1.1);
        ASSERT_EQ(task.State, S::NeedGem);
    };
    // Each card is given exactly its value and started before the next is paid for, so the balance
    // is back at 0 each time.
    for (int card : {0, 1}) {
        AddCash(CashOutTaskManager::CardValue(card));
        ASSERT_TRUE(CashOut().StartRequest(TCashOutTaskType::Cash, card));
    }
    AddCash(0);
    ASSERT_TRUE(game->Reward("Gold", CashOutTaskManager::GoldCashOutCost));
    ASSERT_TRUE(CashOut().StartRequest(TCashOutTaskType::Gold, 0));
    finish(TCashOutTaskType::Cash, 1);
    // The jump puts a day between card 1 and the two others. It also ends their waiting day, which
    // does not matter since finish overwrites the state.
    ASSERT_TRUE(game->ClockShift(86400));
    finish(TCashOutTaskType::Gold, 0);
    finish(TCashOutTaskType::Cash, 0);
    Player().Gem = 12;

    OpenList();
    EXPECT_FALSE(Shown(ListRow(0))) << "a finished request is in the history";
    EXPECT_FALSE(Shown(ListRow(1)));
    // Row 2 keeps its own index although the rows before it are hidden: the list hides finished
    // rows and does not renumber the rest.
    EXPECT_TRUE(Shown(ListRow(2)));
    Press(std::string(kList) + "/Top/History");
    ASSERT_TRUE(Shown(kHistory));
    const char* amounts[] = {"$100", "$500", "$200"};  // card 0 last, the gold exchange just before, card 1 a day before
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Shown(HistoryRow(i)));
        EXPECT_EQ(Text(HistoryRow(i) + "/Num"), amounts[i]);
        EXPECT_EQ(Text(HistoryRow(i) + "/Text"), Say(LanguageEnum::co_history_des));
        // The player's 12 gems are shown against the 40 asked for, the same in each row because
        // the gems belong to the player and not to the request.
        EXPECT_EQ(Text(HistoryRow(i) + "/Gem/Text"), "12/40");
        EXPECT_EQ(Sprite(HistoryRow(i) + "/Logo"), "NewCashout/logo_Npay");
    }
    EXPECT_FALSE(Shown(HistoryRow(3)));
    EXPECT_FALSE(Shown(std::string(kHistory) + "/List/Empty"));
    Press(std::string(kHistory) + "/Top/BackBtn");
    EXPECT_TRUE(Shown(kList)) << "back on the list it covered";
}

// Row 0 is the template the other rows are copied from, so with nothing finished it has to be
// hidden itself, and the empty notice takes its place.
TEST_F(CashOutScreensTest, AHistoryWithNothingFinishedSaysSo) {
    Boot();
    OpenList();
    Press(std::string(kList) + "/Top/History");
    ASSERT_TRUE(Shown(kHistory));
    EXPECT_FALSE(Shown(HistoryRow(0))) << "no row";
    EXPECT_TRUE(Shown(std::string(kHistory) + "/List/Empty"));
    EXPECT_EQ(Text(std::string(kHistory) + "/List/Empty"), Say(LanguageEnum::co_history_empty));
}

}  // namespace
