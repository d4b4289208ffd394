#pragma once
// A fresh world for the table, text and test-panel tests: an empty key-value store in its own
// folder, an extra assets root the test can write into (searched before the shipped assets),
// and no tables, texts or text hooks left over from another test.
#include "game/config/LanguageManager.h"
#include "game/config/LanguageText.h"
#include "game/config/TableStore.h"

#include "engine/platform/Device.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

class TablesWorld : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        folder_ = std::filesystem::temp_directory_path() /
                  ("coinpusher-tables-" + std::to_string(rd()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(folder_ / "data");
        std::filesystem::create_directories(folder_ / "assets");
        ASSERT_TRUE(engine::PrefsStore::Instance().Open(folder_ / "data"));
        engine::Resources::SetRoots({folder_ / "assets"});
        engine::Device::SetLocaleOverride("en-US");
        TableStore::Reset();
        LanguageManager::Reset();
        LanguageText::Uninstall();
    }

    void TearDown() override {
        LanguageText::Uninstall();
        LanguageManager::Reset();
        TableStore::Reset();
        engine::Device::SetLocaleOverride("");
        engine::Resources::SetRoots({});
        engine::PrefsStore::Instance().Close();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    // Writes a file under the test's assets root ("tables/Country.json").
    void WriteAsset(const std::string& relative, const std::string& text) {
        const auto path = folder_ / "assets" / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};
