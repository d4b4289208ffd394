#pragma once
// Files shipped with the game, found by a path relative to the assets folder ("tables/Item.json").
// Searched in order: roots set by the app, the build's generated assets, the source assets.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Resources {
public:
    static void SetRoots(std::vector<std::filesystem::path> roots);
    static const std::vector<std::filesystem::path>& Roots();

    static std::optional<std::filesystem::path> Find(const std::string& relative);
    static std::optional<std::string> LoadText(const std::string& relative);
    static std::optional<std::vector<unsigned char>> LoadBytes(const std::string& relative);
    // Every file directly in a folder of the assets, by relative path, sorted.
    static std::vector<std::string> List(const std::string& folder, const std::string& extension = "");
};

}  // namespace engine
