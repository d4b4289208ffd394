#include "engine/scene/Scene.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace engine {
namespace {

struct SceneState {
    std::unordered_map<uint64_t, GameObject*> objects;
    std::vector<Component*> components;  // creation order; null where destroyed
    // The components whose class overrides Update / LateUpdate, in creation order; null where
    // destroyed. Only these are called every frame.
    std::vector<Component*> updaters, lateUpdaters;
    size_t deadComponents = 0;
    uint64_t nextCreationIndex = 1;
    std::vector<uint64_t> pendingObjects;
    std::vector<std::pair<uint64_t, Component*>> pendingComponents;
    std::map<std::string, Scene::SceneBuilder> builders;
    std::string activeScene;
    int nextHookId = 1;
    std::vector<std::pair<int, std::function<void(Component*)>>> componentHooks;
    std::vector<std::pair<int, std::function<void(GameObject*)>>> objectHooks;
    bool resetting = false;
    // Last, so that at process exit the objects go while the lists they unregister from still exist.
    std::vector<std::unique_ptr<GameObject>> roots;
};

SceneState& S() {
    static SceneState state;
    return state;
}

// Drops the null slots of a list and tells each component its new place in it.
template <class SlotOf> void Compact(std::vector<Component*>& list, SlotOf slotOf) {
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    for (size_t i = 0; i < list.size(); ++i) slotOf(list[i]) = i;
}

// Puts a component at the end of a list and remembers where.
void Enlist(std::vector<Component*>& list, Component* c, size_t& slot) {
    slot = list.size();
    list.push_back(c);
}

void Delist(std::vector<Component*>& list, Component* c, size_t& slot) {
    if (slot < list.size() && list[slot] == c) list[slot] = nullptr;
    slot = static_cast<size_t>(-1);
}

// Calls `callback` on the live components of a list, in its order; those added meanwhile wait
// for the next frame.
template <class Callback> void CallEach(const std::vector<Component*>& list, Callback callback) {
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = list[i]) callback(c);
}

}  // namespace

void Scene::CompactComponents() {
    auto& s = S();
    Compact(s.components, [](Component* c) -> size_t& { return c->sceneSlot_; });
    Compact(s.updaters, [](Component* c) -> size_t& { return c->updateSlot_; });
    Compact(s.lateUpdaters, [](Component* c) -> size_t& { return c->lateSlot_; });
    s.deadComponents = 0;
}

const std::vector<std::unique_ptr<GameObject>>& Scene::Roots() { return S().roots; }

GameObject* Scene::Find(std::string_view path) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (auto& root : S().roots)
        if (root->name() == rootName && !root->IsDestroyPending()) {
            if (rest.empty()) return root.get();
            if (GameObject* found = root->Find(rest)) return found;
        }
    return nullptr;
}

bool Scene::IsAlive(uint64_t objectId) { return S().objects.count(objectId) > 0; }

GameObject* Scene::FindById(uint64_t objectId) {
    auto it = S().objects.find(objectId);
    return it == S().objects.end() ? nullptr : it->second;
}

void Scene::AddRoot(std::unique_ptr<GameObject> root) {
    root->parent_ = nullptr;
    S().roots.push_back(std::move(root));
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* root) {
    auto& roots = S().roots;
    auto it = std::find_if(roots.begin(), roots.end(), [root](auto& r) { return r.get() == root; });
    if (it == roots.end()) return nullptr;
    auto owned = std::move(*it);
    roots.erase(it);
    return owned;
}

void Scene::RegisterObject(GameObject* object) { S().objects[object->id()] = object; }

void Scene::UnregisterObject(GameObject* object) { S().objects.erase(object->id()); }

void Scene::RegisterComponent(Component* component) {
    auto& s = S();
    component->creationIndex_ = s.nextCreationIndex++;
    Enlist(s.components, component, component->sceneSlot_);
    const uint8_t callbacks = component->FrameCallbacks();
    if (callbacks & Component::kUpdates) Enlist(s.updaters, component, component->updateSlot_);
    if (callbacks & Component::kLateUpdates) Enlist(s.lateUpdaters, component, component->lateSlot_);
}

void Scene::UnregisterComponent(Component* component) {
    auto& s = S();
    if (component->sceneSlot_ < s.components.size() && s.components[component->sceneSlot_] == component)
        ++s.deadComponents;
    Delist(s.components, component, component->sceneSlot_);
    Delist(s.updaters, component, component->updateSlot_);
    Delist(s.lateUpdaters, component, component->lateSlot_);
}

void Scene::AdoptTree(std::unique_ptr<GameObject> tree, GameObject* parent) {
    GameObject* root = tree.get();
    if (parent) {
        tree->parent_ = parent;
        parent->children_.push_back(std::move(tree));
    } else {
        AddRoot(std::move(tree));
    }
    // Register every component first (creation order = tree order), then wake the active ones.
    std::vector<GameObject*> order;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        order.push_back(o);
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
    }
    for (GameObject* o : order)
        for (auto& c : o->components_) RegisterComponent(c.get());
    for (GameObject* o : order) {
        if (!o->activeInHierarchy()) continue;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->destroyed_ || c->awoken_) continue;
            c->awoken_ = true;
            c->Awake();
            if (c->enabled_ && !c->destroyed_ && !c->enabledCalled_ && o->activeInHierarchy()) {
                c->enabledCalled_ = true;
                c->OnEnable();
            }
        }
    }
}

void Scene::RunStarts() {
    auto& list = S().components;
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c && !c->started_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        }
    }
}

void Scene::RunUpdate() {
    RunStarts();
    CallEach(S().updaters, [](Component* c) {
        if (c->started_ && c->isActiveAndEnabled()) c->Update();
    });
}

void Scene::RunLateUpdate() {
    CallEach(S().lateUpdaters, [](Component* c) {
        if (c->started_ && c->isActiveAndEnabled()) c->LateUpdate();
    });
}

void Scene::QueueDestroy(GameObject* object) { S().pendingObjects.push_back(object->id()); }

void Scene::QueueDestroy(Component* component) {
    S().pendingComponents.emplace_back(component->gameObject()->id(), component);
}

void Scene::FlushDestroyed() {
    auto& s = S();
    // Destroy callbacks may destroy more; keep going until nothing is pending.
    while (!s.pendingObjects.empty() || !s.pendingComponents.empty()) {
        auto components = std::move(s.pendingComponents);
        s.pendingComponents.clear();
        for (auto& [ownerId, component] : components) {
            GameObject* owner = FindById(ownerId);
            if (!owner) continue;
            auto& list = owner->components_;
            auto it = std::find_if(list.begin(), list.end(), [component](auto& c) { return c.get() == component; });
            if (it == list.end()) continue;
            Component* c = it->get();
            if (!c->destroyed_) {
                if (c->enabledCalled_) {
                    c->enabledCalled_ = false;
                    c->OnDisable();
                }
                if (c->awoken_) c->OnDestroy();
                c->destroyed_ = true;
                NotifyDestroyed(c);
            }
            UnregisterComponent(c);
            // Find again: callbacks may have added components.
            it = std::find_if(list.begin(), list.end(), [component](auto& x) { return x.get() == component; });
            if (it != list.end()) list.erase(it);
        }
        auto objects = std::move(s.pendingObjects);
        s.pendingObjects.clear();
        for (uint64_t id : objects)
            if (GameObject* o = FindById(id)) GameObject::DestroyImmediate(o);
    }
    if (s.deadComponents > 64 && s.deadComponents * 2 > s.components.size()) CompactComponents();
}

namespace {

template <class F> void ForEachLive(F&& f) {
    auto& list = S().components;
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = list[i]; c && !c->IsDestroyed()) f(c);
}

}  // namespace

void Scene::BroadcastFocus(bool hasFocus) {
    ForEachLive([&](Component* c) {
        if (c->isActiveAndEnabled()) c->OnApplicationFocus(hasFocus);
    });
}

void Scene::BroadcastPause(bool paused) {
    ForEachLive([&](Component* c) {
        if (c->isActiveAndEnabled()) c->OnApplicationPause(paused);
    });
}

void Scene::BroadcastQuit() {
    ForEachLive([&](Component* c) { c->OnApplicationQuit(); });
}

void Scene::RegisterScene(const std::string& name, SceneBuilder builder) { S().builders[name] = std::move(builder); }

bool Scene::LoadScene(const std::string& name) {
    auto it = S().builders.find(name);
    if (it == S().builders.end()) {
        Log::Error("Scene '{}' is not registered; nothing loaded", name);
        return false;
    }
    for (auto& root : S().roots)
        if (!root->dontDestroyOnLoad()) GameObject::Destroy(root.get());
    S().activeScene = name;
    auto builder = it->second;  // the builder may register scenes itself
    builder();
    return true;
}

const std::string& Scene::ActiveSceneName() { return S().activeScene; }

int Scene::AddComponentDestroyedHook(std::function<void(Component*)> hook) {
    int id = S().nextHookId++;
    S().componentHooks.emplace_back(id, std::move(hook));
    return id;
}

int Scene::AddObjectDestroyedHook(std::function<void(GameObject*)> hook) {
    int id = S().nextHookId++;
    S().objectHooks.emplace_back(id, std::move(hook));
    return id;
}

void Scene::NotifyDestroyed(Component* component) {
    for (auto& [id, hook] : S().componentHooks) hook(component);
}

void Scene::NotifyDestroyed(GameObject* object) {
    for (auto& [id, hook] : S().objectHooks) hook(object);
}

void Scene::Reset() {
    auto& s = S();
    s.resetting = true;
    while (!s.roots.empty()) GameObject::DestroyImmediate(s.roots.back().get());
    s.pendingObjects.clear();
    s.pendingComponents.clear();
    CompactComponents();
    s.builders.clear();
    s.activeScene.clear();
    s.resetting = false;
}

size_t Scene::ComponentCount() { return S().components.size() - S().deadComponents; }

Scene::FrameCallers Scene::FrameCallerCounts() {
    const auto live = [](const std::vector<Component*>& list) {
        return static_cast<size_t>(std::count_if(list.begin(), list.end(), [](Component* c) { return c != nullptr; }));
    };
    return {live(S().updaters), live(S().lateUpdaters)};
}

}  // namespace engine
