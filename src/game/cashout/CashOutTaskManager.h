#pragma once
// The cash-out requests and their timed states, advanced once a second from start-up. This build
// has the calls the rest of the game makes; the tasks themselves come with the cash-out flow.
#include "game/core/Singleton.h"

class CashOutTaskManager : public Singleton<CashOutTaskManager> {
public:
    void Init();
    void Update();
    void Save();
    void UpdateGold();
    void UpdateCash();
    void PlayScratch();

    int UpdateCount() const { return updates_; }
    int SaveCount() const { return saves_; }

private:
    int updates_ = 0;
    int saves_ = 0;
};
