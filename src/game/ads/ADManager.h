#pragma once
// Owner of the one ad adapter; every show and ready check goes through here.
//
// `IsRvBack` is raised whenever the player leaves the app for an ad (or the on-screen keyboard,
// see MySelector), so coming back does not ask for the return interstitial; `RvShowing` is true
// while an ad is on screen.
#include "game/ads/ADBase.h"
#include "game/core/Singleton.h"

#include <functional>
#include <memory>
#include <string>

class ADManager : public Singleton<ADManager> {
public:
    static inline bool IsRvBack = false;
    static inline bool RvShowing = false;

    // Makes the adapter; its construction starts its SDK. Once per process.
    void Init();
    bool IsInitialised() const { return mAd != nullptr; }

    bool RvIsReady();
    bool IvIsReady();
    void ShowRV(std::function<void()> callBack, const std::string& pos);
    void ShowIV(std::function<void()> callBack, const std::string& pos, bool isAuto);
    void InitBanner();
    void PlayBanner();
    void StopBanner();

    // The adapter, or null before Init.
    ADBase* Ad() const { return mAd.get(); }

    // Which adapter Init makes; unset, the simulated network's. A real network's adapter (or a
    // test's) is plugged in here before start-up.
    using AdapterFactory = std::function<std::unique_ptr<ADBase>()>;
    static void SetAdapterFactory(AdapterFactory factory);

private:
    std::unique_ptr<ADBase> mAd;
};
