#pragma once
// The edition switch: this build is always the cash edition (B). Decided once, when loading ends.
#include "game/core/Singleton.h"

class ABPackManager : public Singleton<ABPackManager> {
public:
    bool isPackB = false;
    bool isSetOver = false;

    bool IsPackB() const { return true; }
    // Marks the edition decided and, outside the test mode, reports it to analytics.
    void SetIsPackB();
};
