#include "game/analytics/SocialMgr.h"

void SocialMgr::Init() { activated_ = true; }

void SocialMgr::SendCollecEvent(float v) { logged_.push_back({"kjd3fe", v, "USD"}); }
