#include "game/analytics/AppReviewManager.h"

#include "game/core/LocalDataUtil.h"
#include "game/core/StorageKeys.h"

#include "engine/core/Log.h"
#include "engine/platform/PrefsStore.h"

bool AppReviewManager::HasReview() const { return engine::PrefsStore::Instance().HasKey(StorageKeys::HasReview); }

void AppReviewManager::SetHasReview(bool value) { LocalDataUtil::SetBool(StorageKeys::HasReview, value); }

void AppReviewManager::OpenReview() {
    ++reviewRequests_;
    engine::Log::Info("open review over !");
}
