#pragma once
// The social network's SDK: app activation at start, and the app events it logs.
#include "game/core/Singleton.h"

#include <string>
#include <vector>

class SocialMgr : public Singleton<SocialMgr> {
public:
    void Init();
    bool Activated() const { return activated_; }

    // A started cash request, `v` in display units: the app event "kjd3fe", summed, in USD.
    void SendCollecEvent(float v);

    struct AppEvent {
        std::string name;
        float valueToSum = 0.0f;
        std::string currency;
    };
    // The app events logged so far, oldest first.
    const std::vector<AppEvent>& LoggedEvents() const { return logged_; }

private:
    bool activated_ = false;
    std::vector<AppEvent> logged_;
};
