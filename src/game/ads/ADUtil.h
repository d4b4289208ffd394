#pragma once
// Every advert of the game goes through here. A feature asks for a rewarded video when the
// player chooses to watch one for a reward, and for an interstitial at a natural break:
//
//   ADUtil::PlayRV([this] { GiveDouble(); }, "获得更多钥匙", TAdSystem::game, "UI_GetKey", nullptr, false);
//   ADUtil::PlayIV([this] { CloseSelf(false); }, "放弃获得更多钥匙", TAdSystem::game, "UI_GetKey", nullptr, false);
//
// PlayRV runs `rewardedCallback` once the reward is earned: after a rewarded ad watched to its end,
// or, when none could be had within 3 s behind the wait mask, after an interstitial shown in its
// place. When neither was there it shows a toast and runs `failThreeTimeCallback`.
//
// PlayIV gates interstitials: none for a new player (played at most once, no rewarded ad yet),
// none within 15 s of the last one, and the first eligible request after each rewarded request
// is skipped. `ivCallback` runs when the flow may go on (at once when no ad is due, after the ad
// closes when one shows); `failCallback` runs instead when an ad was due but none was ready.
//
// In the test advert mode (test mode and advert test mode on) rewarded requests pay at once and
// interstitials never show.
#include "engine/core/DateTime.h"
#include "engine/routine/Routine.h"

#include <functional>
#include <optional>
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
    static constexpr float kRvWaitSeconds = 3.0f;
    static constexpr int kIvCoolDownSeconds = 15;
    static constexpr double kFirstUseCoolDownOffset = 100.0;  // the cool-down counts from 100 s before first use

    static void PlayRV(std::function<void()> rewardedCallback, const std::string& des, const std::string& sys,
                       const std::string& uiName, std::function<void()> failThreeTimeCallback, bool retry);
    static void PlayIV(std::function<void()> ivCallback, const std::string& des, const std::string& sys,
                       const std::string& uiName, std::function<void()> failCallback, bool forA);

    static bool CanSkipAd();
    static bool ShowAdIcon() { return true; }

    // Banners: the game shows none.
    static void PlayBanner(const std::string& des);
    static void StopBanner();
    static void ShowOpenAd() {}

    // ---- state, in memory only ----
    static inline int mIVCount = 0;
    static inline bool BannerHasInit = false;
    static engine::DateTime LastPlayIVTime();

    // Every request, in order (diagnostics and tests).
    static const std::vector<AdRequest>& Requests();
    // True while a rewarded request waits behind the mask for an ad.
    static bool IsWaitingForRv();
    // Back to the state of a fresh process.
    static void ResetForTests();

private:
    static engine::Routine CheckAdAsync(std::function<void()> rewardedCallback, std::string des, std::string sys,
                                        std::string uiName, std::function<void()> failThreeTimeCallback, bool retry);
    static void Tip(const char* text);
    static std::string Placement(const std::string& des, const std::string& sys) { return des + "," + sys; }
    static void Record(const char* kind, const std::string& des, const std::string& sys, const std::string& uiName);

    static inline std::optional<engine::DateTime> lastPlayIVTime;
};
