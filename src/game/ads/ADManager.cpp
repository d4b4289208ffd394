#include "game/ads/ADManager.h"

#include "game/ads/ADSimulated.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

namespace {

ADManager::AdapterFactory& Factory() {
    static ADManager::AdapterFactory factory;
    return factory;
}

}  // namespace

void ADManager::SetAdapterFactory(AdapterFactory factory) { Factory() = std::move(factory); }

void ADManager::Init() {
    ENGINE_FAIL_COND_MSG(mAd != nullptr, "ADManager.Init runs once; the adapter stays as it is.");
    mAd = Factory() ? Factory()() : std::make_unique<ADSimulated>();
    ENGINE_CHECK_MSG(mAd != nullptr, "ADManager's adapter factory made no adapter; no ads this run.");
}

bool ADManager::RvIsReady() { return mAd && mAd->RvIsReady(); }

bool ADManager::IvIsReady() { return mAd && mAd->IvIsReady(); }

void ADManager::ShowRV(std::function<void()> callBack, const std::string& pos) {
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
