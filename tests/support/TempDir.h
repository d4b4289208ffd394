#pragma once
// A fresh folder for one test, removed afterwards (keep it with COINPUSHER_KEEP_TEST_DIRS=1).
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>

class TempDir {
public:
    explicit TempDir(const std::string& prefix = "coinpusher-test") {
        std::random_device rd;
        auto base = std::filesystem::temp_directory_path();
        // create_directory is false when the folder exists: try another name (parallel test runs).
        do {
            path_ = base / (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        } while (!std::filesystem::create_directory(path_));
    }
    ~TempDir() {
        if (std::getenv("COINPUSHER_KEEP_TEST_DIRS")) return;
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};
