/*
 * Chooses the folder for an app's saved data and, when asked, makes it. Locate only decides,
 * stopping at the first source that gives an answer and touching nothing on disk. Resolve takes
 * that answer, creates the folder with its parents, and turns a failure of either step into a log
 * line and an empty result.
 */
#include "engine/platform/DataFolder.h"

#include "engine/core/Log.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

std::optional<std::filesystem::path> HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home);
    // With HOME unset or empty, the user's entry in the password database can still name a home.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir)
        return std::filesystem::path(pw->pw_dir);
    return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> DataFolder::Locate(const std::string& appFolder,
                                                        const std::filesystem::path& explicitFolder) {
    // Used exactly as given: appFolder is not appended.
    if (!explicitFolder.empty()) return explicitFolder;
    // The XDG rules ignore a relative XDG_DATA_HOME.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / appFolder;
    auto home = HomeFolder();
    if (!home) return std::nullopt;
    return *home / ".local" / "share" / appFolder;
}

std::optional<std::filesystem::path> DataFolder::Resolve(const std::string& appFolder,
                                                         const std::filesystem::path& explicitFolder) {
    auto folder = Locate(appFolder, explicitFolder);
    if (!folder) {
        Log::Error("DataFolder: no home folder and no XDG_DATA_HOME; give the data folder with --data-dir");
        return std::nullopt;
    }
    std::error_code ec;
    std::filesystem::create_directories(*folder, ec);
    // The folder test also catches a path held by something else when ec is clear, hence the
    // fallback text below.
    if (ec || !std::filesystem::is_directory(*folder, ec)) {
        Log::Error("DataFolder: cannot create the data folder {}: {}", folder->string(),
                   ec ? ec.message() : "a file of that name is in the way");
        return std::nullopt;
    }
    return folder;
}

}  // namespace engine
