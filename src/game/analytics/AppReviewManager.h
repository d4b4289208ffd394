#pragma once
// The store's in-app review. `HasReview` (the key "HasReview") remembers that the rate panel
// was answered, so it is offered once per install.
#include "game/core/Singleton.h"

class AppReviewManager : public Singleton<AppReviewManager> {
public:
    bool HasReview() const;
    void SetHasReview(bool value);

    // Asks the store for its review flow (the desktop build has no store: it is only counted).
    void OpenReview();
    int ReviewRequests() const { return reviewRequests_; }

private:
    int reviewRequests_ = 0;
};
