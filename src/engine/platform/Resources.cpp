/*
 * Resolves asset paths against an ordered list of root folders held in one function-local static.
 * Loading goes through Find, so the first root holding a file hides copies in later ones, while
 * List merges all roots. Failures come back as nullopt or an empty list. The root list has no
 * lock.
 */
#include "engine/platform/Resources.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace engine {
namespace {

std::vector<std::filesystem::path> DefaultRoots() {
    std::vector<std::filesystem::path> roots;
#ifdef COINPUSHER_GEN_ASSETS_DIR
    roots.emplace_back(COINPUSHER_GEN_ASSETS_DIR);
#endif
#ifdef COINPUSHER_SOURCE_ASSETS_DIR
    roots.emplace_back(COINPUSHER_SOURCE_ASSETS_DIR);
#endif
    return roots;
}

std::vector<std::filesystem::path>& RootList() {
    static std::vector<std::filesystem::path> roots = DefaultRoots();
    return roots;
}

bool IsSafeRelative(const std::string& relative) {
    std::filesystem::path p(relative);
    // Joining an absolute path to a root with / would discard the root.
    if (p.is_absolute()) return false;
    for (auto& part : p)
        if (part == "..") return false;
    return true;
}

}  // namespace

void Resources::SetRoots(std::vector<std::filesystem::path> roots) {
    auto defaults = DefaultRoots();
    // Defaults go last, so the given roots win. They are rebuilt on each call, so a second call
    // replaces the earlier roots instead of adding to them.
    roots.insert(roots.end(), defaults.begin(), defaults.end());
    RootList() = std::move(roots);
}

const std::vector<std::filesystem::path>& Resources::Roots() { return RootList(); }

std::optional<std::filesystem::path> Resources::Find(const std::string& relative) {
    if (!IsSafeRelative(relative)) {
        Log::Error("Resources: refusing path outside the assets: {}", relative);
        return std::nullopt;
    }
    std::error_code ec;
    for (auto& root : RootList()) {
        auto p = root / relative;
        // With ec, a missing or unreadable root counts as no match instead of throwing.
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(const std::string& relative) {
    auto path = Find(relative);
    if (!path) return std::nullopt;
    // Binary mode keeps line endings as stored.
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<std::vector<unsigned char>> Resources::LoadBytes(const std::string& relative) {
    auto path = Find(relative);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Resources::List(const std::string& folder, const std::string& extension) {
    std::set<std::string> found;
    if (!IsSafeRelative(folder)) return {};
    std::error_code ec;
    for (auto& root : RootList()) {
        auto dir = root / folder;
        if (!std::filesystem::is_directory(dir, ec)) continue;
        for (auto& entry : std::filesystem::directory_iterator(dir, ec)) {
            if (!entry.is_regular_file()) continue;
            // The extension includes its dot, as ".json", and case matters.
            if (!extension.empty() && entry.path().extension() != extension) continue;
            // Keyed without the root, so "tables/Item.json" present in two roots is listed once.
            found.insert((std::filesystem::path(folder) / entry.path().filename()).generic_string());
        }
    }
    return {found.begin(), found.end()};
}

}  // namespace engine
