#pragma once
// The social network's SDK (sdk::SocialSdk): app activation at start, and the two app events the
// game logs, both summed in US dollars: a started cash request and an ad impression's revenue.
#include "game/core/Singleton.h"

class SocialMgr : public Singleton<SocialMgr> {
public:
    // The cash request's app event, named by its attribution event token.
    static constexpr const char* kCollectEvent = "kjd3fe";
    static constexpr const char* kImpressionEvent = "AdImpression";

    // Initialises the SDK when needed, then reports app activation.
    void Init();
    // A cash request moved on; `v` in display units.
    void SendCollecEvent(float v);
    // One paid ad impression, in US dollars (summed as a float).
    void SendImpEvent(double adRevenue);
};
