/*
 * Keeps a mutex-guarded list of reset functions and runs them newest first. Entries stay after a
 * reset, because a singleton type registers only once and must still be reset next time.
 */
#include "game/core/SingletonRegistry.h"

// Function-local, so it exists even when the first Add comes during static initialization.
std::mutex& SingletonRegistry::Mutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<std::function<void()>>& SingletonRegistry::Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}

void SingletonRegistry::Add(std::function<void()> reset) {
    std::lock_guard lock(Mutex());
    Resets().push_back(std::move(reset));
}

void SingletonRegistry::ResetAll() {
    std::vector<std::function<void()>> resets;
    {
        // Copied out: a reset may destroy a service whose destructor touches another singleton.
        std::lock_guard lock(Mutex());
        resets = Resets();
    }
    for (auto it = resets.rbegin(); it != resets.rend(); ++it) (*it)();
}

void ResetAllSingletons() { SingletonRegistry::ResetAll(); }
