/*
 * Gathers picture rows in memory and writes them as one JSON array. Add keeps each id unique by a
 * linear search, so Write's sort by id gives the same file whatever order the rows came in.
 */
#include "SprTable.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace assetgen {

void SprTable::Add(int id, std::string atlasName, std::string name) {
    for (auto& r : rows_)
        if (r.id == id)
            throw std::logic_error("picture " + std::to_string(id) + " is already " + r.atlasName + "/" + r.name);
    rows_.push_back({id, std::move(atlasName), std::move(name)});
}

bool SprTable::Write(const std::filesystem::path& root) const {
    auto rows = rows_;
    // Sorts a copy, so Rows() still shows the order of adding.
    std::sort(rows.begin(), rows.end(), [](const SprRow& a, const SprRow& b) { return a.id < b.id; });
    std::error_code ec;
    // With ec this call doesn't throw; if the folder is missing, the stream fails to open and the
    // check below reports it.
    std::filesystem::create_directories(root / "tables", ec);
    std::ofstream out(root / "tables" / "Spr.json", std::ios::binary);
    out << "[";
    for (size_t i = 0; i < rows.size(); ++i)
        out << (i ? ",\n " : "\n ") << "{\"Id\": " << rows[i].id << ", \"AtlasName\": \"" << rows[i].atlasName
            << "\", \"Name\": \"" << rows[i].name << "\"}";
    out << "\n]\n";
    if (!out) {
        std::fprintf(stderr, "assetgen: could not write tables/Spr.json\n");
        return false;
    }
    return true;
}

}  // namespace assetgen
