#pragma once
// The wall: raised across the table for a bought span of seconds, lowered again when the span
// runs out. The seconds left are kept across app runs under "wallTimeSave", so a wall left up
// when the app closes is up again at once on the next run and runs out its remaining time.
//
// Prefab fields: { "type": "WallController", "wall": "Wall" (child path of the moving wall),
//   "wallTime": 70, "downPostion": -0.6, "upPosition": 0.25 }
#include "game/core/MonoSingleton.h"

#include <string>

class WallController : public MonoSingleton<WallController> {
    ENGINE_COMPONENT(WallController)
public:
    static constexpr float kMoveSeconds = 3.0f;
    static constexpr float kTickSeconds = 0.02f;
    static constexpr int kWallCdMs = 20000;

    engine::GameObject* wall = nullptr;  // found in Awake at `wallPath`
    std::string wallPath = "Wall";
    int wallTime = 70;
    float downPostion = -0.6f;
    float upPosition = 0.25f;
    float wallContinueTime = 0.0f;
    bool isWallUp = false;

    WallController() = default;
    WallController(const WallController& other) = default;

    // Buys one span: raises the wall, or extends the stay of a wall already up.
    void UpWall();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;

private:
    void MoveWall(float y, std::function<void()> onDone);
    void StartCountdown();
    void Tick();
};
