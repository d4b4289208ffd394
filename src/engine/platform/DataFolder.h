#pragma once
// Where the game keeps its saved data: one folder per install.
//   an explicit folder (--data-dir), else $XDG_DATA_HOME/coinpusher/, else ~/.local/share/coinpusher/
#include <filesystem>
#include <optional>

namespace engine {

class DataFolder {
public:
    // Resolves the folder and creates it. Empty (and a log line) when it cannot be created or
    // no home folder is known.
    static std::optional<std::filesystem::path> Resolve(const std::filesystem::path& explicitFolder = {});

    // The folder Resolve would choose, without creating it.
    static std::optional<std::filesystem::path> Locate(const std::filesystem::path& explicitFolder = {});
};

}  // namespace engine
