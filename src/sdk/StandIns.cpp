/*
 * Resets the SDKs one after another, the mediation SDK last. An SDK added to the program needs its
 * own call here, or its state carries over into the next start.
 */
#include "sdk/StandIns.h"

#include "sdk/ads/MediationSdk.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "sdk/attribution/AttributionSdk.h"
#include "sdk/cloud/CloudAnalyticsSdk.h"
#include "sdk/review/StoreReview.h"
#include "sdk/revenue/AdRevenueBridge.h"
#include "sdk/social/SocialSdk.h"

namespace sdk {

void ResetStandIns() {
    AnalyticsSdk::Reset();
    AttributionSdk::Reset();
    AdRevenueBridge::Reset();
    SecondAdRevenueService::Reset();
    CloudAnalyticsSdk::Reset();
    SocialSdk::Reset();
    StoreReview::Reset();
    MediationSdk::Reset();
}

}  // namespace sdk
