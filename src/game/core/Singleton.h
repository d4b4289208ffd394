#pragma once
// A process-wide service object, created on first use by its parameterless constructor and never
// destroyed while the game runs:
//
//   class TimerManager : public Singleton<TimerManager> { ... };
//   TimerManager::Instance().Update(dt);
//
// Creation is thread-safe: the first caller creates the instance, concurrent callers wait for it.
// ResetForTests drops the instance so the next Instance() builds a fresh one.
#include "game/core/SingletonRegistry.h"

#include <atomic>
#include <mutex>

template <class T>
class Singleton {
public:
    static T& Instance() {
        if (T* existing = instance_.load(std::memory_order_acquire)) return *existing;
        std::lock_guard lock(mutex_);
        T* created = instance_.load(std::memory_order_relaxed);
        if (!created) {
            created = new T();
            instance_.store(created, std::memory_order_release);
            if (!registered_) {
                registered_ = true;
                SingletonRegistry::Add(&Singleton::ResetForTests);
            }
        }
        return *created;
    }

    // True once Instance() has created the service (and it was not reset since).
    static bool HasInstance() { return instance_.load(std::memory_order_acquire) != nullptr; }

    // Tests only: the service is destroyed; the next Instance() creates a new one.
    static void ResetForTests() {
        T* old = nullptr;
        {
            std::lock_guard lock(mutex_);
            old = instance_.exchange(nullptr, std::memory_order_acq_rel);
        }
        delete old;  // outside the lock: the destructor may use Instance() of other services
    }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    static inline std::atomic<T*> instance_{nullptr};
    static inline std::mutex mutex_;
    static inline bool registered_ = false;
};
