#pragma once
// Every singleton of the game registers how to drop its instance here when it is first created,
// so a test can start from a fresh world with one call.
#include <functional>
#include <mutex>
#include <vector>

class SingletonRegistry {
public:
    // Called once per singleton type, when its first instance is created.
    static void Add(std::function<void()> reset);
    // Drops every instance, the most recently registered first (later services may use earlier ones).
    static void ResetAll();

private:
    static std::mutex& Mutex();
    static std::vector<std::function<void()>>& Resets();
};

// Tests only: every `Singleton` and `MonoSingleton` starts again from nothing.
void ResetAllSingletons();
