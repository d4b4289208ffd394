/*
 * Owns the single ADMediation adapter and forwards the game's ad requests to it; before Init the
 * ready checks answer false.
 */
#include "game/ads/ADManager.h"

#include "game/ads/ADMediation.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

void ADManager::Init() {
    ENGINE_FAIL_COND_MSG(mAd != nullptr, "ADManager.Init runs once; the adapter stays as it is.");
    mAd = std::make_unique<ADMediation>();
}

bool ADManager::RvIsReady() { return mAd && mAd->RvIsReady(); }

bool ADManager::IvIsReady() { return mAd && mAd->IvIsReady(); }

void ADManager::ShowRV(std::function<void()> callBack, const std::string& pos) {
    // Both flags go up before the adapter is called: a display failure reported during that call
    // lowers RvShowing, and raising it afterwards would undo that.
    IsRvBack = true;
    RvShowing = true;
    if (mAd) mAd->ShowRV(std::move(callBack), pos);
}

void ADManager::ShowIV(std::function<void()> callBack, const std::string& pos, bool isAuto) {
    IsRvBack = true;
    RvShowing = true;
    if (mAd) mAd->ShowIV(std::move(callBack), pos, isAuto);
}

void ADManager::InitBanner() {
    if (mAd) mAd->InitBanner();
}

void ADManager::PlayBanner() {
    if (mAd) mAd->PlayBanner();
}

void ADManager::StopBanner() {
    if (mAd) mAd->StopBanner();
}
