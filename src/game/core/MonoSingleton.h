#pragma once
// A scene component with one instance, reached through a static accessor:
//
//   class GameManager : public MonoSingleton<GameManager> { ENGINE_COMPONENT(GameManager) ... };
//   if (auto* game = GameManager::Instance()) game->...;
//
// Instance() takes the component already in the scene, or creates an object
// "(singleton) <Type>" carrying a new one. After the app has begun to quit it returns null and
// creates nothing. A derived component that overrides OnApplicationQuit calls
// MonoSingleton<T>::OnApplicationQuit() first.
//
// The warnings below are the development-build ones; they reach the console only while the
// engine's log output is on (the start-up object switches it off in the shipped game).
#include "game/core/SingletonRegistry.h"

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <mutex>
#include <string>
#include <vector>

template <class T>
class MonoSingleton : public engine::Component {
public:
    // Set when a component of this type hears the app quit; shared by every T.
    static inline bool ApplicationIsQuitting = false;
    // A created "(singleton) " object is kept across scene loads while this is true.
    static inline bool isGolbal = true;

    static T* Instance() {
        if (ApplicationIsQuitting) {
            engine::Log::Warn("[Singleton] {} already destroyed on application quit. Won't create again - returning null.",
                              T::kTypeName);
            return nullptr;
        }
        std::lock_guard lock(_lock);
        EnsureTracked();
        if (_instance == nullptr) {
            std::vector<T*> found;
            for (const auto& root : engine::Scene::Roots()) {
                if (root->IsDestroyPending()) continue;
                root->template GetComponentsInChildren<T>(found, false);
            }
            if (!found.empty()) _instance = found.front();
            if (found.size() > 1) {
                engine::Log::Warn("[Singleton] {} should never be more than 1 in scene!", T::kTypeName);
            } else if (_instance == nullptr) {
                auto* object = engine::GameObject::Create(std::string("(singleton) ") + T::kTypeName);
                _instance = object->template AddComponent<T>();
                if (isGolbal) object->DontDestroyOnLoad();
            }
        }
        return _instance;
    }

    // Tests only: forget the instance and the quitting flag (the scene itself is reset by the test).
    static void ResetForTests() {
        std::lock_guard lock(_lock);
        _instance = nullptr;
        ApplicationIsQuitting = false;
        isGolbal = true;
    }

    void OnApplicationQuit() override {
        EnsureTracked();  // so that a reset between boots clears the flag even if Instance() was never asked
        ApplicationIsQuitting = true;
    }

protected:
    MonoSingleton() = default;
    MonoSingleton(const MonoSingleton& other) = default;

    static inline T* _instance = nullptr;
    static inline std::mutex _lock;

private:
    // A destroyed component must not stay the instance: the next access finds or creates another.
    // Done once per T, the first time its instance is asked for.
    static void EnsureTracked() {
        if (tracked_) return;
        tracked_ = true;
        engine::Scene::AddComponentDestroyedHook([](engine::Component* component) {
            if (component == _instance) _instance = nullptr;
        });
        SingletonRegistry::Add(&MonoSingleton::ResetForTests);
    }

    static inline bool tracked_ = false;
};
