/*
 * Holds the shake booster's settings and its trigger. Start copies the two speeds into static
 * fields of TableItemManager, so a change made here afterwards does not reach the shake. Shake
 * books the use in the player record, reports it and plays the sound, then sends one event before
 * the coin drop and one after it.
 */
#include "game/table/ShakeController.h"

#include "game/analytics/StatisticsManager.h"
#include "game/core/EventCenterManager.h"
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/AudioModel.h"
#include "game/core/events/BeginShakeEvent.h"
#include "game/core/events/RefreshUIMENUITEM.h"
#include "game/table/GameManager.h"
#include "game/table/TableItemManager.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

void ShakeController::Load(const nlohmann::json& fields) {
    shakeUpMax = fields.value("shakeUpMax", shakeUpMax);
    // The int default makes value() read an int, so 2.5 in the prefab becomes 2.
    shakeFoward = fields.value("shakeFoward", shakeFoward);
}

void ShakeController::Save(nlohmann::json& fields) const {
    fields["shakeUpMax"] = shakeUpMax;
    fields["shakeFoward"] = shakeFoward;
}

void ShakeController::Start() {
    // The table shake itself walks the table registry; it takes the scene's speeds from here.
    TableItemManager::shakeUpMax = shakeUpMax;
    TableItemManager::shakeFoward = static_cast<float>(shakeFoward);
}

void ShakeController::Shake() {
    GameData* data = GameDataManager::UserData();
    ENGINE_FAIL_COND_MSG(data == nullptr, "ShakeController.Shake needs the loaded player record.");
    data->ShakeTimes += 1;
    StatisticsManager::Instance().UseShakeEvent();
    AudioManager::Instance().PlaySound(AudioModel::Hugefall);
    // Written before the events go out, so their listeners find the new count and cooldown in the
    // record.
    data->ShakeCd = SHAKE_CD;
    EventCenterManager::Send<BeginShakeEvent>();
    // Without a game manager only the drop is skipped; the refresh is still sent.
    if (auto* game = GameManager::Instance()) game->DropShakeCoin();
    // The main screen's refresh after a shake (ReshOnShow of the rules): its booster buttons.
    EventCenterManager::Send<RefreshUIMENUITEM>();
}
