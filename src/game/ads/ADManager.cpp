#include "game/ads/ADManager.h"

void ADManager::Init() { initialised_ = true; }
