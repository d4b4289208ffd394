// A saved game on a device that misbehaves: a full disk, a save without permission, a read-only
// folder or file, a write-ahead log that does not read. Nothing the player saved is lost, moved
// or called damaged; the player is told once, on screen, when progress cannot be saved.
#include "app/Harness.h"
#include "engine/core/Log.h"
#include "engine/platform/PrefsStore.h"
#include "game/config/LanguageManager.h"
#include "game/core/GameDataManager.h"
#include "game/ui/TipsManager.h"
#include "support/FaultyDisk.h"
#include "support/RowName.h"
#include "support/RunOptions.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class StoreFaultsTest : public ::testing::Test {
protected:
    TempDir dir;
    fs::path data = dir / "data";

    std::unique_ptr<Harness> Game() {
        HarnessOptions o = support::RunOptions(data, 3);
        o.clockStart = engine::DateTime::FromParts(2026, 4, 1, 10, 0, 0);
        return std::make_unique<Harness>(o);
    }
    // A player with 1234 gold, saved and quit.
    void SaveAPlayer() {
        auto game = Game();
        ASSERT_TRUE(game->Boot()) << game->Error();
        game->Frames(2);
        ASSERT_TRUE(game->Reward("Gold", 1234 - Gold()));
        game->Quit();
    }
    static int Gold() {
        GameData* data = GameDataManager::Instance().UserData();
        return data ? data->Gold : -1;
    }
    static std::string SaveFailedTip() { return LanguageManager::Instance().GetString("save_failed_tips"); }
    bool NothingMovedAside() const {
        for (auto& entry : fs::directory_iterator(data)) {
            const std::string name = entry.path().filename().string();
            if (name.find(".damaged") != std::string::npos || name.find(".lost") != std::string::npos) return false;
        }
        return true;
    }
};

struct Refusal {
    const char* name;
    const char* target;  // "" for the folder, else a file in it
    DiskFault fault;
    bool readable;       // the game plays on what was saved; else it stops before it starts
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

const Refusal kRefusals[] = {
    {"full disk", "", DiskFault::Full, true},
    {"prefs.db at mode 000", "prefs.db", DiskFault::NoAccess, false},
    {"data folder at mode 000", "", DiskFault::NoAccess, false},
    {"read-only folder", "", DiskFault::ReadOnlyFolder, true},
    {"read-only file", "prefs.db", DiskFault::ReadOnlyFile, true},
};

class StoreRefusalTest : public StoreFaultsTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(StoreRefusalTest, KeepsTheSaveAsItIsAndTellsThePlayer) {
    const Refusal& r = GetParam();
    SaveAPlayer();
    const std::string saved = ReadBytes(data / "prefs.db");
    {
        FaultyDisk disk;
        disk.Set(std::string(r.target).empty() ? data : data / r.target, r.fault);
        engine::LogCapture logs;
        auto game = Game();
        if (!r.readable) {
            ASSERT_FALSE(game->Boot());
            EXPECT_NE(game->Error().find("cannot be used"), std::string::npos) << game->Error();
            EXPECT_NE(game->Error().find("Permission denied"), std::string::npos) << game->Error();
        } else {
            ASSERT_TRUE(game->Boot()) << game->Error();
            game->Frames(2);
            EXPECT_EQ(Gold(), 1234) << "the player goes on with what was saved";
            EXPECT_EQ(TipsManager::Instance().CurrentTip(), SaveFailedTip());
            // Once: after the tip has gone, the saves that keep failing say nothing more.
            game->Advance(TipsManager::kFadeSeconds + 7.0);
            ASSERT_TRUE(game->Reward("Gold", 10));
            for (int i = 0; i < 3; ++i) {
                game->FocusLost();
                game->FocusGained();
                game->Frames(2);
            }
            EXPECT_TRUE(TipsManager::Instance().CurrentTip().empty()) << TipsManager::Instance().CurrentTip();
            EXPECT_EQ(logs.Count("cannot be written"), 1) << logs.Text();
            game->Quit();
        }
        EXPECT_EQ(logs.Count("damaged"), 0) << logs.Text();
    }
    EXPECT_TRUE(ReadBytes(data / "prefs.db") == saved) << "prefs.db changed";
    EXPECT_TRUE(NothingMovedAside());

    // The device fixed: the same player, with no word of trouble.
    engine::LogCapture logs;
    auto game = Game();
    ASSERT_TRUE(game->Boot()) << game->Error();
    game->Frames(2);
    EXPECT_EQ(Gold(), 1234);
    EXPECT_TRUE(TipsManager::Instance().CurrentTip().empty());
    EXPECT_EQ(logs.Count("PrefsStore"), 0) << logs.Text();
}

INSTANTIATE_TEST_SUITE_P(Kinds, StoreRefusalTest, ::testing::ValuesIn(kRefusals), RowName());

// The files as a kill leaves them: the saves still in the write-ahead log, then the log damaged.
// The player record is gone from what SQLite reads; copies of both files are kept before the new
// player's first save, and the log says so.
TEST_F(StoreFaultsTest, ALogThatDoesNotReadKeepsCopiesOfTheFilesBeforeTheNewPlayerIsSaved) {
    std::string mainBytes, walBytes;
    {
        auto game = Game();
        ASSERT_TRUE(game->Boot()) << game->Error();
        game->Frames(2);
        ASSERT_TRUE(game->Reward("Gold", 1234 - Gold()));
        game->FocusLost();  // saved, into the log: nothing checkpoints while the game runs
        mainBytes = ReadBytes(data / "prefs.db");
        walBytes = ReadBytes(data / "prefs.db-wal");
        game->Quit();
    }
    ASSERT_GT(walBytes.size(), 32u + 24u + 300u);
    walBytes[32 + 24 + 300] ^= 0x04;  // a bit flipped in the log's first page
    WriteBytes(data / "prefs.db", mainBytes);
    WriteBytes(data / "prefs.db-wal", walBytes);
    fs::remove(data / "prefs.db-shm");

    engine::LogCapture logs;
    auto game = Game();
    ASSERT_TRUE(game->Boot()) << game->Error();
    game->Frames(2);
    game->FocusLost();
    EXPECT_EQ(logs.Count("did not read"), 1) << logs.Text();
    EXPECT_TRUE(ReadBytes(data / "prefs.db.lost-1") == mainBytes);
    EXPECT_TRUE(ReadBytes(data / "prefs.db.lost-1-wal") == walBytes);
    game->Quit();
}

}  // namespace
