// The table save: what lies on the table comes back at the next run, the first run ignores any
// save, and a damaged save is kept aside while the table starts fresh.
#include "gamerun_fixture.h"

#include "engine/platform/PrefsStore.h"
#include "game/core/StorageKeys.h"
#include "game/table/BigCashIconItem.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <tuple>

namespace {

struct Laid {
    std::string kind;
    int type;
    engine::Vec3 position;
};

std::vector<Laid> TableNow() {
    std::vector<Laid> out;
    for (auto& [id, item] : TableItemManager::Existing()->dataItems()) {
        int type = 0;
        if (auto* coin = dynamic_cast<Coin*>(item)) type = static_cast<int>(coin->coinType);
        if (auto* icon = dynamic_cast<BigCashIconItem*>(item)) type = icon->Type;
        out.push_back({std::string(TableItemTypeName(item->itemType)), type, item->transform().position()});
    }
    std::sort(out.begin(), out.end(), [](const Laid& a, const Laid& b) {
        return std::tie(a.kind, a.type, a.position.x, a.position.z) < std::tie(b.kind, b.type, b.position.x, b.position.z);
    });
    return out;
}

class TableSave : public TableRun {
protected:
    // Frames until the table holds `count` registered items (the restore registers a frame later).
    // Up to 20 s: the loading screen runs up to 15 s when the configuration answer comes late.
    bool RunUntilCount(size_t count) {
        for (int i = 0; i < 1200; ++i) {
            if (Items() && Items()->ItemCount() == count) return true;
            game->Frames(1);
        }
        return false;
    }
    void WriteSave(const std::string& text) {
        auto& prefs = engine::PrefsStore::Instance();
        prefs.SetString(StorageKeys::tabledata, text);
        prefs.Save();
    }
};

TEST_F(TableSave, PauseThenRestartLaysTheSameTableOutAgain) {
    Boot();
    Data().CardNum = 100;
    Data().TotalTokenUse = 100;  // normal taps: gold coins and prize items too
    ASSERT_TRUE(game->Spawn("Chip", 3, 0.3f, 0.6f));
    ASSERT_TRUE(game->Spawn("Coin", 14, 0.7f, 0.6f));
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(game->Tap(0.1f + 0.1f * i, 0.6f));
        game->Advance(0.25);
    }
    game->Advance(3.0);
    game->Pause();
    const std::vector<Laid> saved = TableNow();
    ASSERT_GT(saved.size(), 10u);
    ASSERT_TRUE(engine::PrefsStore::Instance().HasKey(StorageKeys::tabledata));
    // Each item's pose is written as it is at the save, also for items that have long lain still
    // (or been pushed since they last moved on their own).
    std::vector<Laid> written;
    const auto record = nlohmann::json::parse(engine::PrefsStore::Instance().GetString(StorageKeys::tabledata));
    for (auto& text : record["datas"]) {
        auto item = nlohmann::json::parse(text.get<std::string>());
        const int type = item.contains("coinType") ? item["coinType"].get<int>() : item.value("Type", 0);
        written.push_back({std::string(TableItemTypeName(static_cast<TableItemType>(item["itemType"].get<int>()))), type,
                           {item["pos"]["x"].get<float>(), item["pos"]["y"].get<float>(), item["pos"]["z"].get<float>()}});
    }
    std::sort(written.begin(), written.end(), [](const Laid& a, const Laid& b) {
        return std::tie(a.kind, a.type, a.position.x, a.position.z) < std::tie(b.kind, b.type, b.position.x, b.position.z);
    });
    ASSERT_EQ(written.size(), saved.size());
    for (size_t i = 0; i < saved.size(); ++i) {
        SCOPED_TRACE(saved[i].kind + " " + std::to_string(saved[i].type));
        EXPECT_EQ(written[i].kind, saved[i].kind);
        EXPECT_LT(glm::length(written[i].position - saved[i].position), 1e-5f);
    }

    ASSERT_TRUE(game->Restart()) << game->Error();
    ASSERT_TRUE(RunUntilCount(saved.size()))
        << "the restored table has " << (Items() ? static_cast<long>(Items()->ItemCount()) : -1L) << " items";
    const std::vector<Laid> back = TableNow();
    ASSERT_EQ(back.size(), saved.size());
    // Restored items get new registry ids, so pair each saved item with the nearest unused
    // restored item of its kind and type.
    std::vector<bool> used(back.size(), false);
    for (const Laid& was : saved) {
        SCOPED_TRACE(was.kind + " " + std::to_string(was.type));
        int best = -1;
        float bestDistance = 1e9f;
        for (size_t j = 0; j < back.size(); ++j) {
            if (used[j] || back[j].kind != was.kind || back[j].type != was.type) continue;
            float d = glm::length(back[j].position - was.position);
            if (d < bestDistance) {
                bestDistance = d;
                best = static_cast<int>(j);
            }
        }
        ASSERT_GE(best, 0) << "no restored item of this kind and type is left";
        used[best] = true;
        // One frame of lag between the physics and the saved copy, and a frame of fall after it.
        EXPECT_NEAR(back[best].position.x, was.position.x, 0.05f);
        EXPECT_NEAR(back[best].position.y, was.position.y, 0.05f);
        EXPECT_NEAR(back[best].position.z, was.position.z, 0.05f);
    }
}

TEST_F(TableSave, TheFirstRunIgnoresASavedTable) {
    // A save left in the store before the very first run (a record that is new).
    ASSERT_TRUE(engine::PrefsStore::Instance().Open(dir / "data"));
    nlohmann::json item = {{"IsShakeCoin", false}, {"itemType", 0}, {"startDropSpeed", 5},
                           {"pos", {{"x", 0}, {"y", 0.2}, {"z", -1}}}, {"rotation", {{"x", 0}, {"y", 0}, {"z", 0}}},
                           {"scale", {{"x", 2.6}, {"y", 2.6}, {"z", 2.6}}}, {"coinType", 14}};
    WriteSave(nlohmann::json{{"datas", {item.dump(), item.dump()}}}.dump());
    engine::PrefsStore::Instance().Close();

    Boot();
    game->Frames(5);
    EXPECT_FALSE(Data().FirstEnter) << "the first run has started";
    EXPECT_GT(Items()->ItemCount(), 20u) << "the scene's own coins stay";
    for (auto& [id, it] : Items()->dataItems()) {
        if (auto* coin = dynamic_cast<Coin*>(it)) {
            EXPECT_NE(coin->coinType, CoinType::Coin500) << "nothing restored";
        }
    }
}

TEST_F(TableSave, ADamagedSaveIsKeptAsideAndTheTableStartsFresh) {
    Boot();
    game->Quit();
    const std::string damaged = "{\"datas\": [\"{\\\"itemType\\\": 0, \\\"po";
    ASSERT_TRUE(engine::PrefsStore::Instance().Open(dir / "data"));
    WriteSave(damaged);
    engine::PrefsStore::Instance().Close();

    engine::LogCapture logs;
    ASSERT_TRUE(game->Boot()) << game->Error();
    RunUntilPlayable();
    game->Frames(3);
    EXPECT_TRUE(logs.Contains(StorageKeys::tabledata)) << "one line names the damaged record";
    auto& prefs = engine::PrefsStore::Instance();
    EXPECT_EQ(prefs.GetString(std::string(StorageKeys::tabledata) + StorageKeys::DamagedSuffix), damaged);
    EXPECT_EQ(Items()->ItemCount(), 0u) << "a later run drops the scene's coins and restores nothing";

    // The next save writes a sound record again, the kept copy stays.
    game->Pause();
    auto fresh = nlohmann::json::parse(prefs.GetString(StorageKeys::tabledata), nullptr, false);
    ASSERT_FALSE(fresh.is_discarded());
    EXPECT_TRUE(fresh["datas"].is_array());
    EXPECT_EQ(prefs.GetString(std::string(StorageKeys::tabledata) + StorageKeys::DamagedSuffix), damaged);
}

TEST_F(TableSave, OneUnreadableItemIsLeftOutAndTheRestComesBack) {
    Boot();
    game->Quit();
    nlohmann::json good = {{"IsShakeCoin", false}, {"itemType", 3}, {"startDropSpeed", 5},
                           {"pos", {{"x", 0.5}, {"y", 0.1}, {"z", -1}}}, {"rotation", {{"x", 0}, {"y", 0}, {"z", 0}}},
                           {"scale", {{"x", 1.8}, {"y", 1.8}, {"z", 1.8}}}, {"Type", 3}};
    nlohmann::json unknownKind = good;
    unknownKind["itemType"] = 42;
    const std::string text = nlohmann::json{{"datas", {good.dump(), "not an item", unknownKind.dump()}}}.dump();
    ASSERT_TRUE(engine::PrefsStore::Instance().Open(dir / "data"));
    WriteSave(text);
    engine::PrefsStore::Instance().Close();

    engine::LogCapture logs;
    ASSERT_TRUE(game->Boot()) << game->Error();
    RunUntilPlayable();
    ASSERT_TRUE(RunUntilCount(1));
    auto* icon = dynamic_cast<BigCashIconItem*>(Items()->dataItems().begin()->second);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Type, 3) << "the row-3 icon comes back as itself";
    EXPECT_NEAR(icon->transform().localScale.x, 1.8f, 1e-4f);
    EXPECT_TRUE(logs.Contains("did not read"));
    EXPECT_EQ(engine::PrefsStore::Instance().GetString(std::string(StorageKeys::tabledata) + StorageKeys::DamagedSuffix),
              text);
}

}  // namespace
