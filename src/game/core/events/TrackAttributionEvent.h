#pragma once
// An event for the attribution SDK, by its event token (a started cash request reports the fixed
// cash-out token). Sent by the cash-out tasks as a request: without the attribution SDK in the
// build it is logged once.

#include <string>

struct TrackAttributionEvent {
    static constexpr const char* kReceiver = "the attribution SDK";
    std::string eventToken;
};
