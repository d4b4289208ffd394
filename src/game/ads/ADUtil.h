#pragma once
// Interstitial and rewarded-video requests of every feature. This build records each request and
// lets the flow continue as if no ad was due; the gating rules come with the ad service.
#include <functional>
#include <string>
#include <vector>

struct AdRequest {
    std::string kind;  // "IV" or "RV"
    std::string des;
    std::string sys;
    std::string uiName;
};

class ADUtil {
public:
    static void PlayIV(std::function<void()> ivCallback, const std::string& des, const std::string& sys,
                       const std::string& uiName, std::function<void()> failCallback, bool forA);

    static const std::vector<AdRequest>& Requests();
    static void ResetForTests();
};
