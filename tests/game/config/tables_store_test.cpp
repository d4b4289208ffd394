// Loading tables: rows in order, lookups by key, bad rows and missing tables.
#include "tables_world.h"

#include "engine/core/Log.h"

using engine::LogCapture;

namespace {

// A table nobody ships, to see what a missing file does.
class Missing_Record {
public:
    // The sheet name forms the path, so loading looks for tables/NoSuchSheet.json.
    static constexpr const char* SheetName = "NoSuchSheet";
    using KeyType = int;
    // Parse and Key are there to satisfy the store's template. Without a file there is no row to
    // hand to them.
    static std::optional<Missing_Record> Parse(const nlohmann::json&, std::string&) { return Missing_Record{}; }
    int Key() const { return 0; }
};

// The codes are not in alphabetical order, so a store that sorted by key would fail the order
// checks.
const char* kCountries = R"([
  {"Code": "US", "CardId": [1, 51], "Symbol": "${0}", "Multiple": 1},
  {"Code": "JP", "CardId": [2], "Symbol": "¥{0}", "Multiple": 150},
  {"Code": "IN", "CardId": [4, 47], "Symbol": "₹{0}", "Multiple": 80}
])";

}  // namespace

using TablesStore = TablesWorld;

TEST_F(TablesStore, KeepsRowsInSheetOrderAndFindsThemByKey) {
    // The return value is the number of rows accepted, not the number read.
    EXPECT_EQ(TableStore::LoadFromText<Country_Record>(kCountries, "Country"), 3);

    const auto& rows = TableStore::GetRecords<Country_Record>();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Code(), "US");
    EXPECT_EQ(rows[1].Code(), "JP");
    EXPECT_EQ(rows[2].Code(), "IN");

    // Lookups return a pointer, and null stands for an unknown key, so it is asserted before use.
    const Country_Record* jp = TableStore::GetRecord<Country_Record>("JP");
    ASSERT_NE(jp, nullptr);
    EXPECT_EQ(jp->Symbol(), "¥{0}");
    EXPECT_EQ(jp->Multiple(), 150);
    EXPECT_EQ(jp->CardId(), std::vector<int>{2});
    EXPECT_EQ(TableStore::GetRecord<Country_Record>("jp"), nullptr) << "keys match exactly";
    EXPECT_EQ(TableStore::GetRecord<Country_Record>("XX"), nullptr);

    // The same lookup with an integer key. The ids are far apart, so they are keys and not
    // positions.
    TableStore::LoadFromText<Item_Record>(R"([{"Id": 10001, "Icon": "coin_25", "Combo": ""},
                                              {"Id": 70003, "Icon": "game_card", "Combo": ""}])", "Item");
    const Item_Record* card = TableStore::GetRecord<Item_Record>(70003);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Icon(), "game_card");
    EXPECT_EQ(TableStore::GetRecord<Item_Record>(10002), nullptr);

    const auto& sheet = TableStore::GetSheet<Item_Record>();
    EXPECT_EQ(sheet.GetDataCount(), 2);
    // Pointer equality: access by position and by key reach the same stored row. Positions start
    // at 0, so 1 is the second row, and one outside 0 to 1 gives null instead of a bad read.
    EXPECT_EQ(sheet.GetData(1), card);
    EXPECT_EQ(sheet.GetData(2), nullptr);
    EXPECT_EQ(sheet.GetData(-1), nullptr);
}

TEST_F(TablesStore, ReadsEveryColumnType) {
    // Text, integer and true/false columns in one row.
    TableStore::LoadFromText<Giveaways_Record>(
        R"([{"Name": "Macbook", "Weight": 3, "Limit": 0, "Lock": true, "FirstRewardNum": 100, "Num": 0}])", "Giveaways");
    const auto* g = TableStore::GetRecord<Giveaways_Record>("Macbook");
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->Lock());
    EXPECT_EQ(g->Weight(), 3);
    EXPECT_EQ(g->FirstRewardNum(), 100);

    // List columns. The -1 checks that negative numbers survive, and the first and last lists are
    // read back.
    TableStore::LoadFromText<DrawRewardBase_Record>(
        R"([{"Name": "Gold", "Need": 0, "RandomConditionValue": [100, 500, -1], "Weight1": [7, 8, 9],
             "Weight2": [3, 2, 1], "MinNum1": [1, 2, 3], "MinNum2": [4, 5, 6], "MaxNum1": [1, 2, 3],
             "MaxNum2": [7, 8, 9]}])", "DrawRewardBase");
    const auto* d = TableStore::GetRecord<DrawRewardBase_Record>("Gold");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->RandomConditionValue(), (std::vector<int>{100, 500, -1}));
    EXPECT_EQ(d->MaxNum2(), (std::vector<int>{7, 8, 9}));
}

struct BadRow {
    // Also becomes the test's name through the generator below, so it may hold letters and digits
    // but no spaces.
    const char* name;
    // Raw JSON that is pasted between two good rows, so it must be one complete value without a
    // comma around it.
    const char* row;
    const char* why;  // part of the log line
};

// The world already brings the test base class, so the parameter comes from WithParamInterface.
// TestWithParam would add a second base of that kind.
class TablesBadRow : public TablesWorld, public ::testing::WithParamInterface<BadRow> {};

// One bad row between two good ones: it is logged with its reason and skipped, the others stay.
TEST_P(TablesBadRow, IsLoggedAndSkipped) {
    const BadRow& c = GetParam();
    const std::string text = std::string(R"([{"Code": "US", "CardId": [1], "Symbol": "${0}", "Multiple": 1},)") +
                             c.row + R"(, {"Code": "BR", "CardId": [10], "Symbol": "R${0}", "Multiple": 5}])";
    LogCapture logs;
    // The second argument is just the name used in log lines. No file is read here.
    EXPECT_EQ(TableStore::LoadFromText<Country_Record>(text, "tables/Country.json"), 2);
    // Rows are numbered from 0, so the middle one of three is row 1. The position is reported as
    // well as the reason, because a row without a readable key could not be named otherwise.
    EXPECT_TRUE(logs.Contains("tables/Country.json row 1")) << c.name;
    EXPECT_TRUE(logs.Contains(c.why)) << c.name;
    const auto& rows = TableStore::GetRecords<Country_Record>();
    ASSERT_EQ(rows.size(), 2u);
    // For the duplicate key this also shows that the later row does not add a second US entry.
    EXPECT_EQ(rows[0].Code(), "US");
    EXPECT_EQ(rows[1].Code(), "BR");
}

// Most rows are a sound GB row with one thing changed, so the reason can be pinned down.
// 3000000000 exceeds the 32-bit limit of 2147483647 and must be refused, not wrapped, and 1.5 must
// not be cut to 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, TablesBadRow,
    ::testing::Values(
        BadRow{"NotAnObject", R"([1, 2])", "not an object"},
        BadRow{"MissingColumn", R"({"Code": "GB", "CardId": [1], "Symbol": "£{0}"})", "Multiple is missing"},
        BadRow{"TextForInt", R"({"Code": "GB", "CardId": [1], "Symbol": "£{0}", "Multiple": "1"})", "Multiple is not"},
        BadRow{"FractionForInt", R"({"Code": "GB", "CardId": [1], "Symbol": "£{0}", "Multiple": 1.5})", "Multiple is not"},
        BadRow{"BeyondInt32", R"({"Code": "GB", "CardId": [1], "Symbol": "£{0}", "Multiple": 3000000000})", "32-bit"},
        BadRow{"TextInIntList", R"({"Code": "GB", "CardId": [1, "x"], "Symbol": "£{0}", "Multiple": 1})", "non-integer"},
        BadRow{"DuplicateKey", R"({"Code": "US", "CardId": [1], "Symbol": "${0}", "Multiple": 2})", "already in the table"},
        BadRow{"NoPlaceholder", R"({"Code": "GB", "CardId": [1], "Symbol": "£", "Multiple": 1})", "Symbol has no {0}"},
        BadRow{"NoCards", R"({"Code": "GB", "CardId": [], "Symbol": "£{0}", "Multiple": 1})", "CardId is empty"},
        BadRow{"CardOutOfRange", R"({"Code": "GB", "CardId": [54], "Symbol": "£{0}", "Multiple": 1})", "no cash payout"},
        BadRow{"ZeroMultiple", R"({"Code": "GB", "CardId": [1], "Symbol": "£{0}", "Multiple": 0})", "Multiple must"}),
    [](const auto& info) { return std::string(info.param.name); });

// The rules of the other tables: a row that would mislead the game is refused where it enters.
TEST_F(TablesStore, RefusesRowsTheirUsersCannotUse) {
    // The record type is a template argument and differs from case to case, so each case wraps its
    // own call and hands back the accepted row count.
    struct Case {
        const char* why;
        std::function<int()> load;
    };
    // Each text holds a single row, so a refusal shows as 0 accepted. Rates and weights of three
    // entries each agree in length and fail on the required 5, while five rates with four weights
    // fail on the comparison. A "Lock" of 1 is not converted to true.
    const Case cases[] = {
        {"Name is no reward: Goldd",
         [] { return TableStore::LoadFromText<MultiplicityRewardCommon_Record>(
                  R"([{"Name": "Goldd", "RandomRate": [1,2,3,4,5], "RandomWeight": [1,1,1,1,1]}])", "M"); }},
        {"RandomRate must hold 5",
         [] { return TableStore::LoadFromText<MultiplicityRewardCommon_Record>(
                  R"([{"Name": "Gold", "RandomRate": [1,2,3], "RandomWeight": [1,1,1]}])", "M"); }},
        {"differs in length",
         [] { return TableStore::LoadFromText<MultiplicityRewardCommon_Record>(
                  R"([{"Name": "Gold", "RandomRate": [1,2,3,4,5], "RandomWeight": [1,1,1,1]}])", "M"); }},
        {"band lists differ",
         [] { return TableStore::LoadFromText<DrawRewardBase_Record>(
                  R"([{"Name": "Gem", "Need": 0, "RandomConditionValue": [10, -1], "Weight1": [1, 1], "Weight2": [1],
                       "MinNum1": [1, 1], "MinNum2": [1, 1], "MaxNum1": [1, 1], "MaxNum2": [1, 1]}])", "D"); }},
        {"minimum above its maximum",
         [] { return TableStore::LoadFromText<DrawRewardBase_Record>(
                  R"([{"Name": "Gem", "Need": 0, "RandomConditionValue": [-1], "Weight1": [1], "Weight2": [1],
                       "MinNum1": [5], "MinNum2": [1], "MaxNum1": [4], "MaxNum2": [1]}])", "D"); }},
        {"RewardType is no table item kind: Coin",
         [] { return TableStore::LoadFromText<Scratch_Record>(
                  R"([{"Id": 1, "RewardType": "Coin", "Weight": 1, "Num": 1, "Count": 3, "BlackBox": []}])", "S"); }},
        {"Count must be 0 to 9",
         [] { return TableStore::LoadFromText<Scratch_Record>(
                  R"([{"Id": 1, "RewardType": "COIN", "Weight": 1, "Num": 1, "Count": 10, "BlackBox": []}])", "S"); }},
        {"Id is no reward id: 10006",
         [] { return TableStore::LoadFromText<Item_Record>(R"([{"Id": 10006, "Icon": "x", "Combo": ""}])", "I"); }},
        {"is not true or false",
         [] { return TableStore::LoadFromText<Giveaways_Record>(
                  R"([{"Name": "Gem", "Weight": 1, "Limit": 0, "Lock": 1, "FirstRewardNum": 0, "Num": 1}])", "G"); }},
        {"CostType is no reward",
         [] { return TableStore::LoadFromText<Shop_Record>(R"([{"Id": 1, "CostType": "Diamond", "CostValue": 1}])", "Sh"); }},
        {"NeedCash must be above 0",
         [] { return TableStore::LoadFromText<NewPlayerActive_Record>(
                  R"([{"NeedCash": 0, "ActiveDur": 1, "AmazonConditionDay": 0, "AmazonConditionAd": 0}])", "N"); }},
    };
    for (const auto& c : cases) {
        // A fresh capture for each case, so a message from an earlier one cannot satisfy the
        // check.
        LogCapture logs;
        EXPECT_EQ(c.load(), 0) << c.why;
        EXPECT_TRUE(logs.Contains(c.why)) << c.why;
    }
}

TEST_F(TablesStore, MissingOrDamagedTableIsLoggedAndEmpty) {
    {
        LogCapture logs;
        // No file is no exception: the table ends up empty and the path is logged.
        TableStore::Load<Missing_Record>();
        EXPECT_TRUE(TableStore::GetRecords<Missing_Record>().empty());
        EXPECT_TRUE(logs.Contains("tables/NoSuchSheet.json"));
    }
    // The empty text and the cut-off array do not parse, while the object and null are valid JSON
    // but no array. The four share one message.
    for (const char* text : {"", "{\"Code\": \"US\"}", "[{\"Code\": \"US\",", "null"}) {
        // Filled anew each round, so the emptiness checked below is the work of the damaged text
        // and not of the round before.
        TableStore::LoadFromText<Country_Record>(kCountries, "Country");
        LogCapture logs;
        EXPECT_EQ(TableStore::LoadFromText<Country_Record>(text, "tables/Country.json"), 0) << text;
        EXPECT_TRUE(TableStore::GetRecords<Country_Record>().empty()) << "a damaged table replaces the old rows: " << text;
        // The key index has to be emptied with the rows, or it would still lead to a row that is
        // gone.
        EXPECT_EQ(TableStore::GetRecord<Country_Record>("US"), nullptr);
        EXPECT_TRUE(logs.Contains("not a JSON array")) << text;
    }
}

TEST_F(TablesStore, LoadAllReadsTheAssetsAndResetEmptiesEveryTable) {
    // A made-up code with a single row: finding one row afterwards proves that this file replaced
    // the shipped one and was not merged with it.
    WriteAsset("tables/Country.json", R"([{"Code": "ZZ", "CardId": [3], "Symbol": "Z{0}", "Multiple": 7}])");
    TableStore::LoadAll();
    ASSERT_EQ(TableStore::GetRecords<Country_Record>().size(), 1u) << "the test's root comes before the shipped assets";
    EXPECT_EQ(TableStore::GetRecord<Country_Record>("ZZ")->Multiple(), 7);
    EXPECT_FALSE(TableStore::GetRecords<NewPlayerActive_Record>().empty()) << "the other tables come from the assets";

    // Both a table from the test's file and one from the shipped assets are checked, so the reset
    // does not depend on where the rows came from.
    TableStore::Reset();
    EXPECT_TRUE(TableStore::GetRecords<Country_Record>().empty());
    EXPECT_TRUE(TableStore::GetRecords<NewPlayerActive_Record>().empty());
    EXPECT_EQ(TableStore::GetRecord<Country_Record>("ZZ"), nullptr);
}
