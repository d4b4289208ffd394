#pragma once
// Play, panel and ad events to the analytics service. This build keeps the events it was asked to
// send, in order, so start-up and tests can see them; the reporter itself comes with analytics.
#include "game/core/Singleton.h"

#include <string>
#include <vector>

class StatisticsManager : public Singleton<StatisticsManager> {
public:
    void Init();
    void SendOpenEvent();
    void SendEvent(const std::string& name);

    bool IsInitialised() const { return initialised_; }
    const std::vector<std::string>& SentEvents() const { return sent_; }

private:
    bool initialised_ = false;
    std::vector<std::string> sent_;
};
