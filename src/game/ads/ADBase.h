#pragma once
// The interface every ad adapter implements: loading, ready checks and showing of rewarded
// videos and interstitials (banners exist but the game shows none), plus the reporting hooks the
// adapter calls when its network reports an ad shown, paid, closed or rewarded.
//
// An adapter starts its SDK in Init; a concrete adapter is final and calls its own Init from its
// constructor (a base constructor cannot reach the derived one).
#include <functional>
#include <string>

class ADBase {
public:
    static constexpr const char* kRewardedVideo = "RewardedVideo";
    static constexpr const char* kInterstitial = "Interstitial";

    virtual ~ADBase() = default;
    ADBase(const ADBase&) = delete;
    ADBase& operator=(const ADBase&) = delete;

    // Ad unit ids.
    std::string mRvId;
    std::string mIvId;
    std::string mBannerId;
    std::string mOpenId;
    std::string mMrecId;
    // The caller's actions of the ad on screen: the reward of a rewarded ad, the close of an interstitial.
    std::function<void()> mRvCallBack;
    std::function<void()> mIvCallBack;

    virtual void Init() = 0;
    virtual void LoadRv() {}
    virtual void LoadIv() {}
    virtual bool RvIsReady() { return false; }
    virtual bool IvIsReady() { return false; }
    virtual void ShowRV(std::function<void()> cb, const std::string& pos) {}
    virtual void ShowIV(std::function<void()> cb, const std::string& pos, bool isAuto) {}
    virtual void InitBanner() {}
    virtual void PlayBanner() {}
    virtual void StopBanner() {}

    // ---- Reporting hooks (network name, revenue in US dollars, placement) ----
    virtual void SendRvBeginShowEvent();
    virtual void SendIvBeginShowEvent();
    virtual void SendRvDisplayedEvent(const std::string& networkName, double revenue, const std::string& placement);
    virtual void SendIvDisplayedEvent(const std::string& networkName, double revenue, const std::string& placement);
    virtual void SendRvRevenueEvent(const std::string& networkName, const std::string& placement, double revenue,
                                    const std::string& adUnitIdentifier);
    virtual void SendIvRevenueEvent(const std::string& networkName, const std::string& placement, double revenue,
                                    const std::string& adUnitIdentifier);
    virtual void SendRvCloseEvent(const std::string& networkName, double revenue, const std::string& placement);
    virtual void SendIvCloseEvent(const std::string& networkName, double revenue, const std::string& placement);
    virtual void SendRvClickEvent(const std::string& networkName, double revenue, const std::string& placement) {}
    virtual void SendIvClickEvent(const std::string& networkName, double revenue, const std::string& placement) {}
    virtual void SendRvStartAdEvent(const std::string& des) {}
    virtual void SendIvStartAdEvent(const std::string& des) {}
    virtual void SendBannerClickEvent() {}
    virtual void SendBannerRevenueEvent() {}

    // Runs the kept action once and forgets it.
    void RVCallBack();
    void IvCallBack();

protected:
    ADBase() = default;
};
