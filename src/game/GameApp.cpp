/*
 * Starts and stops one run of the game and gives a driver plain functions to read its state and
 * change it. Boot passes options to ConfigManager, registers the "Game" scene and creates the
 * object whose MainController does the rest of the start-up. Shutdown undoes this by clearing the
 * singletons and then the static state beside them. The Dump functions turn live state into JSON,
 * with an empty or null value where there is nothing to show. The functions that change state
 * check their input first and report a refusal as false with a reason in error.
 */
#include "game/GameApp.h"

#include "engine/core/Log.h"
#include "engine/core/OutsideJson.h"
#include "engine/physics/PhysicsInstall.h"
#include "engine/platform/PrefsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/ads/ADManager.h"
#include "game/ads/ADUtil.h"
#include "game/cashout/CashOutDump.h"
#include "game/cashout/CashOutTaskManager.h"
#include "game/config/ConfigManager.h"
#include "game/config/LanguageManager.h"
#include "game/config/TableStore.h"
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/core/JsonRecord.h"
#include "game/core/EventCenterManager.h"
#include "game/core/events/CrazyTimeAddEvent.h"
#include "game/MainController.h"
#include "game/core/OfflineTimeManager.h"
#include "game/core/SingletonRegistry.h"
#include "game/core/StorageKeys.h"
#include "game/core/Reward.h"
#include "game/features/FeatureState.h"
#include "game/scratch/ScratchCardView.h"
#include "game/slot/SlotScene.h"
#include "game/table/BigCashIconItem.h"
#include "game/table/Coin.h"
#include "game/table/TableItemManager.h"
#include "game/table/TableScene.h"
#include "game/table/TableSpawn.h"
#include "game/ui/UIManager.h"
#include "game/menu/UI_Menu.h"

#include "sdk/StandIns.h"

namespace {

// The scene the loading screen opens: the table and its controllers live here.
void BuildGameScene() {
    engine::GameObject* offline = engine::GameObject::Create("OfflineTimeManager");
    offline->AddComponent<OfflineTimeManager>();
    BuildTableScene();
    BuildSlotScene();          // before the main screen, whose show may resume Virur Oruz
    UI_Menu::CreateInScene();  // the main screen over the table; it starts the game run
}

}  // namespace

namespace GameApp {

// The options go in before the root object exists, because MainController::Start reads the
// configuration. An empty appId or configUrl leaves ConfigManager's own value in force.
void Boot(const GameOptions& options) {
    if (!options.appId.empty()) ConfigManager::SetAppId(options.appId);
    if (!options.configUrl.empty()) ConfigManager::SetServerUrlOverride(options.configUrl);
    // A fresh physics world for every boot (a restart must not find the last run's bodies), stepped
    // with the frame loop (the engine forgets its phases at every reset).
    engine::PhysicsWorld::Get().Reset();
    engine::Physics::Install();
    // Registration stores the builder under the name that Scene::LoadScene("Game") asks for later,
    // so the scene's objects are not built here.
    engine::Scene::RegisterScene("Game", BuildGameScene);
    engine::GameObject* root = engine::GameObject::Create("MainController");
    auto& rect = root->AddRectTransform();  // the UI canvas root
    rect.sizeDelta = {1080, 1920};
    root->AddComponent<MainController>();
}

// The flags and caches below are static, so they outlive the singletons and are set back one by
// one. An InitOk left true, for example, would tell the next Boot that the configuration check had
// already answered.
void Shutdown() {
    ResetAllSingletons();
    sdk::ResetStandIns();
    ConfigManager::Reset();
    LanguageManager::Reset();
    TableStore::Reset();
    ADUtil::ResetForTests();
    ADManager::IsRvBack = false;
    ADManager::RvShowing = false;
    MainController::InitOk = false;
    UIManager::isCrazyTimePause = false;
    UIManager::ScratchCardShowing = false;
    ADManager::AttributionId.clear();
}

nlohmann::json DumpPlayer() {
    // The live record in its stored form (what the next save writes); the stored text before it loads.
    if (GameDataManager::HasInstance())
        if (GameData* data = GameDataManager::Instance().UserData()) return JsonRecord::Write(*data);
    auto& prefs = engine::PrefsStore::Instance();
    if (!prefs.HasKey(StorageKeys::ROvaredData)) return nullptr;
    std::string text = prefs.GetString(StorageKeys::ROvaredData);
    auto parsed = engine::OutsideJson::Parse(text);
    // Stored text that does not parse is returned whole as a JSON string, so a damaged record can
    // still be seen in the dump.
    return parsed.is_discarded() ? nlohmann::json(text) : parsed;
}

nlohmann::json DumpScratch() {
    const ScratchCardView* card = ScratchCardView::Current();
    return card ? card->DumpState() : nlohmann::json(nullptr);
}

nlohmann::json DumpTask() { return FeatureState::Task(); }
nlohmann::json DumpThreeBox() { return FeatureState::ThreeBox(); }
nlohmann::json DumpGiveaways() { return FeatureState::Giveaways(); }

nlohmann::json DumpTable() {
    nlohmann::json items = nlohmann::json::array();
    auto* manager = TableItemManager::Existing();
    if (!manager) return items;
    for (auto& [id, item] : manager->dataItems()) {
        const engine::Vec3 p = item->transform().position();
        // coinType stays 0 for an item that is neither a Coin nor a BigCashIconItem; the kind
        // field tells such items apart.
        int coinType = 0;
        if (auto* coin = dynamic_cast<Coin*>(item)) coinType = static_cast<int>(coin->coinType);
        else if (auto* icon = dynamic_cast<BigCashIconItem*>(item)) coinType = icon->Type;
        items.push_back({{"kind", std::string(TableItemTypeName(item->itemType))}, {"coinType", coinType},
                         {"position", {p.x, p.y, p.z}}});
    }
    return items;
}

// The leading :: selects the global function. Without it the name would resolve to this one inside
// GameApp, and the call would repeat itself without end. The same holds for the other forwarding
// calls written with ::.
nlohmann::json DumpSlot() { return ::DumpSlot(); }

nlohmann::json DumpCrazyTime() { return ::DumpCrazyTime(); }

bool AddCrazyTimePoints(long long points, std::string& error) {
    GameData* data = GameDataManager::Instance().UserData();
    if (!data) {
        error = "the player record is not loaded yet";
        return false;
    }
    // Subtracting from the limit keeps the check itself from overflowing, as adding first could.
    // With 400 points held, the most accepted is 2147483647 - 400 = 2147483247. The cast below
    // relies on this check.
    if (points < 0 || points > INT32_MAX - data->CrazyTimeToken) {
        error = "Virur Oruz points must be a whole number from 0 that the counter can hold";
        return false;
    }
    data->CrazyTimeToken += static_cast<int>(points);
    // Sent after the counter has grown, so a listener that reads CrazyTimeToken finds the new
    // total.
    EventCenterManager::Send<CrazyTimeAddEvent>();  // the main screen starts the mode at 500
    return true;
}

nlohmann::json DumpPanels() {
    nlohmann::json panels = nlohmann::json::object();
    if (!UIManager::HasInstance()) return panels;
    for (auto& [layer, names] : UIManager::Instance().OpenPanelsByLayer()) panels[layer] = names;
    return panels;
}

nlohmann::json DumpCashOut() { return ::DumpCashOut(); }

bool SpawnTableItem(const std::string& kind, int type, float x, float z, std::string& error) {
    return ::SpawnTableItem(kind, type, x, z, error) != nullptr;
}

// Calls PlayScratch once per card, so the tasks advance step by step as they would in play. A
// count of zero or less does nothing and still returns true.
bool CountScratches(int count, std::string& error) {
    if (!CashOutTaskManager::HasInstance() || !CashOutTaskManager::Instance().IsInited()) {
        error = "the cash-out tasks are not loaded yet";
        return false;
    }
    for (int i = 0; i < count; ++i) CashOutTaskManager::Instance().PlayScratch();
    return true;
}

bool GrantReward(const std::string& kind, long long amount, std::string& error) {
    auto reward = RewardFromName(kind);
    if (!reward) {
        error = "unknown reward kind '" + kind + "'";
        return false;
    }
    if (!GameDataManager::Instance().UserData()) {
        error = "the player record is not loaded yet";
        return false;
    }
    // The range is checked while the amount is still a long long: 3000000000 is refused here,
    // where the cast below would change its value. Negative amounts that fit an int pass through.
    if (amount < INT32_MIN || amount > INT32_MAX) {
        error = "reward amount out of range";
        return false;
    }
    GameDataManager::Instance().AddReward(*reward, static_cast<int>(amount), true);
    return true;
}

}  // namespace GameApp
