#include "game/analytics/StatisticsManager.h"

void StatisticsManager::Init() { initialised_ = true; }

void StatisticsManager::SendOpenEvent() { SendEvent("open"); }

void StatisticsManager::SendEvent(const std::string& name) { sent_.push_back(name); }
