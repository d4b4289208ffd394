#pragma once
// The store's in-app review (sdk::StoreReview). `HasReview` (the key "HasReview") remembers that
// the rate panel was answered, so it is offered once per install; the rate panel sets it when it
// closes, and its confirm button runs OpenReview.
#include "game/core/Singleton.h"

class AppReviewManager : public Singleton<AppReviewManager> {
public:
    bool HasReview() const;
    void SetHasReview(bool value);

    // Asks the store for its review flow, then launches it; an error of either step is logged and
    // ends the flow. Both answers come on later frames.
    void OpenReview();
};
