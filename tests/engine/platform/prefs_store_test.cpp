/*
 * Exercises a key-value store kept in an SQLite file, from typed reads to killed processes and
 * damaged files. Setters and deletes change memory at once, Save carries them to the file and a
 * new Open reads them back, so the tests move between those states and sometimes query the raw
 * file too. Crash cases fork a child with a store of its own and kill it; the fixture's store is
 * closed whenever that happens. Table-driven cases damage the database, make the disk refuse or
 * damage the write-ahead log, then check what Open reports and what stays on disk.
 */
#include "engine/platform/PrefsStore.h"

#include "engine/core/Log.h"
#include "PlatformTestSupport.h"
#include "support/FaultyDisk.h"
#include "support/RowName.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <limits>
#include <set>

using engine::LogCapture;
using engine::PrefsStore;
using platform_test::ReadFile;
using platform_test::WriteFile;

namespace {

// None of the three fallbacks occurs in kValues, so a getter that returns one did not find a value
// of its type.
constexpr int64_t kIntFallback = -7;
constexpr double kFloatFallback = -7.5;
const std::string kTextFallback = "fallback";

void Set(PrefsStore& store, const std::string& key, const PrefsStore::Value& value) {
    if (auto i = std::get_if<int64_t>(&value)) store.SetInt(key, *i);
    else if (auto d = std::get_if<double>(&value)) store.SetFloat(key, *d);
    else store.SetString(key, std::get<std::string>(value));
}

// Reading with the getter of the stored type gives the value; every other getter its fallback.
void ExpectReads(const PrefsStore& store, const std::string& key, const PrefsStore::Value& value) {
    SCOPED_TRACE("key " + key);
    // A fatal failure leaves only this helper; the calling loop goes on with the next key, and the
    // trace above names the one that failed.
    ASSERT_TRUE(store.HasKey(key));
    auto i = std::get_if<int64_t>(&value);
    auto d = std::get_if<double>(&value);
    auto s = std::get_if<std::string>(&value);
    EXPECT_EQ(store.GetInt(key, kIntFallback), i ? *i : kIntFallback);
    // NaN is unequal to itself, so a plain comparison would fail even when the value came back
    // correctly.
    if (d && std::isnan(*d)) {
        EXPECT_TRUE(std::isnan(store.GetFloat(key, kFloatFallback)));
    } else {
        EXPECT_EQ(store.GetFloat(key, kFloatFallback), d ? *d : kFloatFallback);
    }
    EXPECT_EQ(store.GetString(key, kTextFallback), s ? *s : kTextFallback);
}

// Runs `sql` on the raw file and returns the first column of the first row.
std::string QueryRaw(const std::filesystem::path& file, const char* sql) {
    // The result is always text: a value, a marker in angle brackets or SQLite's error message.
    // Callers compare it with the expected text, so a failed check prints the reason by itself.
    sqlite3* db = nullptr;
    std::string answer = "<no answer>";
    // Without the create flag a missing file is an error instead of a new, empty database that
    // would pass an integrity check.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
            int rc = sqlite3_step(stmt);
            if (rc == SQLITE_ROW) {
                auto text = sqlite3_column_text(stmt, 0);
                // The text belongs to the statement and is gone after finalize, so it is copied
                // into answer first.
                answer = text ? reinterpret_cast<const char*>(text) : "<null>";
            } else if (rc == SQLITE_DONE) {
                // Statements without rows, such as UPDATE and INSERT, end here when they succeed.
                answer = "<done>";
            } else {
                answer = sqlite3_errmsg(db);
            }
        } else {
            answer = sqlite3_errmsg(db);
        }
        sqlite3_finalize(stmt);
    }
    // SQLite usually hands out a handle even when opening fails, so the close stands outside the
    // branch.
    sqlite3_close_v2(db);
    return answer;
}

class PrefsStoreTest : public ::testing::Test {
protected:
    // Throws away what is only in memory and loads the file again; checks after this call see what
    // Save really wrote.
    void Reopen() {
        store.Close();
        ASSERT_TRUE(store.Open(folder.path()));
    }
    std::filesystem::path File() const { return folder / "prefs.db"; }

    // Declared before store so that it is destroyed after it: the database is closed before its
    // folder is removed.
    TempDir folder;
    PrefsStore store;
};

// Edge cases for each type: the widest integer, infinity and NaN, empty text, quotes, several
// scripts and an empty key. The text with a NUL is built with its length of 3, because a plain
// literal would end after "a".
const std::vector<std::pair<std::string, PrefsStore::Value>> kValues = {
    {"SlotCount", int64_t{12}},
    {"negative", int64_t{-2147483648LL}},
    {"wide", std::numeric_limits<int64_t>::max()},
    {"wallTimeSave", 13.25},
    {"tiny", -1e-300},
    {"infinite", std::numeric_limits<double>::infinity()},
    {"nan", std::numeric_limits<double>::quiet_NaN()},
    {"country_code", std::string("BR")},
    {"empty", std::string()},
    {"ROvaredData", std::string(R"({"Gold":10,"Name":"O'Brien \"x\""})")},
    {"unicode", std::string("Olá 你好 नमस्ते")},
    {"nul inside", std::string("a\0b", 3)},
    // Keys and values are bound as parameters: text that looks like SQL is only text.
    {"x'); DROP TABLE prefs; --", std::string("'; DELETE FROM prefs; --")},
    {"", int64_t{5}},
};

TEST_F(PrefsStoreTest, EveryTypeReadsBackBeforeAndAfterReopenAndOtherTypesGiveTheFallback) {
    // Open creates the folders on the way.
    auto nested = folder / "a/b/c";
    ASSERT_TRUE(store.Open(nested));
    // Opening alone creates the file, before anything has been set or saved.
    EXPECT_TRUE(std::filesystem::exists(nested / "prefs.db"));

    for (auto& [key, value] : kValues) Set(store, key, value);
    for (auto& [key, value] : kValues) ExpectReads(store, key, value);
    ASSERT_TRUE(store.Save());

    store.Close();
    ASSERT_TRUE(store.Open(nested));
    // The equal count rules out extra rows, which the loop below, going only through the expected
    // keys, would not notice.
    EXPECT_EQ(store.All().size(), kValues.size());
    for (auto& [key, value] : kValues) ExpectReads(store, key, value);

    EXPECT_FALSE(store.HasKey("absent"));
    EXPECT_EQ(store.GetInt("absent", 3), 3);
    EXPECT_EQ(store.GetFloat("absent", 0.5), 0.5);
    EXPECT_EQ(store.GetString("absent", "d"), "d");
}

TEST_F(PrefsStoreTest, AKeyWrittenAsAnotherTypeTakesTheNewTypeAcrossReopen) {
    ASSERT_TRUE(store.Open(folder.path()));
    store.SetInt("k", 1);
    // Saved first as an integer, so the second Save has to replace the type as well as the value
    // of a row already in the file.
    ASSERT_TRUE(store.Save());
    store.SetString("k", "now text");
    ASSERT_TRUE(store.Save());
    Reopen();
    ExpectReads(store, "k", std::string("now text"));
}

TEST_F(PrefsStoreTest, WritesAfterTheLastSaveAreGoneAfterReopen) {
    ASSERT_TRUE(store.Open(folder.path()));
    store.SetInt("saved", 1);
    store.SetString("changed", "before");
    ASSERT_TRUE(store.Save());

    store.SetInt("unsaved", 2);
    store.SetString("changed", "after");
    // Together with the two lines above this covers the three kinds of unsaved change: a new key,
    // a changed one and a deleted one.
    store.Delete("saved");
    EXPECT_FALSE(store.HasKey("saved"));  // memory changes at once
    EXPECT_EQ(store.GetInt("unsaved"), 2);

    Reopen();
    EXPECT_EQ(store.GetInt("saved"), 1);
    EXPECT_EQ(store.GetString("changed"), "before");
    EXPECT_FALSE(store.HasKey("unsaved"));
}

TEST_F(PrefsStoreTest, DeleteAndDeleteAllReachTheFileOnSave) {
    ASSERT_TRUE(store.Open(folder.path()));
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetInt("c", 3);
    ASSERT_TRUE(store.Save());

    store.Delete("b");
    // Deleting a key that was never there is allowed and must not make the Save fail.
    store.Delete("never-existed");
    ASSERT_TRUE(store.Save());
    Reopen();
    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_TRUE(store.HasKey("c"));

    // DeleteAll without a Save changes nothing on disk.
    store.DeleteAll();
    EXPECT_TRUE(store.All().empty());
    Reopen();
    // "a" and "c" are back, since the cleared memory was never saved.
    EXPECT_EQ(store.All().size(), 2u);

    // A key written after DeleteAll survives the same Save that clears the rest.
    store.DeleteAll();
    store.SetString("d", "kept");
    ASSERT_TRUE(store.Save());
    Reopen();
    ASSERT_EQ(store.All().size(), 1u);
    EXPECT_EQ(store.GetString("d"), "kept");
}

TEST_F(PrefsStoreTest, AFolderThatCannotBeMadeLeavesAMemoryOnlyStoreWhoseSaveFails) {
    // A file where a parent folder is needed stops the creation for every user, root included,
    // which permission bits would not.
    WriteFile(folder / "in-the-way", "a file, not a folder");
    LogCapture logs;
    EXPECT_FALSE(store.Open(folder / "in-the-way" / "data"));
    EXPECT_FALSE(store.IsOpen());
    EXPECT_TRUE(logs.Contains("cannot create the data folder"));

    store.SetInt("k", 4);
    EXPECT_EQ(store.GetInt("k"), 4);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(logs.Contains("Save without an open store"));
}

// ---------------------------------------------------------------------------------------------
// A process killed without warning

std::string NumberedKey(int k) {
    // Shared by the child that writes the rounds and the parent that checks them, so both use the
    // same names.
    std::string key = "k";
    key += std::to_string(k);
    return key;
}

// Forks a child that runs `body` and never returns into the test framework.
template <class Body>
pid_t Fork(Body body) {
    // Gives the parent the child's pid, or -1 if the fork failed, which callers check with
    // ASSERT_GT(pid, 0).
    pid_t pid = fork();
    if (pid == 0) {
        body();
        // _exit skips exit handlers and the flushing of stdio buffers copied from the parent,
        // which would otherwise print test output twice.
        _exit(0);
    }
    return pid;
}

TEST_F(PrefsStoreTest, AProcessKilledRightAfterSaveKeepsEverySavedValueAndAnIntactFile) {
    pid_t pid = Fork([&] {
        PrefsStore child;
        // The exit codes tell the failures apart in the parent's message: 3 for Open, 4 for Save,
        // 5 for outliving the kill and, in the next test, 6 for the pipe.
        if (!child.Open(folder.path())) _exit(3);
        for (auto& [key, value] : kValues) Set(child, key, value);
        if (!child.Save()) _exit(4);
        // Changed after the Save, so the parent must still read 12 here.
        child.SetInt("SlotCount", 999);
        child.SetString("unsaved", "lost");
        kill(getpid(), SIGKILL);  // no destructor, no close, no checkpoint
        _exit(5);
    });
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // False means the child ended by itself, so its exit code is printed to show which step
    // failed.
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    // Asked of SQLite before the store opens the file, so that a store which moved a damaged file
    // aside could not hide the damage.
    EXPECT_EQ(QueryRaw(File(), "PRAGMA integrity_check"), "ok");
    LogCapture logs;
    ASSERT_TRUE(store.Open(folder.path()));
    EXPECT_FALSE(logs.Contains("damaged"));
    EXPECT_EQ(store.All().size(), kValues.size());
    for (auto& [key, value] : kValues) ExpectReads(store, key, value);
    EXPECT_FALSE(store.HasKey("unsaved"));
}

// Each child goes on from the last saved round, rewriting every key per round and reporting a
// round only once its Save has returned. The kill lands at a different moment inside a Save each
// time; whatever the moment, the file holds one whole round, at least the last one reported.
TEST_F(PrefsStoreTest, AProcessKilledWhileSavingLeavesTheLastWholeSaveAndNoHalfOfOne) {
    // Forty texts of about 2000 bytes make some 80 KB per Save, spread over many pages, which
    // gives the kill room to land partway.
    constexpr int kKeys = 40;
    const int delaysMicros[] = {0, 50, 150, 300, 600, 1000, 2000, 4000};
    for (int delay : delaysMicros) {
        SCOPED_TRACE("kill " + std::to_string(delay) + " us after a Save began");
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t pid = Fork([&] {
            close(pipeFds[0]);
            PrefsStore child;
            if (!child.Open(folder.path())) _exit(3);
            const std::string padding(2000, 'p');
            for (int32_t round = static_cast<int32_t>(child.GetInt("round")) + 1;; ++round) {
                for (int k = 0; k < kKeys; ++k) child.SetString(NumberedKey(k), std::to_string(round) + padding);
                child.SetInt("round", round);
                // The sign separates the two messages: -16 says that the Save of round 16 is about
                // to start, 16 that it has returned. Rounds therefore have to be positive.
                int32_t starting = -round;
                if (write(pipeFds[1], &starting, sizeof starting) != sizeof starting) _exit(6);
                if (!child.Save()) _exit(4);
                if (write(pipeFds[1], &round, sizeof round) != sizeof round) _exit(6);
            }
        });
        ASSERT_GT(pid, 0);
        // The parent's copy of the write end must go, or read would never report the end of the
        // pipe if the child died early and the loop would hang.
        close(pipeFds[1]);

        // Let a few rounds complete, then kill inside the next Save.
        int32_t lastReported = 0, message = 0, completed = 0;
        // Stops only at a start message with five rounds complete. After the reports 11 to 15, the
        // message -16 ends the loop, and the delay below counts from the start of that Save.
        while (read(pipeFds[0], &message, sizeof message) == sizeof message) {
            if (message > 0) {
                lastReported = message;
                ++completed;
            } else if (completed >= 5) {
                break;
            }
        }
        if (delay > 0) usleep(static_cast<useconds_t>(delay));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        close(pipeFds[0]);
        // A child that gave up early closes the pipe and so ends the loop above; it then shows
        // here as an exit code instead of a signal.
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
        ASSERT_GE(completed, 5);

        ASSERT_EQ(QueryRaw(File(), "PRAGMA integrity_check"), "ok");
        ASSERT_TRUE(store.Open(folder.path()));
        int64_t saved = store.GetInt("round", -1);
        // May be higher than the last report: a Save can finish in the delay, or just before the
        // kill, without its report being read.
        EXPECT_GE(saved, lastReported);
        for (int k = 0; k < kKeys; ++k) {
            auto text = store.GetString(NumberedKey(k));
            // Each text is the round number followed by padding, so everything before the first
            // 'p' is the round: "16ppp..." gives "16". Keys from two different rounds would mean
            // half a Save.
            ASSERT_EQ(text.substr(0, text.find('p')), std::to_string(saved)) << "key k" << k;
        }
        // An SQLite connection must not be carried into a forked child, so the store is closed
        // before the next pass forks.
        store.Close();
    }
}

// ---------------------------------------------------------------------------------------------
// Damaged files

struct Damage {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and get all
    // they need from the folder.
    void (*make)(const std::filesystem::path& folder);
};

// GoogleTest finds this overload by argument type and prints the name instead of the raw bytes of
// the struct.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

// 200 values of 100 bytes make at least 20,000 bytes, enough for several pages behind the first.
// The writer is destroyed on return, before the caller touches the file.
void MakeValidFileWithRows(const std::filesystem::path& folder) {
    PrefsStore writer;
    ASSERT_TRUE(writer.Open(folder));
    for (int i = 0; i < 200; ++i) writer.SetString("key" + std::to_string(i), std::string(100, 'v'));
    ASSERT_TRUE(writer.Save());
}

const Damage kDamages[] = {
    {"garbage", [](const std::filesystem::path& folder) {
         std::string junk;
         // The same bytes on every run, starting with 0 and 138 (7919 % 251), so the file does not
         // begin with SQLite's header text.
         for (int i = 0; i < 5000; ++i) junk += static_cast<char>((i * 7919) % 251);
         WriteFile(folder / "prefs.db", junk);
     }},
    {"scribbled pages behind a good header", [](const std::filesystem::path& folder) {
         MakeValidFileWithRows(folder);
         auto bytes = ReadFile(folder / "prefs.db");
         ASSERT_GT(bytes.size(), 8192u);
         // The first 4096 bytes stay, header included, so the file still looks like a database
         // until its later pages are read. The i % 13 keeps the scribble from being one repeated
         // byte.
         for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5 ^ (i % 13));
         WriteFile(folder / "prefs.db", bytes);
     }},
    {"a folder in its place", [](const std::filesystem::path& folder) {
         // The inner folder keeps it from being empty, so a plain remove would fail and only
         // moving it away clears the name.
         std::filesystem::create_directories(folder / "prefs.db" / "inside");
     }},
};

class PrefsStoreDamageTest : public PrefsStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(PrefsStoreDamageTest, IsMovedAsideAndAFreshStoreTakesItsPlace) {
    GetParam().make(folder.path());
    // Stays empty when a folder stands in the file's place; the byte comparisons below are then
    // left out and only the existence of the copy is checked.
    auto damagedBytes = std::filesystem::is_regular_file(File()) ? ReadFile(File()) : "";

    LogCapture logs;
    ASSERT_TRUE(store.Open(folder.path()));
    EXPECT_TRUE(store.IsOpen());
    EXPECT_TRUE(store.All().empty());
    EXPECT_EQ(logs.Count("is damaged"), 1);
    auto kept = folder / "prefs.db.damaged-1";
    ASSERT_TRUE(std::filesystem::exists(kept));
    if (!damagedBytes.empty()) {
        EXPECT_EQ(ReadFile(kept), damagedBytes);
    }

    // The fresh store works, and a second damage keeps the first copy.
    store.SetInt("fresh", 1);
    ASSERT_TRUE(store.Save());
    Reopen();
    EXPECT_EQ(store.GetInt("fresh"), 1);
    store.Close();

    WriteFile(File(), "not a database either");
    ASSERT_TRUE(store.Open(folder.path()));
    EXPECT_TRUE(store.All().empty());
    // The number goes up to a free name, so the earlier copy is not overwritten.
    EXPECT_TRUE(std::filesystem::exists(folder / "prefs.db.damaged-2"));
    if (!damagedBytes.empty()) {
        EXPECT_EQ(ReadFile(kept), damagedBytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, PrefsStoreDamageTest, ::testing::ValuesIn(kDamages), RowName());

TEST_F(PrefsStoreTest, RowsWhoseValueDoesNotMatchTheirKindAreSkippedAndTheRestLoads) {
    ASSERT_TRUE(store.Open(folder.path()));
    store.SetInt("good", 1);
    store.SetString("text-marked-int", "x");
    ASSERT_TRUE(store.Save());
    store.Close();
    // Raw SQL is needed because the setters write a value and its kind together. Here the text "x"
    // stays while its kind changes, and the next statement adds a kind the store does not know.
    // That INSERT names no columns, so it relies on prefs having exactly three.
    EXPECT_EQ(QueryRaw(File(), "UPDATE prefs SET kind = 0 WHERE key = 'text-marked-int'"), "<done>");
    EXPECT_EQ(QueryRaw(File(), "INSERT INTO prefs VALUES ('unknown-kind', 9, 1)"), "<done>");

    LogCapture logs;
    ASSERT_TRUE(store.Open(folder.path()));
    EXPECT_EQ(store.GetInt("good"), 1);
    EXPECT_FALSE(store.HasKey("text-marked-int"));
    EXPECT_FALSE(store.HasKey("unknown-kind"));
    EXPECT_TRUE(logs.Contains("text-marked-int"));
    EXPECT_TRUE(logs.Contains("unknown-kind"));
    // Single bad rows do not make the file count as damaged, so it is not moved aside.
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.db.damaged-1"));
}

// ---------------------------------------------------------------------------------------------
// A device that refuses: the file is sound, only the disk or its permissions stand in the way.
// Nothing is moved or changed; the store plays on what it can read, or says why it cannot.

const std::string kRecordKey = "ROvaredData";
const std::string kRecord = R"({"Gold":1234})";

// A saved game, closed cleanly: everything sits in prefs.db.
void MakeSave(const std::filesystem::path& folder) {
    PrefsStore writer;
    ASSERT_TRUE(writer.Open(folder, kRecordKey));
    writer.SetString(kRecordKey, kRecord);
    writer.SetInt("SlotCount", 7);
    ASSERT_TRUE(writer.Save());
}

// The names in the folder, for "nothing was moved or added beside the save".
std::set<std::string> Names(const std::filesystem::path& folder) {
    // A set, because a directory is listed in no fixed order and the names are compared as a
    // whole.
    std::set<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// Looks for a part of the name, so numbered copies and their logs, such as prefs.db.lost-1-wal,
// are found too.
bool NoneMovedAside(const std::filesystem::path& folder) {
    for (auto& name : Names(folder))
        if (name.find(".damaged") != std::string::npos || name.find(".lost") != std::string::npos) return false;
    return true;
}

// ReadOnly means that Open succeeds and reads work while every Save fails. Unreadable means that
// Open itself fails and LastError says why.
enum class Outcome { ReadOnly, Unreadable };

struct Refusal {
    const char* name;
    const char* target;  // "" for the folder, else a file in it
    DiskFault fault;
    Outcome outcome;
    const char* says;  // in the log line and in SaveProblem or LastError
    int mode;          // the permission bits that make the same fault for real, -1 where none do
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

// A row without permission bits has the mode -1, since 0 is itself a mode used in this table.
const Refusal kRefusals[] = {
    {"full disk", "", DiskFault::Full, Outcome::ReadOnly, "disk I/O error", -1},
    {"prefs.db at mode 000", "prefs.db", DiskFault::NoAccess, Outcome::Unreadable, "Permission denied", 0},
    {"data folder at mode 000", "", DiskFault::NoAccess, Outcome::Unreadable, "Permission denied", 0},
    {"read-only folder", "", DiskFault::ReadOnlyFolder, Outcome::ReadOnly, "Permission denied", 0555},
    {"read-only file", "prefs.db", DiskFault::ReadOnlyFile, Outcome::ReadOnly, "is read-only", 0444},
};

class PrefsStoreRefusalTest : public PrefsStoreTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(PrefsStoreRefusalTest, LeavesTheSaveAsItIsAndSaysWhatHappened) {
    const Refusal& r = GetParam();
    MakeSave(folder.path());
    const std::string savedBytes = ReadFile(File());
    {
        // The fault lasts as long as this object. The block ends it before the file is compared
        // and opened again, while store.Close() still runs under it, so closing is covered by the
        // byte comparison too.
        FaultyDisk disk;
        // Joining an empty target would add a trailing separator and so give a different path,
        // hence the separate case for the folder.
        disk.Set(std::string(r.target).empty() ? folder.path() : folder / r.target, r.fault);
        LogCapture logs;
        const bool opened = store.Open(folder.path(), kRecordKey);
        EXPECT_EQ(logs.Count("damaged"), 0) << logs.Text();
        // The reason is logged once for the whole block, not again by the failing saves further
        // down.
        EXPECT_EQ(logs.Count(r.says), 1) << logs.Text();
        if (r.outcome == Outcome::Unreadable) {
            EXPECT_FALSE(opened);
            EXPECT_NE(store.LastError().find("cannot read"), std::string::npos) << store.LastError();
            EXPECT_NE(store.LastError().find(r.says), std::string::npos) << store.LastError();
            EXPECT_FALSE(store.HasKey(kRecordKey));
        } else {
            ASSERT_TRUE(opened) << store.LastError();
            EXPECT_TRUE(store.IsReadOnly());
            // The player goes on with what was saved ...
            EXPECT_EQ(store.GetString(kRecordKey), kRecord);
            EXPECT_EQ(store.GetInt("SlotCount"), 7);
            // ... is told once why it is not saved ...
            EXPECT_NE(store.SaveProblem().find(r.says), std::string::npos) << store.SaveProblem();
            // The first take returns the problem and the second nothing, so a caller can show it
            // once without a flag of its own.
            EXPECT_EQ(store.TakeSaveProblem(), store.SaveProblem());
            EXPECT_EQ(store.TakeSaveProblem(), std::nullopt);
            // ... and every save fails without a word more.
            store.SetString(kRecordKey, R"({"Gold":99})");
            EXPECT_FALSE(store.Save());
            EXPECT_FALSE(store.Save());
            EXPECT_EQ(logs.Count("cannot be written"), 1) << logs.Text();
            // The only line is the one from Open, holding both the reason and "cannot be written";
            // the two failed saves add none.
            EXPECT_EQ(logs.Lines().size(), 1u) << logs.Text();
        }
        store.Close();
    }
    // Byte for byte as it was, nothing moved aside; once the device lets it, the save is whole.
    EXPECT_TRUE(ReadFile(File()) == savedBytes) << "prefs.db changed";
    EXPECT_TRUE(NoneMovedAside(folder.path())) << ::testing::PrintToString(Names(folder.path()));
    // A new capture, so that the clean Open below is judged by its own lines alone.
    LogCapture logs;
    ASSERT_TRUE(store.Open(folder.path(), kRecordKey));
    EXPECT_FALSE(store.IsReadOnly());
    EXPECT_EQ(store.GetString(kRecordKey), kRecord);
    EXPECT_TRUE(logs.Lines().empty()) << logs.Text();
    store.SetInt("after", 1);
    EXPECT_TRUE(store.Save());
}

// The same faults made with the permission bits themselves, where they stop the process.
TEST_P(PrefsStoreRefusalTest, TheSameWithRealPermissionBits) {
    const Refusal& r = GetParam();
    if (r.mode < 0) GTEST_SKIP() << "no permission bits fill a disk; the faulty-disk case covers it";
    if (geteuid() == 0) GTEST_SKIP() << "running as root, whom permission bits do not stop; the faulty-disk case covers it";
    MakeSave(folder.path());
    const std::string savedBytes = ReadFile(File());
    const auto target = std::string(r.target).empty() ? folder.path() : folder / r.target;
    const auto before = std::filesystem::status(target).permissions();
    // From here until the bits are restored only EXPECT checks are used: a fatal one would leave
    // the test at once with the folder still locked, where it could not be cleaned up.
    std::filesystem::permissions(target, static_cast<std::filesystem::perms>(r.mode));
    LogCapture logs;
    const bool opened = store.Open(folder.path(), kRecordKey);
    // Only the read-only rows open; at mode 000 nothing can be read, so Open has to fail.
    EXPECT_EQ(opened, r.outcome == Outcome::ReadOnly) << store.LastError();
    if (opened) {
        EXPECT_TRUE(store.IsReadOnly());
        EXPECT_EQ(store.GetString(kRecordKey), kRecord);
        store.SetInt("x", 1);
        EXPECT_FALSE(store.Save());
    }
    EXPECT_EQ(logs.Count("damaged"), 0) << logs.Text();
    // Closed while the bits still apply, so that closing has no chance to write to the file once
    // it is allowed again.
    store.Close();
    // Restored before the comparison, because at mode 000 the test itself could not read the file
    // or list the folder.
    std::filesystem::permissions(target, before);
    EXPECT_TRUE(ReadFile(File()) == savedBytes) << "prefs.db changed";
    EXPECT_TRUE(NoneMovedAside(folder.path())) << ::testing::PrintToString(Names(folder.path()));
}

INSTANTIATE_TEST_SUITE_P(Kinds, PrefsStoreRefusalTest, ::testing::ValuesIn(kRefusals), RowName());

// ---------------------------------------------------------------------------------------------
// A write-ahead log SQLite cannot read: it passes over the frames that do not check out, so the
// store opens as it was before them, and the next write would start the log afresh.

// A save that lives only in the log: the process is killed before anything checkpoints it.
void MakeSaveInTheLog(const std::filesystem::path& folder) {
    pid_t pid = Fork([&] {
        PrefsStore child;
        if (!child.Open(folder, kRecordKey)) _exit(3);
        // The trailing spaces and the 6000 bytes below fill several pages, so the log holds more
        // than one frame and damage to the first has others behind it.
        child.SetString(kRecordKey, kRecord + std::string(3000, ' '));
        child.SetString("config_l", std::string(6000, 'c'));
        if (!child.Save()) _exit(4);
        kill(getpid(), SIGKILL);
        _exit(5);
    });
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));
}

struct LogDamage {
    const char* name;
    void (*make)(std::string& wal);
};

void PrintTo(const LogDamage& d, std::ostream* os) { *os << d.name; }

// Sizes from SQLite's log format: one header for the file, then one before each page. The first
// page therefore starts at byte 32 + 24 = 56.
constexpr size_t kWalHeader = 32, kFrameHeader = 24;

// The cut leaves 32 + 24 + 1000 = 1056 bytes, less than one whole frame. The flipped bit in the
// page sits at byte 256, and byte 9 lies inside the file header. SQLite's checksums run on from
// frame to frame, so a bad first frame also takes the sound ones behind it out of use.
const LogDamage kLogDamages[] = {
    {"truncated in its first frame", [](std::string& wal) { wal.resize(kWalHeader + kFrameHeader + 1000); }},
    {"zeroed", [](std::string& wal) { wal.assign(wal.size(), '\0'); }},
    {"a bit flipped in the first page", [](std::string& wal) { wal[kWalHeader + kFrameHeader + 200] ^= 0x10; }},
    {"a bit flipped in the header", [](std::string& wal) { wal[9] ^= 0x01; }},
};

class PrefsStoreLogDamageTest : public PrefsStoreTest, public ::testing::WithParamInterface<LogDamage> {};

TEST_P(PrefsStoreLogDamageTest, KeepsCopiesOfBothFilesBeforeAnythingIsWrittenAndSaysSo) {
    MakeSaveInTheLog(folder.path());
    const auto wal = folder / "prefs.db-wal";
    std::string walBytes = ReadFile(wal);
    // Makes sure the save really is in the log and that the offsets used by the damage functions
    // lie inside it.
    ASSERT_GT(walBytes.size(), 3 * 4096u);
    GetParam().make(walBytes);
    WriteFile(wal, walBytes);
    // Taken before Open, since the copies have to match both files as they were before the store
    // touched them.
    const std::string mainBytes = ReadFile(File());

    LogCapture logs;
    ASSERT_TRUE(store.Open(folder.path(), kRecordKey));
    // The record was only in the log, so once its frames are passed over the key is missing
    // although Open succeeded.
    EXPECT_FALSE(store.HasKey(kRecordKey));
    EXPECT_EQ(logs.Count("did not read"), 1) << logs.Text();
    EXPECT_EQ(logs.Count("prefs.db.lost-1"), 1) << logs.Text();
    // The next save writes the log afresh; the copies keep what the files held.
    store.SetString(kRecordKey, "{}");
    ASSERT_TRUE(store.Save());
    store.Close();
    // (Compared as booleans: a failure would print the binary files.)
    EXPECT_TRUE(ReadFile(folder / "prefs.db.lost-1") == mainBytes);
    EXPECT_TRUE(ReadFile(folder / "prefs.db.lost-1-wal") == walBytes);
    // Beside the numbered copies, no file with an .opening name may remain after Open, Save and
    // Close.
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.db.opening"));
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.db.opening-wal"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, PrefsStoreLogDamageTest, ::testing::ValuesIn(kLogDamages), RowName());

TEST_F(PrefsStoreTest, ASoundLogAfterAKillIsReplayedWithNoCopyAndAFirstStartRaisesNoAlarm) {
    LogCapture logs;
    ASSERT_TRUE(store.Open(folder.path(), kRecordKey));  // a first start: no record, and no files to hold one
    // Closed before the helper forks; the child then opens the same folder with a store of its
    // own.
    store.Close();
    MakeSaveInTheLog(folder.path());
    ASSERT_TRUE(store.Open(folder.path(), kRecordKey));
    // The stored text is padded with 3000 spaces, so only its first 13 characters, the length of
    // kRecord, are compared.
    EXPECT_EQ(store.GetString(kRecordKey).substr(0, kRecord.size()), kRecord);
    // The capture began before the first Open, so this covers the first start as well as the
    // replay.
    EXPECT_TRUE(logs.Lines().empty()) << logs.Text();
    // The store is still open, so its log and shared-memory file are expected beside prefs.db.
    // Comparing the whole set also rules out any copy.
    EXPECT_EQ(Names(folder.path()), (std::set<std::string>{"prefs.db", "prefs.db-shm", "prefs.db-wal"}));
}

}  // namespace
