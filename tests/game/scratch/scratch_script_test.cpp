// A test driver script plays a scratch card from the table to its payout, reading every step back
// from the dump: a card item reaches the collector, the card opens locked, a tap changes nothing,
// strokes rub it past half, the cells pay what they show, the card shrinks away.
#include "app/Harness.h"
#include "app/ScriptRunner.h"
#include "game/config/Scratch_Record.h"
#include "game/config/TableStore.h"
#include "support/JsonFile.h"
#include "support/RunOptions.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace {

// The card's surface spans x 0.13 .. 0.87 and y 0.33 .. 0.75 of the screen.
std::string Strokes() {
    std::string s;
    // Eight rows run from y 0.36 to 0.71, inside the surface, and alternate direction so that each
    // stroke starts on the side where the previous one ended.
    for (int row = 0; row < 8; ++row) {
        const double y = 0.36 + 0.05 * row;
        s += row % 2 ? "drag 0.85 " + std::to_string(y) + " 0.15 " + std::to_string(y) + " 0.5\n"
                     : "drag 0.15 " + std::to_string(y) + " 0.85 " + std::to_string(y) + " 0.5\n";
    }
    return s;
}

TEST(ScratchScript, ACardFromTheCollectorPaysWhatItsCellsSayAndShrinksAway) {
    TempDir dir;
    HarnessOptions o = support::RunOptions(dir / "data", 7);
    // A fixed start time keeps the run independent of the day it is executed.
    o.clockStart = engine::DateTime::FromParts(2026, 1, 5, 9, 0, 0);
    Harness harness(o);
    ASSERT_TRUE(harness.Boot()) << harness.Error();
    // Only builds a script line. The file is written when the runner reaches that line.
    auto dump = [&](const char* name) { return "dump " + (dir / name).string() + "\n"; };
    // The whole script runs before any check, so each dump must be taken at the moment its state
    // holds. The tap and the motionless drag come before the strokes, because progress must still
    // be zero in that dump, and the scratched dump precedes the wait in which the money arrives.
    const std::string script = "advance 20\n"
                               "spawn ScratchCard 0 0.5 1.2\n"  // past the front edge: it falls in
                               "advance 2\n" +
                               dump("locked.json") +
                               "press MainController/PopupLayerParent/UI_Scratch/Background/LockMask/LockBtn\n"
                               "advance 0.5\n" +
                               dump("dealt.json") +
                               "tap 0.5 0.54\n"
                               "advance 0.5\n"
                               "drag 0.3 0.5 0.3 0.5 0.5\n" +
                               dump("tapped.json") + Strokes() + dump("scratched.json") + "advance 2\n" +
                               dump("paid.json") + "advance 2\n" + dump("closed.json");
    ScriptRunner runner(harness);
    std::ostringstream err;
    ASSERT_EQ(runner.Run(script, "scratch.txt", err), 0) << err.str();

    const auto locked = support::ReadJson(dir / "locked.json");
    ASSERT_TRUE(locked["scratch"].is_object()) << "the card item never reached the collector";
    EXPECT_EQ(locked["scratch"]["state"], "locked");
    EXPECT_EQ(locked["scratch"]["dealt"], false);

    const auto dealt = support::ReadJson(dir / "dealt.json");
    const auto& card = dealt["scratch"];
    ASSERT_EQ(card["state"], "scratching");
    // The test doesn't fix which row is dealt. It looks up the dealt id and derives every later
    // expectation from that row.
    const Scratch_Record* row = TableStore::GetRecord<Scratch_Record>(card["id"].get<int>());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(card["rewardType"], row->RewardType());
    EXPECT_EQ(card["matchCount"], row->Count());
    ASSERT_EQ(card["cells"].size(), 9u);
    // Mirrors the symbol rule of 15000 plus the reward kind's number: 1 for COIN, 2 for
    // GREEN_COIN, and 4 for the remaining kind.
    const int prizeSymbol = 15000 + (row->RewardType() == "COIN" ? 1 : row->RewardType() == "GREEN_COIN" ? 2 : 4);
    int prizeCells = 0;
    for (const auto& cell : card["cells"]) {
        const bool prize = cell["image"] == prizeSymbol;
        prizeCells += prize;
        // Checked on losing cells too, so a decoy marked as a reward fails just like an unmarked
        // prize.
        EXPECT_EQ(cell["isReward"], prize);
    }
    EXPECT_EQ(prizeCells, row->Count());

    const auto tapped = support::ReadJson(dir / "tapped.json");
    EXPECT_EQ(tapped["scratch"]["progress"], 0.0) << "a tap or a press held still rubbed the card";

    const auto scratched = support::ReadJson(dir / "scratched.json");
    // Stops here if the strokes fell short, since the payout checks below mean nothing on an
    // unfinished card.
    ASSERT_EQ(scratched["scratch"]["state"], "scratched") << "progress " << scratched["scratch"]["progress"];
    EXPECT_GE(scratched["scratch"]["progress"].get<double>(), 0.5);
    const bool groupB = dealt["player"]["GroupId"] == "B";
    // Group B gets half the units, rounded down before the multiplier: 5 GREEN_COIN units become 2
    // and pay 100, not 125.
    const int units = groupB ? row->Num() / 2 : row->Num();
    const std::string kind = row->RewardType();
    const int expected = kind == "COIN" ? units : units * (kind == "GREEN_COIN" ? 50 : 100);
    // Both cash kinds land in CommonCash, and only COIN moves Gold.
    const char* balance = kind == "COIN" ? "Gold" : "CommonCash";
    int pays = 0;
    // Summing the cells separately from the card's amount catches a split that loses or adds a
    // remainder.
    for (const auto& cell : scratched["scratch"]["cells"]) pays += cell["pays"].get<int>();
    EXPECT_EQ(pays, expected);
    EXPECT_EQ(scratched["scratch"]["amount"], expected);

    const auto paid = support::ReadJson(dir / "paid.json");
    // The baseline is the dump taken before scratching, so any other income to this balance in
    // between would also fail the check.
    EXPECT_EQ(paid["player"][balance].get<int>(), dealt["player"][balance].get<int>() + pays)
        << "the balance moved by other than the cells' shares";

    const auto closed = support::ReadJson(dir / "closed.json");
    EXPECT_TRUE(closed["scratch"].is_null()) << "the card did not shrink away";
    EXPECT_EQ(closed["player"]["isUseScratch"], 0);
    // The balance must stand still while the card shrinks away, which rules out a second payout on
    // closing.
    EXPECT_EQ(closed["player"][balance], paid["player"][balance]);
}

}  // namespace
