#include "game/analytics/SocialMgr.h"

void SocialMgr::Init() { activated_ = true; }
