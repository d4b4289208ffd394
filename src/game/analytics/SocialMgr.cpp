/*
 * Activates the app at once when the SDK is already running, otherwise from the callback of its
 * start. Both event senders attach the same currency parameter to their amount.
 */
#include "game/analytics/SocialMgr.h"

#include "sdk/social/SocialSdk.h"

#include "engine/core/Log.h"

namespace {

const nlohmann::json kInDollars{{"fb_currency", "USD"}};

}  // namespace

void SocialMgr::Init() {
    auto& social = sdk::SocialSdk::Instance();
    if (social.IsInitialized()) {
        social.ActivateApp();
        return;
    }
    social.Init([] {
        auto& sdk = sdk::SocialSdk::Instance();
        // The callback receives no result, so the SDK is asked again whether it started.
        if (sdk.IsInitialized())
            sdk.ActivateApp();
        else
            engine::Log::Error("Failed to Initialize the social SDK");
    });
}

void SocialMgr::SendCollecEvent(float v) { sdk::SocialSdk::Instance().LogAppEvent(kCollectEvent, v, kInDollars); }

void SocialMgr::SendImpEvent(double adRevenue) {
    sdk::SocialSdk::Instance().LogAppEvent(kImpressionEvent, static_cast<float>(adRevenue), kInDollars);
}
