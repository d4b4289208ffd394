#pragma once
// The live world: root objects, the components in creation order, the frame callbacks of the
// scene, deferred destroys, named scenes and the hooks other modules use to learn of destroyed
// objects (routines and tweens owned by them stop).
#include "engine/scene/GameObject.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene {
public:
    // Root objects in creation order.
    static const std::vector<std::unique_ptr<GameObject>>& Roots();
    // "RootName/Child/Grandchild"; inactive objects included.
    static GameObject* Find(std::string_view path);
    static bool IsAlive(uint64_t objectId);
    static GameObject* FindById(uint64_t objectId);

    // Frame phases, called by the loop.
    static void RunStarts();  // Start of components not started yet (also called by RunUpdate)
    static void RunUpdate();
    static void RunLateUpdate();
    static void FlushDestroyed();
    static void BroadcastFocus(bool hasFocus);
    static void BroadcastPause(bool paused);
    static void BroadcastQuit();

    // Named scenes: a builder fills the world; loading destroys every root not kept across loads.
    using SceneBuilder = std::function<void()>;
    static void RegisterScene(const std::string& name, SceneBuilder builder);
    static bool LoadScene(const std::string& name);  // false (and a log line) when unknown
    static const std::string& ActiveSceneName();

    // Called for every component and object just before it is destroyed.
    static int AddComponentDestroyedHook(std::function<void(Component*)> hook);
    static int AddObjectDestroyedHook(std::function<void(GameObject*)> hook);

    // Destroys everything at once (no callbacks but OnDestroy), forgets scenes. Tests start here.
    static void Reset();

    static size_t ComponentCount();
    // How many live components the frame's update passes know: those whose class overrides Update
    // or LateUpdate (the rest are never visited); and how many of them the next pass calls (started,
    // active, enabled and updating).
    struct FrameCallers {
        size_t updates = 0, lateUpdates = 0;
        size_t updatesDue = 0, lateUpdatesDue = 0;
    };
    static FrameCallers FrameCallerCounts();

private:
    friend class GameObject;
    friend class Component;
    friend class Prefab;
    // Places a detached tree under `parent` (a root when null), registers its components in tree
    // order and runs their Awake / OnEnable where the tree is active.
    static void AdoptTree(std::unique_ptr<GameObject> tree, GameObject* parent);
    static void AddRoot(std::unique_ptr<GameObject> root);
    static std::unique_ptr<GameObject> TakeRoot(GameObject* root);
    static void RegisterObject(GameObject* object);
    static void UnregisterObject(GameObject* object);
    static void RegisterComponent(Component* component);
    static void UnregisterComponent(Component* component);
    static void QueueDestroy(GameObject* object);
    static void QueueDestroy(Component* component);
    static void NotifyDestroyed(Component* component);
    static void NotifyDestroyed(GameObject* object);
    static void CompactComponents();
    // The component's flags changed: whether the update passes call it.
    static void RefreshFrameCalls(Component* component);
    // The component was enabled before its start: it starts in the next start pass.
    static void QueueStart(Component* component);
};

}  // namespace engine
