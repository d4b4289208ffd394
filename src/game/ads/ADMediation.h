#pragma once
// The game's one ad adapter, over the ad mediation SDK (sdk::MediationSdk). It starts the SDK with
// the configured key, keeps one rewarded and one interstitial ad loaded (a failed load is tried
// again after 2, 4, 8 ... 64 s, 64 s from then on, and the wait starts over after a load that
// fills), picks the rewarded unit by the social network's daily limit per country, and hands
// every paid impression to the revenue services, in this order: the attribution SDK, the revenue
// bridge, cloud analytics, the social SDK, the second ad SDK's revenue service, then the game's own
// analytics (the ADBase hooks).
//
// Unit choice (GetRvId): the second rewarded unit serves once the ads shown today by the social
// network reach the limit of the player's country in the configuration's FbLimits (else its "ALL"
// entry); without a second unit or a limit the first unit always serves. The count
// ("today_fb_rv_times") starts over on the first read of a new day ("last_get_time", yyyyMMdd).
//
// Once the SDK is ready it also starts the attribution SDK, whose device id becomes the SDK's user
// id and the attribution id sent with revenue, and stores the SDK's country as the player's when
// none is stored yet.
#include "game/ads/ADBase.h"

#include "sdk/ads/MediationSdk.h"

#include <string>

class ADMediation final : public ADBase {
public:
    static constexpr int kMaxRetryExponent = 6;  // the load wait stops growing at 2^6 = 64 s
    static constexpr const char* kSocialNetworkName = "facebook";  // compared in lower case
    static constexpr const char* kAllCountries = "ALL";

    ADMediation();
    ~ADMediation() override;

    void Init() override;
    void LoadRv() override;
    void LoadIv() override;
    bool RvIsReady() override;
    bool IvIsReady() override;
    void ShowRV(std::function<void()> cb, const std::string& pos) override;
    void ShowIV(std::function<void()> cb, const std::string& pos, bool isAuto) override;
    void InitBanner() override;
    void PlayBanner() override;
    void StopBanner() override;

    // The rewarded unit to load, check and show now.
    std::string GetRvId() const;
    // Rewarded ads the social network showed today (the day's first read starts it over).
    int TodayFbTimes() const;
    void SetTodayFbTimes(int times);

    std::string mRvId2;
    // The rewarded unit of the last load: when GetRvId moves on (the limit is reached, a new day
    // starts) the next ready check loads the new unit, or no rewarded ad would ever be ready again.
    std::string mRvLoadUnit;
    int mRetryAttemptR = 0;
    int mRetryAttemptI = 0;

    // Seconds before the next load after `attempts` failures in a row.
    static float RetryDelay(int attempts);

private:
    void OnSdkReady(const sdk::MediationConfiguration& configuration);
    void SubscribeInterstitial();
    void SubscribeRewarded();
    void StartAttribution();
    void RevenueFanOut(const sdk::AdInfo& info);
    void LoadLater(bool rewarded, int attempts);
};
