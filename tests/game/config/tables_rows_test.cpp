// The shipped rows against what the game asks of them.
#include "tables_world.h"

#include "game/core/Reward.h"
#include "game/core/RewardId.h"
#include "game/core/RewardType.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace {

class TablesRows : public TablesWorld {
protected:
    // Loads the shipped tables anew for each test and fails on a log line about a table. Spr.json
    // is excepted because it is generated and may be absent, which the last test deals with.
    void SetUp() override {
        TablesWorld::SetUp();
        // Must be listening before LoadAll, since refused rows show up in the log and not as an
        // error.
        engine::LogCapture logs;
        TableStore::LoadAll();
        for (const auto& line : logs.Lines())
            if (line.find("表格") != std::string::npos && line.find("Spr.json") == std::string::npos)
                ADD_FAILURE() << "a shipped table did not load cleanly: " << line;
    }
};

// Picture ids are base + pay id with bases 3000, 3026, 3073 and 3116: a pay id above 25 would
// reach the next range.
constexpr int kMaxPayId = 25;

}  // namespace

TEST_F(TablesRows, NewPlayerPeriodAndCashOutCards) {
    const auto& period = TableStore::GetRecords<NewPlayerActive_Record>();
    // An assertion and not an expectation, because period[0] is read right after it.
    ASSERT_FALSE(period.empty()) << "the player record reads the first row";
    EXPECT_GT(period[0].ActiveDur(), 0);

    const auto& cards = TableStore::GetRecords<CashCashOut_Record>();
    ASSERT_GE(cards.size(), 3u);
    // Strictly rising, so two cards of equal value fail too. The comparison below depends on this
    // order, as it takes cards[0] for the smallest card.
    for (size_t i = 1; i < cards.size(); ++i)
        EXPECT_LT(cards[i - 1].CardValue(), cards[i].CardValue()) << "cards go from small to large, row " << i;
    EXPECT_LE(period[0].NeedCash(), cards[0].CardValue()) << "the new-player target is reachable before the first card";
}

TEST_F(TablesRows, CountriesHaveCurrencyAndPayoutCards) {
    for (const char* code : {"US", "GB", "IN", "ID", "BR", "JP", "KR", "RU", "DE", "FR", "ES", "PH", "TW"}) {
        const auto* row = TableStore::GetRecord<Country_Record>(code);
        ASSERT_NE(row, nullptr) << code;
        // Equal first and last positions mean that there is no second placeholder. A symbol with
        // none would also pass, but the loader already refuses such a row.
        EXPECT_EQ(row->Symbol().find("{0}"), row->Symbol().rfind("{0}")) << code << ": one placeholder";
        EXPECT_NE(row->Symbol(), "{0}") << code << ": a currency mark";
    }
    for (const auto& row : TableStore::GetRecords<Country_Record>()) {
        // The lambda takes unsigned char because std::islower is undefined for negative values.
        // Lookups match exactly, so a lower-case code would not be found with the device's
        // upper-case one.
        EXPECT_TRUE(std::none_of(row.Code().begin(), row.Code().end(), [](unsigned char c) { return std::islower(c); }))
            << row.Code() << ": codes are upper case like the device's";
        // Just the first card picks the picture. 3000 + 25 gives 3025, the last id before the next
        // range at 3026. front() needs a non-empty list, which the loader guarantees by refusing a
        // row without cards.
        EXPECT_LE(row.CardId().front(), kMaxPayId) << row.Code();
        // A set drops repeats, so a smaller size reveals one.
        EXPECT_EQ(std::set<int>(row.CardId().begin(), row.CardId().end()).size(), row.CardId().size())
            << row.Code() << ": a method offered twice";
    }
    // Read without a null check, since the loop above has already asserted both rows. The values
    // equal the numbers that the Japanese and Hindi languages fall back to.
    EXPECT_EQ(TableStore::GetRecord<Country_Record>("JP")->CardId().front(), 2) << "PayPay";
    EXPECT_EQ(TableStore::GetRecord<Country_Record>("IN")->CardId().front(), 4) << "Paytm";
}

TEST_F(TablesRows, EveryPrizeFragmentHasAFragmentGoalAndAmountBands) {
    // Walks the enum by number, so a reward added between Macbook and CashCard needs a row here,
    // with the reward's name as key.
    for (int kind = static_cast<int>(Reward::Macbook); kind <= static_cast<int>(Reward::CashCard); ++kind) {
        const std::string name(RewardName(static_cast<Reward>(kind)));
        const auto* row = TableStore::GetRecord<DrawRewardBase_Record>(name);
        ASSERT_NE(row, nullptr) << name;
        EXPECT_GT(row->Need(), 0) << name;
    }
    for (const auto& row : TableStore::GetRecords<DrawRewardBase_Record>()) {
        const auto& cond = row.RandomConditionValue();
        ASSERT_FALSE(cond.empty()) << row.Name();
        // A negative limit marks a band without condition. [100, 500, -1] is sound, while [100,
        // -1, 500] fails here and again below, where a negative limit is refused before the last
        // place.
        EXPECT_LT(cond.back(), 0) << row.Name() << ": the last band applies to any holding, so a draw never gives 0";
        for (size_t i = 0; i < cond.size(); ++i) {
            // The closing negative limit is naturally below its predecessor and is left out of the
            // ordering check.
            if (i > 0 && cond[i] >= 0) {
                EXPECT_GT(cond[i], cond[i - 1]) << row.Name() << ": bands ordered";
            }
            if (i + 1 < cond.size()) {
                EXPECT_GE(cond[i], 0) << row.Name() << ": an always-band hides those after it";
            }
            // One of the two ranges may have weight 0, but not both, or the band would have
            // nothing to choose from. The parallel lists can share the index i because the loader
            // refuses rows whose band lists differ in length.
            EXPECT_GT(row.Weight1()[i] + row.Weight2()[i], 0) << row.Name() << " band " << i;
            EXPECT_GE(row.MinNum1()[i], 1) << row.Name() << " band " << i;
            EXPECT_GE(row.MinNum2()[i], 1) << row.Name() << " band " << i;
        }
    }
}

TEST_F(TablesRows, GiveawaysFillTheWheel) {
    const auto& rows = TableStore::GetRecords<Giveaways_Record>();
    ASSERT_GE(rows.size(), 8u) << "the wheel has eight slots";
    int locked = 0;
    for (const auto& row : rows) {
        const auto reward = RewardFromName(row.Name());
        // A name that is no reward gives an empty optional, which must not be read below.
        ASSERT_TRUE(reward) << row.Name();
        // The wheel pays a gem at once and everything else through its popup; kinds without a
        // popup that pays (Empty, Scratch, ...) or GameCard (its popup sells tokens) would pay nothing.
        const bool paid = *reward == Reward::Gem || *reward == Reward::Gold || *reward == Reward::Cash ||
                          *reward == Reward::Key || *reward == Reward::Amazon || IsFragmentReward(*reward);
        EXPECT_TRUE(paid) << row.Name();
        EXPECT_GT(row.Weight(), 0) << row.Name();
        // An amount of 0 or less means that it is drawn, using the row of the same name in the
        // draw table.
        if (row.Num() <= 0) {
            EXPECT_NE(TableStore::GetRecord<DrawRewardBase_Record>(row.Name()), nullptr)
                << row.Name() << ": a drawn amount needs its bands";
        }
        // A bool adds 0 or 1, so this counts the locked rows.
        locked += row.Lock();
    }
    EXPECT_LE(locked, 8) << "locked rows must fit on the wheel";
}

TEST_F(TablesRows, MultipliersForTheGoldPopup) {
    for (const auto& row : TableStore::GetRecords<MultiplicityRewardCommon_Record>()) {
        // Distinct rates matter because two equal ones could end up side by side on the strip.
        const auto& rates = row.RandomRate();
        EXPECT_EQ(std::set<int>(rates.begin(), rates.end()).size(), rates.size())
            << row.Name() << ": the strip keeps the paid multiplier's neighbours different";
        for (int w : row.RandomWeight()) EXPECT_GT(w, 0) << row.Name();
    }
    // Asked for by name, as an empty table would pass the loop above.
    ASSERT_NE(TableStore::GetRecord<MultiplicityRewardCommon_Record>("Gold"), nullptr);
}

TEST_F(TablesRows, ScratchRowsPayOnlyWhatTheCardCanPay) {
    const std::set<std::string> dealable = {"COIN", "GREEN_COIN", "BIG_CASH"};
    bool nonCash = false;
    for (const auto& row : TableStore::GetRecords<Scratch_Record>()) {
        // Skipped before the checks, so such a row may have values that would fail them.
        if (row.RewardType() == "GAME_CARD") continue;  // never dealt
        EXPECT_TRUE(dealable.count(row.RewardType())) << "row " << row.Id() << " would leave the card open";
        EXPECT_GT(row.Weight(), 0) << "row " << row.Id();
        const auto& box = row.BlackBox();
        // The play number stays 0, so a 0 here would deal this row on every card.
        EXPECT_EQ(std::count(box.begin(), box.end(), 0), 0) << "row " << row.Id();
        // Row 0 is the card without a prize and has count 0, so the minimum of three does not
        // apply to it.
        if (row.Id() != 0) {
            EXPECT_GE(row.Count(), 3) << "row " << row.Id() << ": a prize shows at least three times";
        }
        // COIN alone ends the redraw at the cap. A table with just GREEN_COIN and BIG_CASH prizes
        // would leave the dealer drawing without end.
        nonCash = nonCash || row.RewardType() == "COIN";
    }
    EXPECT_TRUE(nonCash) << "at the cash cap the dealer redraws until a non-cash row comes";
    const auto* blank = TableStore::GetRecord<Scratch_Record>(0);
    ASSERT_NE(blank, nullptr) << "the card without prize";
    EXPECT_EQ(blank->Count(), 0);
}

TEST_F(TablesRows, EveryRewardIdHasASlotPictureAndShopHasSkins) {
    // The reward id doubles as the key of the picture table, so a new id needs a row there.
    for (RewardId id : AllRewardIds())
        EXPECT_NE(TableStore::GetRecord<Item_Record>(static_cast<int>(id)), nullptr) << static_cast<int>(id);
    // insert() reports false for an icon that is already present, which points at the second user.
    std::set<std::string> icons;
    for (const auto& row : TableStore::GetRecords<Item_Record>())
        EXPECT_TRUE(icons.insert(row.Icon()).second) << row.Icon() << " used twice";

    const auto& skins = TableStore::GetRecords<Shop_Record>();
    ASSERT_FALSE(skins.empty());
    // Stricter than the loader, which accepts a cost type as long as it is a reward.
    for (const auto& row : skins) EXPECT_TRUE(row.CostType() == "Gold" || row.CostType() == "Gem") << row.Id();
}

TEST_F(TablesRows, GeneratedPictureTableLoadsWhenBuilt) {
    // The asset generator's output is optional in a build, so its absence skips the test and does
    // not fail it.
    if (!engine::Resources::Find("tables/Spr.json")) GTEST_SKIP() << "the asset generator has not run in this build";
    const auto& rows = TableStore::GetRecords<Spr_Record>();
    EXPECT_FALSE(rows.empty());
}
