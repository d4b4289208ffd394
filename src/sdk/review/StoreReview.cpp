/*
 * Plays a two-step exchange: the first call hands out an info id, the second takes it back. Each
 * logs its outcome at once, then answers through a deferred callback.
 */
#include "sdk/review/StoreReview.h"

#include "sdk/core/EventLog.h"

namespace sdk {

namespace {

ReviewErrorCode gRequestError = ReviewErrorCode::NoError;
ReviewErrorCode gLaunchError = ReviewErrorCode::NoError;

}  // namespace

void StoreReview::SetRequestError(ReviewErrorCode error) { gRequestError = error; }

void StoreReview::SetLaunchError(ReviewErrorCode error) { gLaunchError = error; }

void StoreReview::RequestReviewFlow(std::function<void(ReviewErrorCode, ReviewInfo)> done) {
    const ReviewErrorCode error = gRequestError;
    // A failed request gets 0 and uses up no id: success, failure, success gives 1, 0, 2.
    const ReviewInfo info{error == ReviewErrorCode::NoError ? nextInfo_++ : 0};
    EventLog::Instance().Append(kSdkName, "request_flow", {{"error", static_cast<int>(error)}});
    RunOnNextFrame(this, [done = std::move(done), error, info] {
        if (done) done(error, info);
    });
}

void StoreReview::LaunchReviewFlow(ReviewInfo info, std::function<void(ReviewErrorCode)> done) {
    // Id 0 wins over the configured launch error; other ids are not checked against those handed
    // out.
    const ReviewErrorCode error = info.id == 0 ? ReviewErrorCode::InvalidRequest : gLaunchError;
    EventLog::Instance().Append(kSdkName, "launch_flow", {{"info", info.id}, {"error", static_cast<int>(error)}});
    RunOnNextFrame(this, [done = std::move(done), error] {
        if (done) done(error);
    });
}

}  // namespace sdk
