/*
 * Keeps the answered flag in the store and runs the review as two chained asynchronous steps,
 * whose callbacks use no state of the manager.
 */
#include "game/analytics/AppReviewManager.h"

#include "game/core/LocalDataUtil.h"
#include "game/core/StorageKeys.h"

#include "sdk/review/StoreReview.h"

#include "engine/core/Log.h"
#include "engine/platform/PrefsStore.h"

bool AppReviewManager::HasReview() const { return engine::PrefsStore::Instance().HasKey(StorageKeys::HasReview); }

void AppReviewManager::SetHasReview(bool value) { LocalDataUtil::SetBool(StorageKeys::HasReview, value); }

void AppReviewManager::OpenReview() {
    sdk::StoreReview::Instance().RequestReviewFlow([](sdk::ReviewErrorCode error, sdk::ReviewInfo info) {
        if (error != sdk::ReviewErrorCode::NoError) {
            engine::Log::Warn("requestFlowOperation:{}", static_cast<int>(error));
            return;
        }
        // Launched from inside the first callback because it needs the ReviewInfo that the request
        // delivers; a failed request has already returned above.
        sdk::StoreReview::Instance().LaunchReviewFlow(info, [](sdk::ReviewErrorCode launched) {
            if (launched == sdk::ReviewErrorCode::NoError) engine::Log::Info("open review over !");
        });
    });
}
