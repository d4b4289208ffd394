#pragma once
// Where an app keeps its saved data: one folder per install, named by the app.
//   an explicit folder (--data-dir), else $XDG_DATA_HOME/<app>/, else ~/.local/share/<app>/
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class DataFolder {
public:
    // Resolves the folder and creates it. Empty (and a log line) when it cannot be created or
    // no home folder is known.
    static std::optional<std::filesystem::path> Resolve(const std::string& appFolder,
                                                        const std::filesystem::path& explicitFolder = {});

    // The folder Resolve would choose, without creating it.
    static std::optional<std::filesystem::path> Locate(const std::string& appFolder,
                                                       const std::filesystem::path& explicitFolder = {});
};

}  // namespace engine
