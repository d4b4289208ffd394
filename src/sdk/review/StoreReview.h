#pragma once
// Stand-in for the store's in-app review service: a request for the review flow answers on the
// next frame with review information or an error code; launching the flow with that information
// answers when the (simulated) review sheet closes. Both steps are recorded in the event log
// (sdk "review"). A desktop has no store, so the sheet closes at once.
#include "sdk/core/SdkSingleton.h"

#include <functional>
#include <string>

namespace sdk {

enum class ReviewErrorCode {
    NoError = 0,
    PlayStoreNotFound = -1,
    InvalidRequest = -2,
    InternalError = -100,
};

struct ReviewInfo {
    int id = 0;  // 0: none
};

class StoreReview : public SdkSingleton<StoreReview> {
public:
    static constexpr const char* kSdkName = "review";

    // What the two steps answer from now on (process-wide, kept across Reset).
    static void SetRequestError(ReviewErrorCode error);
    static void SetLaunchError(ReviewErrorCode error);

    void RequestReviewFlow(std::function<void(ReviewErrorCode, ReviewInfo)> done);
    void LaunchReviewFlow(ReviewInfo info, std::function<void(ReviewErrorCode)> done);

private:
    int nextInfo_ = 1;
};

}  // namespace sdk
