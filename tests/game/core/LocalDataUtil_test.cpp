/*
 * Writes typed values and whole records through LocalDataUtil, then reads them back both as the
 * same type and as the raw int or text underneath, so the stored form is pinned as well as the
 * round trip. Records travel as JSON text under one key; text that cannot be read fully is also
 * copied to a ".damaged" key beside it. Several tests share the key "rec", and one of them expects
 * no damaged copy at all, so each test has to begin with an empty store.
 */
#include "CoreWorld.h"

#include "game/core/GameData.h"
#include "game/core/LocalDataUtil.h"
#include "game/core/NewGetCashDate.h"
#include "game/core/Reward.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

class LocalDataUtilTest : public CoreWorld {};

// A stored number beats the default even when it is neither 0 nor 1: a stored 2 with default true
// still reads false. The default decides only when the key is absent.
TEST_F(LocalDataUtilTest, BooleansAreTrueOnlyForAStoredOne) {
    struct Case {
        std::optional<int> stored;
        bool defaultValue;
        bool expected;
    };
    const Case cases[] = {
        {1, false, true}, {0, true, false}, {2, true, false}, {-1, true, false},
        {std::nullopt, true, true}, {std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        // Clears what the previous row stored; otherwise the rows without a value would read the
        // -1 left by the row before them.
        LocalDataUtil::Delete("flag");
        if (c.stored) LocalDataUtil::SetInt("flag", *c.stored);
        EXPECT_EQ(LocalDataUtil::GetBool("flag", c.defaultValue), c.expected)
            << "stored " << (c.stored ? std::to_string(*c.stored) : "nothing") << ", default " << c.defaultValue;
    }
    LocalDataUtil::SetBool("flag", true);
    // The default 7 is a value SetBool does not write, so a missing key could not pass for a
    // stored 0 or 1.
    EXPECT_EQ(LocalDataUtil::GetInt("flag", 7), 1);
    LocalDataUtil::SetBool("flag", false);
    EXPECT_EQ(LocalDataUtil::GetInt("flag", 7), 0);
}

}  // namespace

enum class Mood { Calm, Angry };

// An explicit specialization must stand in a namespace that encloses the primary template, so the
// unnamed namespace is closed before it and opened again after it. It must also come before the
// first SetEnum or GetEnum call that uses Mood.
template <>
struct EnumName<Mood> {
    static std::string_view ToString(Mood v) { return v == Mood::Calm ? "Calm" : "Angry"; }
    // The names must match ToString exactly, or a saved value would not read back. An empty result
    // is what makes GetEnum fall back to its default.
    static std::optional<Mood> FromString(std::string_view s) {
        if (s == "Calm") return Mood::Calm;
        if (s == "Angry") return Mood::Angry;
        return std::nullopt;
    }
};

namespace {

TEST_F(LocalDataUtilTest, EnumsAreStoredByNameAndAnUnknownNameGivesTheDefault) {
    LocalDataUtil::SetEnum("mood", Mood::Angry);
    EXPECT_EQ(LocalDataUtil::GetString("mood"), "Angry");
    EXPECT_EQ(LocalDataUtil::GetEnum("mood", Mood::Calm), Mood::Angry);
    LocalDataUtil::SetString("mood", "angry");  // case matters
    // The key exists but FromString finds no match for its text, so the default Calm comes back
    // rather than Angry.
    EXPECT_EQ(LocalDataUtil::GetEnum("mood", Mood::Calm), Mood::Calm);
    EXPECT_EQ(LocalDataUtil::GetEnum("absent", Mood::Angry), Mood::Angry);
}

// Date-times are stored as month/day/year text without a fraction, so the 250 ms of RegisterTime
// are lost on the way. That is why the value read back is compared with 18:05:09 sharp and not
// with the saved one.
TEST_F(LocalDataUtilTest, ARecordComesBackEqualWithDateTimesToTheSecond) {
    GameData saved;
    saved.RegisterTime = Start();  // has 250 ms
    saved.GiveawaysRefreshTime = engine::DateTime::FromParts(2025, 12, 31, 23, 59, 59);
    saved.Gold = 123456;
    saved.ADID = "ad-1";
    saved.GroupId = "B";
    saved.FragmentNums = {1, 2, 3};
    saved.SlotState = {true, false, true};
    saved.Badges = {{7, 2}};
    saved.WinnerInfos = {{"cash", "u1", 3, 500, 9}};
    saved.IgnoreAfNeed = true;
    LocalDataUtil::SetObject("rec", saved);

    const auto stored = nlohmann::json::parse(LocalDataUtil::GetString("rec"));
    EXPECT_EQ(stored["RegisterTime"], "03/07/2025 18:05:09");
    EXPECT_EQ(stored["GiveawaysRefreshTime"], "12/31/2025 23:59:59");
    // Parsed as ordered_json because the plain json type sorts its keys, which would hide the
    // order in which they were written.
    EXPECT_EQ(nlohmann::ordered_json::parse(LocalDataUtil::GetString("rec")).begin().key(), "RegisterTime")
        << "members in declaration order";
    EXPECT_TRUE(stored["ShowRvTimes"].is_number_integer());
    EXPECT_EQ(stored["Badges"][0]["BadgeId"], 7);

    auto back = LocalDataUtil::TryGetObject<GameData>("rec");
    // Stops the test on a failed read, since the lines below dereference the optional.
    ASSERT_TRUE(back);
    EXPECT_EQ(back->RegisterTime, engine::DateTime::FromParts(2025, 3, 7, 18, 5, 9));
    EXPECT_EQ(back->GiveawaysRefreshTime, saved.GiveawaysRefreshTime);
    EXPECT_EQ(back->Gold, 123456);
    EXPECT_EQ(back->ADID, "ad-1");
    EXPECT_EQ(back->GroupId, std::optional<std::string>("B"));
    EXPECT_EQ(back->FragmentNums, saved.FragmentNums);
    EXPECT_EQ(back->SlotState, saved.SlotState);
    ASSERT_EQ(back->Badges.size(), 1u);
    EXPECT_EQ(back->Badges[0].BadgeNum, 2);
    ASSERT_EQ(back->WinnerInfos.size(), 1u);
    EXPECT_EQ(back->WinnerInfos[0].Userid, "u1");
    EXPECT_EQ(back->WinnerInfos[0].UserRankId, 9);
    EXPECT_TRUE(back->IgnoreAfNeed);
    // Writing the record just read must give the same text again. The dropped milliseconds do not
    // disturb this, because they were not in the text to begin with.
    EXPECT_EQ(LocalDataUtil::GetString("rec"), JsonRecord::Write(*back).dump()) << "a second round changes nothing";
}

// Inside a record an enum is written as its number, unlike SetEnum, which writes the name.
// Renumbering the enumerators would therefore change the meaning of records already saved.
TEST_F(LocalDataUtilTest, AnAbsentGroupIsNullAndEnumsInRecordsAreNumbers) {
    GameData fresh;
    const auto stored = JsonRecord::Write(fresh);
    EXPECT_TRUE(stored["GroupId"].is_null());

    NewGetCashDate popup{TOpenBy::Wheel, 250, Reward::Amazon};
    LocalDataUtil::SetObject("popup", popup);
    // Both sides are parsed before the comparison, so spacing and member order play no part. Wheel
    // and Amazon both have the value 4 in their own enums.
    EXPECT_EQ(nlohmann::json::parse(LocalDataUtil::GetString("popup")),
              nlohmann::json::parse(R"({"OpenBy": 4, "Num": 250, "Type": 4})"));
    auto back = LocalDataUtil::TryGetObject<NewGetCashDate>("popup");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->OpenBy, TOpenBy::Wheel);
    EXPECT_EQ(back->Type, Reward::Amazon);
}

// The reader starts from a freshly constructed record and overwrites just the members it finds.
// The isUse flags therefore stay 1 rather than 0, and the unknown RetiredField is passed over
// without counting as damage.
TEST_F(LocalDataUtilTest, MembersMissingFromAnOlderRecordKeepTheirConstructorValues) {
    LocalDataUtil::SetString("rec", R"({"Gold": 77, "CardNum": 12, "RetiredField": 5})");
    auto back = LocalDataUtil::TryGetObject<GameData>("rec");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Gold, 77);
    EXPECT_EQ(back->CardNum, 12);
    EXPECT_EQ(back->isUseWall, 1);
    EXPECT_EQ(back->isUseShake, 1);
    EXPECT_EQ(back->isUseScratch, 1);
    EXPECT_EQ(back->NextGetCardCd, 0);
    EXPECT_EQ(back->RegisterTime, engine::DateTime());
    EXPECT_FALSE(back->GroupId);
    EXPECT_FALSE(LocalDataUtil::HasKey("rec.damaged")) << "a missing member is no damage";
}

TEST_F(LocalDataUtilTest, TextThatIsNoRecordIsKeptAsideWithoutOverwritingAnOlderCopy) {
    // Captures from before the first read, so the messages of all the failed reads below are seen.
    engine::LogCapture logs;
    LocalDataUtil::SetString("rec", "{\"Gold\": 5,");  // cut off mid-write
    EXPECT_FALSE(LocalDataUtil::TryGetObject<GameData>("rec"));
    EXPECT_EQ(LocalDataUtil::GetString("rec.damaged"), "{\"Gold\": 5,");
    EXPECT_TRUE(logs.Contains("rec.damaged"));

    // Valid JSON, but an array and not an object, so it is refused like the cut-off text. The name
    // "rec.damaged" is taken by different text, so this copy goes to "rec.damaged.2".
    LocalDataUtil::SetString("rec", "[1, 2]");
    EXPECT_FALSE(LocalDataUtil::TryGetObject<GameData>("rec"));
    EXPECT_EQ(LocalDataUtil::GetString("rec.damaged"), "{\"Gold\": 5,") << "the older copy stays";
    EXPECT_EQ(LocalDataUtil::GetString("rec.damaged.2"), "[1, 2]");

    GameData fallback;
    fallback.Gold = 9;
    // Reads the same bad text a second time: the caller's fallback is returned, and no third copy
    // appears because the text equals one already kept.
    EXPECT_EQ(LocalDataUtil::GetObject("rec", fallback).Gold, 9);
    EXPECT_FALSE(LocalDataUtil::HasKey("rec.damaged.3")) << "the same text is not kept twice";

    // Nested far deeper than any record: refused before it is parsed, as text that is no record.
    const std::string deep = R"({"Gold": 5, "Badges": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
    LocalDataUtil::SetString("rec", deep);
    EXPECT_FALSE(LocalDataUtil::TryGetObject<GameData>("rec"));
    EXPECT_TRUE(logs.Contains("nests deeper than 64 levels"));
    // Compared inside EXPECT_TRUE so that a failure does not print both strings of some 200,000
    // characters.
    EXPECT_TRUE(LocalDataUtil::GetString("rec.damaged.3") == deep);
}

TEST_F(LocalDataUtilTest, AMemberOfTheWrongFormIsSkippedAndTheTextKept) {
    // Three members are wrong: Gold is text, RegisterTime is not in the month/day/year form, and
    // the list has a string as its second element. Each falls back to its constructor value, even
    // the list, whose valid 1 is dropped too, while CardNum is still read. A record is returned,
    // yet the whole text is kept aside as well.
    const std::string text = R"({"Gold": "lots", "CardNum": 12, "RegisterTime": "2025-03-07", "FragmentNums": [1, "x"]})";
    LocalDataUtil::SetString("rec", text);
    auto back = LocalDataUtil::TryGetObject<GameData>("rec");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->CardNum, 12);
    EXPECT_EQ(back->Gold, 0);
    EXPECT_EQ(back->RegisterTime, engine::DateTime());
    EXPECT_TRUE(back->FragmentNums.empty()) << "a list is taken whole or not at all";
    EXPECT_EQ(LocalDataUtil::GetString("rec.damaged"), text);
}

TEST_F(LocalDataUtilTest, WritesReachTheDiskOnSave) {
    LocalDataUtil::SetInt("SlotCount", 3);
    LocalDataUtil::SetFloat("wallTimeSave", 1.5f);
    ASSERT_TRUE(LocalDataUtil::Save());
    // Closing the store and opening it again on the same directory makes the reads below depend on
    // what Save wrote, not on values still in memory.
    engine::PrefsStore::Instance().Close();
    ASSERT_TRUE(engine::PrefsStore::Instance().Open(dir_.path()));
    EXPECT_EQ(LocalDataUtil::GetInt("SlotCount", 0), 3);
    EXPECT_FLOAT_EQ(LocalDataUtil::GetFloat("wallTimeSave", 0.0f), 1.5f);
}

}  // namespace
