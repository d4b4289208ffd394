#pragma once
// The one instance of a stand-in SDK, as a phone SDK is one per process: made on first use,
// dropped by Reset so that each test (and each boot of the test driver) starts on a fresh SDK.
//
//   class SocialSdk : public SdkSingleton<SocialSdk> { ... };
//   SocialSdk::Instance().ActivateApp();
#include "sdk/core/MainThreadCall.h"

#include <memory>

namespace sdk {

template <class T>
class SdkSingleton {
public:
    static T& Instance() {
        auto& instance = Holder();
        if (!instance) instance = std::make_unique<T>();
        return *instance;
    }
    static bool HasInstance() { return Holder() != nullptr; }
    static void Reset() {
        CancelNextFrameCalls(Holder().get());
        Holder().reset();
    }

protected:
    SdkSingleton() = default;

private:
    static std::unique_ptr<T>& Holder() {
        static std::unique_ptr<T> instance;
        return instance;
    }
};

}  // namespace sdk
