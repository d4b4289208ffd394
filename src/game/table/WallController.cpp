/*
 * Raises the wall for bought seconds and lowers it when they run out. UpWall adds time and starts
 * the rise, Tick counts wallContinueTime down, and the end of the lowering move clears isWallUp or
 * sends the wall up again. isWallUp therefore stays true through the whole descent. The time left
 * is stored in OnDestroy and read back in Start.
 */
#include "game/table/WallController.h"

#include "game/analytics/StatisticsManager.h"
#include "game/core/EventCenterManager.h"
#include "game/ui/ExtendsUtil.h"
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/core/LocalDataUtil.h"
#include "game/ui/AudioManager.h"
#include "game/ui/AudioModel.h"
#include "game/core/StorageKeys.h"
#include "game/core/events/BeginWallEvent.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

#include <nlohmann/json.hpp>

void WallController::Load(const nlohmann::json& fields) {
    wallPath = fields.value("wall", wallPath);
    wallTime = fields.value("wallTime", wallTime);
    downPostion = fields.value("downPostion", downPostion);
    upPosition = fields.value("upPosition", upPosition);
}

void WallController::Save(nlohmann::json& fields) const {
    fields["wall"] = wallPath;
    fields["wallTime"] = wallTime;
    fields["downPostion"] = downPostion;
    fields["upPosition"] = upPosition;
}

void WallController::Awake() {
    wall = gameObject()->Find(wallPath);
    if (wall == nullptr) engine::Log::Error("WallController: no wall object at \"{}\" under {}", wallPath, gameObject()->name());
}

void WallController::Start() {
    float saved = LocalDataUtil::GetFloat(StorageKeys::wallTimeSave, 0.0f);
    if (wall == nullptr) return;
    auto& local = wall->transform().localPosition;
    if (saved > 0.0f) {
        wallContinueTime = saved;
        isWallUp = true;
        // Placed at once, without the three-second move, as the wall was already up when the time
        // was stored.
        local.y = upPosition;
        StartCountdown();
    } else {
        local.y = downPostion;
    }
}

void WallController::OnDestroy() {
    // The timer's callback uses this object, so it must stop before the object goes.
    ExtendsUtil::ReleaseTimer(this);
    // A span that has run out is stored as zero or just below, which Start reads as no wall.
    LocalDataUtil::SetFloat(StorageKeys::wallTimeSave, wallContinueTime);
    LocalDataUtil::Save();
}

void WallController::UpWall() {
    GameData* data = GameDataManager::UserData();
    ENGINE_FAIL_COND_MSG(data == nullptr, "WallController.UpWall needs the loaded player record.");
    data->WallTimes += 1;
    StatisticsManager::Instance().UseWallEvent();
    data->WallCd = kWallCdMs;
    EventCenterManager::Send<BeginWallEvent>();

    // Added before the early return, so a purchase always counts: 30 s left plus 70 gives 100.
    // During the descent only this sum changes, and the end of the move acts on it.
    wallContinueTime += static_cast<float>(wallTime);
    if (isWallUp) return;  // the stay is extended; no second rise
    isWallUp = true;
    AudioManager::Instance().PlaySound(AudioModel::Wall);
    MoveWall(upPosition, nullptr);
    StartCountdown();
}

void WallController::MoveWall(float y, std::function<void()> onDone) {
    if (wall == nullptr) {
        // Without a wall object the callback still runs, so isWallUp is cleared and a later
        // purchase can start afresh.
        if (onDone) onDone();
        return;
    }
    engine::Tweens::Kill(&wall->transform());
    engine::TweenDef def;
    def.ease = engine::Ease::Linear;
    def.onComplete = std::move(onDone);
    engine::Tweens::LocalMoveY(wall->transform(), y, kMoveSeconds, def);
}

void WallController::StartCountdown() {
    // Drops the running timer first, since two of them would use up the time twice as fast.
    ExtendsUtil::ReleaseTimer(this);
    ExtendsUtil::StartTimer(this, kTickSeconds, -1, [this] { Tick(); }, kTickSeconds);
}

void WallController::Tick() {
    // Takes off a fixed step per tick, so 70 s last about 3500 ticks.
    wallContinueTime -= kTickSeconds;
    if (wallContinueTime > 0.0f) return;
    ExtendsUtil::ReleaseTimer(this);
    MoveWall(downPostion, [this] {
        isWallUp = false;
        // Bought again while it was going down: up again and on with the new time.
        if (wallContinueTime > 0.0f) {
            isWallUp = true;
            MoveWall(upPosition, nullptr);
            StartCountdown();
        }
    });
}
