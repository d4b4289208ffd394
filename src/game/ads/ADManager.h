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
    // The attribution SDK's device id, once the mediation SDK has started it (sent with ad revenue).
    static inline std::string AttributionId;

    // Makes the adapter (ADMediation); its construction starts the mediation SDK. Once per process.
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

private:
    std::unique_ptr<ADBase> mAd;
};
