#pragma once
// A JSON file a run wrote (a dump, a report), read whole; a file that is missing or does not parse
// reads as a discarded value, so the test's checks on it fail rather than throw.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace support {

inline nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

}  // namespace support
