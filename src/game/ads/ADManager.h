#pragma once
// Owner of the ad adapter. `IsRvBack` is raised whenever the player leaves the app for an ad or
// the on-screen keyboard, so coming back does not ask for the return interstitial.
#include "game/core/Singleton.h"

class ADManager : public Singleton<ADManager> {
public:
    static inline bool IsRvBack = false;

    void Init();
    bool IsInitialised() const { return initialised_; }

private:
    bool initialised_ = false;
};
