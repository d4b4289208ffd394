#pragma once
// The social network's SDK: app activation at start.
#include "game/core/Singleton.h"

class SocialMgr : public Singleton<SocialMgr> {
public:
    void Init();
    bool Activated() const { return activated_; }

private:
    bool activated_ = false;
};
