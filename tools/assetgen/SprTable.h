#pragma once
// The picture table: picture number -> atlas and sprite. Several numbers may share a sprite.
#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

struct SprRow {
    int id = 0;
    std::string atlasName;
    std::string name;
};

class SprTable {
public:
    // A number given twice is a bug in the generator: the first row wins and this throws.
    void Add(int id, std::string atlasName, std::string name);
    const std::vector<SprRow>& Rows() const { return rows_; }
    // Writes tables/Spr.json: rows in id order, each {"Id", "AtlasName", "Name"}.
    bool Write(const std::filesystem::path& root) const;

private:
    std::vector<SprRow> rows_;
};

}  // namespace assetgen
