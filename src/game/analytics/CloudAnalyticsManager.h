#pragma once
// Every paid ad impression to the cloud analytics SDK (sdk::CloudAnalyticsSdk): its standard
// ad-impression event, "Ad_Impression_Revenue" with the same parameters, and, each time the
// revenue gathered since the last one reaches 0.01 US dollars, "Total_Ads_Revenue_001" with that
// sum. The sum waits in the store under "TaichiTroasCache" (a double as text), so it survives a
// restart. Nothing is reported, and the sum is left alone, while the SDK's dependency check has
// not passed.
#include "game/core/Singleton.h"

#include "sdk/cloud/CloudAnalyticsSdk.h"

#include <functional>
#include <string>

class CloudAnalyticsManager : public Singleton<CloudAnalyticsManager> {
public:
    static constexpr const char* kAdImpressionRevenue = "Ad_Impression_Revenue";
    static constexpr const char* kTotalAdsRevenue = "Total_Ads_Revenue_001";
    static constexpr double kTotalAdsRevenueStep = 0.01;  // US dollars

    // Starts the SDK: its dependency check answers on a later frame; `cb` runs then, whatever it said.
    void Init(std::function<void()> cb);
    // One paid impression (the ad adapter, for every rewarded and interstitial revenue report).
    void SendMediationEvent(const std::string& platforName, const std::string& type, const std::string& networkName,
                            double revenue, const std::string& AdUnitId);

    bool Inited() const { return mInited; }
    sdk::DependencyStatus DependencyStatus() const { return dependencyStatus; }
    // The revenue gathered since the last threshold event.
    double TaichiTroasCache() const;
    void SetTaichiTroasCache(double total);

private:
    sdk::DependencyStatus dependencyStatus = sdk::DependencyStatus::UnavailableOther;
    bool mInited = false;
};
