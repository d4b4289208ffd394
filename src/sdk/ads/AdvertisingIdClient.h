#pragma once
// The platform's advertising-id service. A phone answers with its resettable advertising id, or
// with nothing when the user opted out or the service is missing; this desktop stand-in makes a
// random id in the same form (a lower-case UUID) on each ask. Tests replace the answer.
#include <functional>
#include <string>

namespace sdk {

class AdvertisingIdClient {
public:
    // The advertising id, or an empty text when none is available.
    static std::string GetAdvertisingId();
    // Tests only: the next asks return what `provider` returns (unset: the default answer).
    static void SetProviderForTests(std::function<std::string()> provider);
    static int AskCount();
};

}  // namespace sdk
