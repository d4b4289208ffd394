/*
 * Builds lists of check points from JSON text or from a texture's alpha, and turns them back into
 * JSON. Load tries a cache keyed by path, then passes the asset's text to Parse, which accepts or
 * rejects it as a whole. Only a successful parse is cached, so a path that failed is tried again
 * on the next call.
 */
#include "engine/render/ScribbleCheckData.h"

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/render/Texture.h"

#include <nlohmann/json.hpp>

#include <map>

namespace engine {
namespace {

std::map<std::string, std::shared_ptr<ScribbleCheckData>>& Cache() {
    static std::map<std::string, std::shared_ptr<ScribbleCheckData>> cache;
    return cache;
}

// Accepts an array of exactly two numbers, whole or fractional; on false, out is left as it was.
bool ToPoint(const nlohmann::json& j, Vec2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
}

}  // namespace

std::shared_ptr<ScribbleCheckData> ScribbleCheckData::Load(const std::string& path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto text = Resources::LoadText(path);
    if (!text) {
        Log::Error("check data '{}' is missing from the assets", path);
        return nullptr;
    }
    auto data = Parse(*text, path);
    if (data) cache[path] = data;
    return data;
}

std::shared_ptr<ScribbleCheckData> ScribbleCheckData::Parse(const std::string& text, const std::string& name) {
    // With exceptions turned off, malformed text gives a discarded value that is not an object, so
    // it ends in the same error as a missing key.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    auto data = std::make_shared<ScribbleCheckData>();
    auto grid = json.is_object() ? json.find("gridSize") : json.end();
    auto points = json.is_object() ? json.find("checkPoints") : json.end();
    if (grid == json.end() || points == json.end() || !ToPoint(*grid, data->gridSize) || !points->is_array()) {
        Log::Error("check data '{}' is not {{\"gridSize\": [x, y], \"checkPoints\": [[x, y], ...]}}", name);
        return nullptr;
    }
    data->checkPoints.reserve(points->size());
    for (const auto& p : *points) {
        Vec2 point;
        // One bad point rejects the whole list, so callers never get a partial one.
        if (!ToPoint(p, point)) {
            Log::Error("check data '{}': point {} is not [x, y]", name, p.dump());
            return nullptr;
        }
        data->checkPoints.push_back(point);
    }
    return data;
}

// Lists still held elsewhere stay alive; the next Load of a path reads it afresh into a new
// object.
void ScribbleCheckData::ClearCache() { Cache().clear(); }

std::string ScribbleCheckData::ToJson() const {
    // Starts as an explicit array so that no points gives [], which Parse accepts, and not null,
    // which it refuses.
    nlohmann::json points = nlohmann::json::array();
    for (Vec2 p : checkPoints) points.push_back({p.x, p.y});
    return nlohmann::json{{"gridSize", {gridSize.x, gridSize.y}}, {"checkPoints", points}}.dump();
}

std::shared_ptr<ScribbleCheckData> ScribbleCheckData::FromTexture(const Texture& texture, Vec2 penSize,
                                                                  float brushScale, uint8_t minAlpha) {
    const int w = texture.width(), h = texture.height();
    const std::vector<uint8_t>& texels = texture.pixels();
    if (texture.BytesPerTexel() != 4 || texels.size() < static_cast<size_t>(w) * h * 4) {
        Log::Error("check data from '{}': the picture has no RGBA texels in memory", texture.name());
        return nullptr;
    }
    auto data = std::make_shared<ScribbleCheckData>();
    // The inner cast drops the fraction: a pen 30 wide at scale 1 gives 7.5, stored as 7.
    data->gridSize = {static_cast<float>(static_cast<int>(penSize.x * brushScale * 0.25f)),
                      static_cast<float>(static_cast<int>(penSize.y * brushScale * 0.25f))};
    // A pen side under 4 at scale 1 truncates to 0, and a step of 0 would never end the loops;
    // gridSize itself keeps the 0.
    const int gx = std::max(1, static_cast<int>(data->gridSize.x)), gy = std::max(1, static_cast<int>(data->gridSize.y));
    // Our texels are stored top row first; the grid counts rows from the bottom.
    for (int y = 0; y < h; y += gy)
        for (int x = 0; x < w; x += gx) {
            const int row = h - 1 - y;
            const uint8_t alpha = texels[(static_cast<size_t>(row) * w + x) * 4 + 3];
            // The comparison is strict, so a minAlpha of 255 keeps nothing. In a 200 x 100
            // picture, x = 150, y = 0 reads the last stored row and becomes (0.5, -0.5).
            if (alpha > minAlpha)
                data->checkPoints.push_back({(static_cast<float>(x) - w * 0.5f) * 0.01f, (static_cast<float>(y) - h * 0.5f) * 0.01f});
        }
    return data;
}

}  // namespace engine
