/*
 * Supplies the default reporting of an ad adapter and runs the caller's kept action once. The
 * hooks pass their values to StatisticsManager under the name of the ad format. The revenue hooks
 * also raise the player's show counters, and the close hooks lower the flag that ADManager raises
 * when an ad is requested. A derived adapter calls them from its SDK events.
 */
#include "game/ads/ADBase.h"

#include "game/ads/ADManager.h"
#include "game/analytics/StatisticsManager.h"
#include "game/core/GameDataManager.h"

namespace {

// The member pointer selects the counter to raise. Without user data the count is skipped, while
// the caller's statistics event still goes out.
void CountShown(int GameData::*counter) {
    if (GameData* data = GameDataManager::Instance().UserData()) ++(data->*counter);
}

void RunOnce(std::function<void()>& callback) {
    // Cleared before it runs: the action may ask for the next ad, which keeps a new one.
    auto run = std::move(callback);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly; otherwise
    // a second event might run the action again.
    callback = nullptr;
    if (run) run();
}

}  // namespace

void ADBase::SendRvBeginShowEvent() { StatisticsManager::Instance().SendBeginShowAdEvent(kRewardedVideo); }

void ADBase::SendIvBeginShowEvent() { StatisticsManager::Instance().SendBeginShowAdEvent(kInterstitial); }

void ADBase::SendRvDisplayedEvent(const std::string& networkName, double revenue, const std::string& placement) {
    StatisticsManager::Instance().SendShowAdEvent(kRewardedVideo, networkName, revenue, placement);
}

void ADBase::SendIvDisplayedEvent(const std::string& networkName, double revenue, const std::string& placement) {
    StatisticsManager::Instance().SendShowAdEvent(kInterstitial, networkName, revenue, placement);
}

void ADBase::SendRvRevenueEvent(const std::string& networkName, const std::string& placement, double revenue,
                                const std::string& adUnitIdentifier) {
    // The count follows paid revenue, not display: an ad shown without a revenue event does not
    // raise it.
    CountShown(&GameData::ShowRvTimes);
    StatisticsManager::Instance().SendAdRevenuePaidEvent(kRewardedVideo, networkName, placement, revenue,
                                                         adUnitIdentifier);
}

void ADBase::SendIvRevenueEvent(const std::string& networkName, const std::string& placement, double revenue,
                                const std::string& adUnitIdentifier) {
    CountShown(&GameData::ShowIvTimes);
    StatisticsManager::Instance().SendAdRevenuePaidEvent(kInterstitial, networkName, placement, revenue,
                                                         adUnitIdentifier);
}

void ADBase::SendRvCloseEvent(const std::string& networkName, double revenue, const std::string& placement) {
    ADManager::RvShowing = false;
    StatisticsManager::Instance().SendCloseAdEvent(kRewardedVideo, networkName, revenue, placement);
}

void ADBase::SendIvCloseEvent(const std::string& networkName, double revenue, const std::string& placement) {
    // Interstitials share this flag with rewarded ads, since ADManager::ShowIV raises it too.
    ADManager::RvShowing = false;
    StatisticsManager::Instance().SendCloseAdEvent(kInterstitial, networkName, revenue, placement);
}

void ADBase::RVCallBack() { RunOnce(mRvCallBack); }

void ADBase::IvCallBack() { RunOnce(mIvCallBack); }
