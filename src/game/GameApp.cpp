#include "game/GameApp.h"

#include "engine/core/Log.h"
#include "engine/platform/PrefsStore.h"
#include "engine/scene/GameObject.h"

namespace GameApp {

void Boot(const GameOptions& options) {
    engine::GameObject::Create("MainController");
}

void Shutdown() {}

nlohmann::json DumpPlayer() {
    auto& prefs = engine::PrefsStore::Instance();
    if (!prefs.HasKey("ROvaredData")) return nullptr;
    auto parsed = nlohmann::json::parse(prefs.GetString("ROvaredData"), nullptr, false);
    return parsed.is_discarded() ? nlohmann::json(prefs.GetString("ROvaredData")) : parsed;
}

nlohmann::json DumpTable() { return nlohmann::json::array(); }

nlohmann::json DumpPanels() { return nlohmann::json::object(); }

bool GrantReward(const std::string& kind, long long amount, std::string& error) {
    error = "the player record does not exist yet";
    return false;
}

}  // namespace GameApp
