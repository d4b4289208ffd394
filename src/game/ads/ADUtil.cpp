/*
 * Decides for each ad request whether an ad shows, and makes sure the caller's flow goes on.
 * PlayRV pays at once in test mode, shows a ready video, or starts CheckAdAsync, which waits and
 * then re-enters PlayRV, falls back to an interstitial, or gives up. PlayIV runs a chain of gates
 * whose order matters, since the skip counter moves only when the earlier gates pass. The two
 * flows share mIVCount, which PlayRV zeroes and PlayIV raises, and both set the cool-down's
 * starting point through Record.
 */
#include "game/ads/ADUtil.h"

#include "game/ads/ADManager.h"
#include "game/config/GameSetSwitches.h"
#include "game/config/LanguageEnum.h"
#include "game/core/GameDataManager.h"
#include "game/config/LanguageManager.h"
#include "game/ui/TipsManager.h"
#include "game/ui/UI_ADMask.h"

#include "engine/core/LocalClock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/Routines.h"

#include <cmath>

namespace {

std::vector<AdRequest>& RequestLog() {
    static std::vector<AdRequest> log;
    return log;
}

// Holds the wait started last, which is the one IsWaitingForRv reports on and ResetForTests stops.
engine::RoutineHandle& WaitRoutine() {
    static engine::RoutineHandle handle;
    return handle;
}

// A new player has not played twice and has not watched a rewarded ad; without a record yet,
// everyone is new.
bool IsNewPlayerForAds() {
    // Either condition ends the new-player state: two games without a rewarded ad are enough, and
    // so is one rewarded ad after the first game.
    const GameData* data = GameDataManager::Instance().UserData();
    return !data || (data->PlayGameTimes <= 1 && data->WatchAdTimes == 0);
}

// Shared by the test-mode reward and the watched video, so both move the same two counters.
void CountRewarded() {
    GameDataManager::Instance().AddAdTimes();
    GameDataManager::Instance().AddAllAdTimes();
}

}  // namespace

// ---------------------------------------------------------------------------
// Rewarded videos
// ---------------------------------------------------------------------------

void ADUtil::PlayRV(std::function<void()> rewardedCallback, const std::string& des, const std::string& sys,
                    const std::string& uiName, std::function<void()> failThreeTimeCallback, bool retry) {
    Record("RV", des, sys, uiName);
    // Makes PlayIV skip its next eligible request, even if this rewarded request ends without an
    // ad.
    mIVCount = 0;
    if (CanSkipAd()) {
        engine::Log::Info("TestRV{}", des);
        CountRewarded();
        if (rewardedCallback) rewardedCallback();
        return;
    }
    if (ADManager::Instance().RvIsReady()) {
        ADManager::Instance().ShowRV(
            [rewardedCallback] {
                CountRewarded();
                if (rewardedCallback) rewardedCallback();
            },
            Placement(des, sys));
        return;
    }
    // PlayRV returns here while the wait goes on; the outcome reaches the caller only through the
    // two callbacks.
    WaitRoutine() = engine::Routines::Start(
        nullptr, CheckAdAsync(std::move(rewardedCallback), des, sys, uiName, std::move(failThreeTimeCallback), retry));
}

// The strings and callbacks are taken by value because the coroutine outlives the PlayRV call that
// started it; references would dangle after the first co_await.
engine::Routine ADUtil::CheckAdAsync(std::function<void()> rewardedCallback, std::string des, std::string sys,
                                     std::string uiName, std::function<void()> failThreeTimeCallback, bool retry) {
    UI_ADMask::Wait(-1, nullptr);
    // Real time: a wait behind the mask must end even while the game's time is held.
    float waited = 0.0f;
    // Readiness is tested before each frame's wait, so an ad that loads early ends the loop at
    // once. With frames of 0.5 s and no ad, the loop ends after six frames, when waited reaches
    // 3.0.
    while (waited < kRvWaitSeconds && !ADManager::Instance().RvIsReady()) {
        co_await engine::NextFrame();
        waited += engine::Time::unscaledDeltaTime;
    }
    // The mask comes down before any outcome, so it is gone when an ad, the toast or a callback
    // follows.
    UI_ADMask::StopWait();

    // Asked again because the loop may have ended on time alone; a video that became ready on the
    // last frame is still preferred to the interstitial.
    if (ADManager::Instance().RvIsReady()) {
        // Goes back through PlayRV so that the reward and its counting stay in one place.
        PlayRV(std::move(rewardedCallback), des, sys, uiName, std::move(failThreeTimeCallback), retry);
    } else if (ADManager::Instance().IvIsReady()) {
        // The interstitial stands in for the video: the reward is still given, but it counts
        // neither as an interstitial (no cool-down) nor in AllAdTimes.
        ADManager::Instance().ShowIV(
            [rewardedCallback] {
                GameDataManager::Instance().AddAdTimes();
                if (rewardedCallback) rewardedCallback();
            },
            Placement(des, sys), false);
    } else {
        TipsManager::Instance().ShowTips(LanguageManager::Instance().GetString(LanguageEnum::Module_ADMask_Tips), 1.0f);
        // Runs after this one wait; the reward callback is dropped without being called.
        if (failThreeTimeCallback) failThreeTimeCallback();
    }
}

bool ADUtil::IsWaitingForRv() { return WaitRoutine().IsRunning(); }

// ---------------------------------------------------------------------------
// Interstitials
// ---------------------------------------------------------------------------

void ADUtil::PlayIV(std::function<void()> ivCallback, const std::string& des, const std::string& sys,
                    const std::string& uiName, std::function<void()> failCallback, bool forA) {
    Record("IV", des, sys, uiName);
    // The B variant is always active, so `forA` changes nothing.
    const bool tips = CanSkipAd() && GameSetSwitches::IsOpenAdTips();
    // A gate that holds the ad back falls through to ivCallback at the end. In the cool-down test,
    // the 1e-9 keeps rounding noise from adding a second: 14.0000000005 s still rounds up to 14
    // and is held back.
    if (IsNewPlayerForAds()) {
        if (tips) Tip("没玩够两次");
    } else if (const double since = engine::LocalClock::Now().SecondsSince(LastPlayIVTime());
               std::ceil(since - 1e-9) < kIvCoolDownSeconds) {
        // A started second counts whole: 14.2 s since the last one is 15 and passes.
        if (tips) Tip("没到插屏CD 15秒cd");
    } else if (++mIVCount == 1) {
        // The count reaches 1 on the first request to pass both gates above since it was zeroed,
        // so that one is skipped. The next makes it 2 and goes on, as do later ones until PlayRV
        // zeroes it again.
        if (tips) Tip("插屏间隔小于两次");
    } else if (CanSkipAd()) {
        if (GameSetSwitches::IsOpenAdTips()) Tip("播放插屏");
        engine::Log::Info("TestIV{}", des);
        // No ad shows in test mode, but the cool-down restarts as if one had, so the gates can be
        // tried out.
        lastPlayIVTime = engine::LocalClock::Now();
    } else if (ADManager::Instance().IvIsReady()) {
        ADManager::Instance().ShowIV(
            [ivCallback] {
                if (ivCallback) ivCallback();
                // Stamped when the callback runs, not when the ad opens, so the ad's own length
                // does not use up the cool-down.
                lastPlayIVTime = engine::LocalClock::Now();
                GameDataManager::Instance().AddAllAdTimes();
            },
            Placement(des, sys), false);
        return;
    } else {
        // ivCallback does not run on this path. The cool-down time is untouched and the count is
        // already past 1, so the next request can try for an ad straight away.
        if (failCallback) failCallback();
        return;
    }
    if (ivCallback) ivCallback();
}

engine::DateTime ADUtil::LastPlayIVTime() {
    // The first use sets a time 100 s in the past, well beyond the 15 s limit, so the cool-down
    // does not hold back the first request.
    if (!lastPlayIVTime) lastPlayIVTime = engine::LocalClock::Now().AddSeconds(-kFirstUseCoolDownOffset);
    return *lastPlayIVTime;
}

// ---------------------------------------------------------------------------
// Test mode, banners, bookkeeping
// ---------------------------------------------------------------------------

bool ADUtil::CanSkipAd() { return GameSetSwitches::IsTestMode() && GameSetSwitches::IsADTestMode(); }

void ADUtil::PlayBanner(const std::string& des) {
    // The flag limits InitBanner to one call per process, however often a banner is played.
    if (!BannerHasInit) {
        ADManager::Instance().InitBanner();
        BannerHasInit = true;
    }
    ADManager::Instance().PlayBanner();
}

void ADUtil::StopBanner() { ADManager::Instance().StopBanner(); }

void ADUtil::Tip(const char* text) { TipsManager::Instance().ShowTips(text, 1.0f); }

void ADUtil::Record(const char* kind, const std::string& des, const std::string& sys, const std::string& uiName) {
    // The cool-down counts from the first use of the ad flow.
    LastPlayIVTime();
    // Entries stay for the life of the process; only ResetForTests clears them.
    RequestLog().push_back({kind, des, sys, uiName});
}

const std::vector<AdRequest>& ADUtil::Requests() { return RequestLog(); }

void ADUtil::ResetForTests() {
    // The routine is stopped before its handle is replaced, as the handle is what reaches it.
    WaitRoutine().Stop();
    WaitRoutine() = {};
    RequestLog().clear();
    mIVCount = 0;
    BannerHasInit = false;
    lastPlayIVTime.reset();
}
