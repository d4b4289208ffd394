#include "game/cashout/CashOutTaskManager.h"

void CashOutTaskManager::Init() {}
void CashOutTaskManager::Update() { ++updates_; }
void CashOutTaskManager::Save() { ++saves_; }
void CashOutTaskManager::UpdateGold() {}
void CashOutTaskManager::UpdateCash() {}
void CashOutTaskManager::PlayScratch() {}
