#pragma once
// The cloud analytics service. Its start ends with a dependency check whose callback runs on the
// main thread, whatever the outcome.
#include "game/core/Singleton.h"

#include <functional>

class CloudAnalyticsManager : public Singleton<CloudAnalyticsManager> {
public:
    // `cb` runs on the next frame, as the service's check completes asynchronously.
    void Init(std::function<void()> cb);
};
