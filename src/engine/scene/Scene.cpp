/*
 * Runs the live world from one shared state. Registering a component gives it a creation index and
 * a place in the lists; once enabled it waits in a heap for RunStarts, and after its start a due
 * flag lets the update passes call it. RunUpdate runs the starts first, so a component created
 * earlier in the frame can start and update in the same call. Destroys are queued until
 * FlushDestroyed. Removal leaves a null slot, so that loops by index and stored slots stay valid,
 * and the lists are compacted later.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace engine {
namespace {

// The components whose class overrides one frame callback, in creation order (null where
// destroyed), with a flag each: called this frame (started, active, enabled, updating). A frame
// reads the flags, so the many that are idle (pooled, hidden, done) cost one byte each.
struct FrameList {
    std::vector<Component*> list;
    std::vector<uint8_t> due;

    void Enlist(Component* c, size_t& slot) {
        slot = list.size();
        list.push_back(c);
        due.push_back(0);
    }
    void Delist(Component* c, size_t& slot) {
        if (slot < list.size() && list[slot] == c) {
            // The slot is nulled, not erased: erasing would shift the components after it,
            // breaking their stored slots and a CallDue in progress. The flag must be cleared too,
            // since CallDue tests only the flag before it passes the pointer on.
            list[slot] = nullptr;
            due[slot] = 0;
        }
        slot = static_cast<size_t>(-1);
    }
    void SetDue(size_t slot, bool isDue) {
        if (slot < due.size()) due[slot] = isDue;
    }
    // Drops the null slots and tells each component its new place.
    template <class SlotOf> void Compact(SlotOf slotOf) {
        // Shifts live entries down in place and keeps their order: [A, null, C] becomes [A, C],
        // and C's slot goes from 2 to 1. Must not run during CallDue, whose index would then point
        // at other entries.
        size_t kept = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i]) continue;
            list[kept] = list[i];
            due[kept] = due[i];
            slotOf(list[kept]) = kept;
            ++kept;
        }
        list.resize(kept);
        due.resize(kept);
    }
    // Calls `callback` on the components due, in order; those added meanwhile wait for the next
    // frame. Indexes, not iterators: a callback may add components (and grow the lists).
    template <class Callback> void CallDue(Callback callback) const {
        const size_t n = list.size();
        for (size_t i = 0; i < n; ++i)
            if (due[i]) callback(list[i]);
    }
    size_t Live() const { return static_cast<size_t>(std::count_if(list.begin(), list.end(), [](Component* c) { return c; })); }
    size_t Due() const { return static_cast<size_t>(std::count(due.begin(), due.end(), uint8_t{1})); }
};

// Start order: lowest creation index first.
bool StartsLater(const Component* a, const Component* b) { return a->creationIndex() > b->creationIndex(); }

struct SceneState {
    std::unordered_map<uint64_t, GameObject*> objects;
    std::vector<Component*> components;  // creation order; null where destroyed
    FrameList updaters, lateUpdaters;
    // Enabled components not started yet, a heap by creation index; and, while a start pass runs,
    // those it leaves for the next frame.
    std::vector<Component*> toStart, startLater;
    size_t deadComponents = 0;
    // Only grows, even across Reset, so comparing two indexes tells which component was registered
    // first.
    uint64_t nextCreationIndex = 1;
    std::vector<uint64_t> pendingObjects;
    // Owner id and component. The pointer may be stale when the queue is flushed, so it is looked
    // up in the owner's list before it is dereferenced.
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

void Erase(std::vector<Component*>& list, Component* c) { list.erase(std::remove(list.begin(), list.end(), c), list.end()); }

}  // namespace

// Closes the gaps in all three lists and rewrites the slots the components store. The nulls have
// to be gone from `components` before the slot loop, which dereferences each entry.
void Scene::CompactComponents() {
    auto& s = S();
    s.components.erase(std::remove(s.components.begin(), s.components.end(), nullptr), s.components.end());
    for (size_t i = 0; i < s.components.size(); ++i) s.components[i]->sceneSlot_ = i;
    s.updaters.Compact([](Component* c) -> size_t& { return c->updateSlot_; });
    s.lateUpdaters.Compact([](Component* c) -> size_t& { return c->lateSlot_; });
    s.deadComponents = 0;
}

const std::vector<std::unique_ptr<GameObject>>& Scene::Roots() { return S().roots; }

GameObject* Scene::Find(std::string_view path) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    // With "UI/Panel/Title" the root name is "UI" and the rest "Panel/Title". Without a slash the
    // whole path is the root name and the rest is empty.
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (auto& root : S().roots)
        if (root->name() == rootName && !root->IsDestroyPending()) {
            if (rest.empty()) return root.get();
            // A root without that child does not end the search, because a later root may have the
            // same name.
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

// Hands ownership to the caller, or gives null when `root` is not in the root list. Dropping the
// result destroys the object.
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
    // Has to be set before the component is queued for its start, since the start heap is ordered
    // by it.
    component->creationIndex_ = s.nextCreationIndex++;
    component->sceneSlot_ = s.components.size();
    s.components.push_back(component);
    const uint8_t callbacks = component->FrameCallbacks();
    if (callbacks & Component::kUpdates) s.updaters.Enlist(component, component->updateSlot_);
    if (callbacks & Component::kLateUpdates) s.lateUpdaters.Enlist(component, component->lateSlot_);
    RefreshFrameCalls(component);
}

void Scene::UnregisterComponent(Component* component) {
    auto& s = S();
    if (component->sceneSlot_ < s.components.size() && s.components[component->sceneSlot_] == component) {
        s.components[component->sceneSlot_] = nullptr;
        ++s.deadComponents;
    }
    component->sceneSlot_ = static_cast<size_t>(-1);
    s.updaters.Delist(component, component->updateSlot_);
    s.lateUpdaters.Delist(component, component->lateSlot_);
    if (component->startQueued_) {
        component->startQueued_ = false;
        Erase(s.toStart, component);
        Erase(s.startLater, component);
        // Taking an element out of the middle breaks the order pop_heap relies on, so the heap is
        // rebuilt. During a start pass the component may be in `startLater` instead, hence both
        // lists are searched.
        std::make_heap(s.toStart.begin(), s.toStart.end(), StartsLater);
    }
}

// To be called after a change to any of these four flags, as the update passes read only the byte
// stored here. SetDue ignores a slot that is out of range.
void Scene::RefreshFrameCalls(Component* c) {
    const bool due = c->started_ && c->enabledCalled_ && !c->destroyed_ && c->updating_;
    S().updaters.SetDue(c->updateSlot_, due);
    S().lateUpdaters.SetDue(c->lateSlot_, due);
}

void Scene::QueueStart(Component* c) {
    if (c->startQueued_) return;
    c->startQueued_ = true;
    auto& queue = S().toStart;
    queue.push_back(c);
    std::push_heap(queue.begin(), queue.end(), StartsLater);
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
    // Walks parents before children. Children are pushed last to first so that the first is popped
    // first: a root with A (holding A1) and B gives root, A, A1, B.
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
        // By index, with the size read anew each time, because Awake and OnEnable may add
        // components to this object.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->destroyed_ || c->awoken_) continue;
            c->awoken_ = true;
            c->Awake();
            // Checked again after Awake, which may have disabled or destroyed the component,
            // turned the object off or already led to OnEnable.
            if (c->enabled_ && !c->destroyed_ && !c->enabledCalled_ && o->activeInHierarchy()) {
                c->MarkEnabledCalled(true);
                c->OnEnable();
            }
        }
    }
}

// One pass in creation order over the components that were there when it began: those enabled
// meanwhile start in it when their turn is still to come, else in the next frame's pass.
void Scene::RunStarts() {
    auto& s = S();
    // Components registered from here on get this index or a higher one and wait for the next
    // pass, so a Start that creates components cannot keep this pass going without end.
    const uint64_t madeBefore = s.nextCreationIndex;
    uint64_t reached = 0;
    while (!s.toStart.empty()) {
        std::pop_heap(s.toStart.begin(), s.toStart.end(), StartsLater);
        Component* c = s.toStart.back();
        s.toStart.pop_back();
        // Say 3 and 7 are queued and the Start of 7 enables 5 and 9, both made before the pass: 5
        // is below `reached` and is put off, 9 still starts now. startQueued_ stays true for those
        // put off, so QueueStart does not add them twice.
        if (c->creationIndex_ >= madeBefore || c->creationIndex_ < reached) {
            s.startLater.push_back(c);
            continue;
        }
        reached = c->creationIndex_;
        c->startQueued_ = false;  // one not active now comes back with its next OnEnable
        if (c->started_ || !c->isActiveAndEnabled()) continue;
        // Set before Start, so that nothing Start does can lead to a second one. The due flag is
        // refreshed with it, so the first Update can follow in the same RunUpdate.
        c->started_ = true;
        RefreshFrameCalls(c);
        c->Start();
    }
    for (Component* c : s.startLater) {
        s.toStart.push_back(c);
        std::push_heap(s.toStart.begin(), s.toStart.end(), StartsLater);
    }
    s.startLater.clear();
}

void Scene::RunUpdate() {
    RunStarts();
    S().updaters.CallDue([](Component* c) { c->Update(); });
}

void Scene::RunLateUpdate() {
    S().lateUpdaters.CallDue([](Component* c) { c->LateUpdate(); });
}

void Scene::QueueDestroy(GameObject* object) { S().pendingObjects.push_back(object->id()); }

void Scene::QueueDestroy(Component* component) {
    S().pendingComponents.emplace_back(component->gameObject()->id(), component);
}

void Scene::FlushDestroyed() {
    auto& s = S();
    // Destroy callbacks may destroy more; keep going until nothing is pending.
    while (!s.pendingObjects.empty() || !s.pendingComponents.empty()) {
        // Taken out of the state first, because the callbacks below may queue more destroys; those
        // are handled in the next round. Components go before objects in each round.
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
                // OnDisable is called only to match an earlier OnEnable, and OnDestroy only after
                // an Awake.
                if (c->enabledCalled_) {
                    c->MarkEnabledCalled(false);
                    c->OnDisable();
                }
                if (c->awoken_) c->OnDestroy();
                c->MarkDestroyed();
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
    // Compacting is a full pass over the lists, so it waits until more than 64 slots are dead and
    // they are over half of the list: 65 dead of 129 compacts, 65 of 130 does not.
    if (s.deadComponents > 64 && s.deadComponents * 2 > s.components.size()) CompactComponents();
}

namespace {

template <class F> void ForEachLive(F&& f) {
    auto& list = S().components;
    // The length is read once, so components that `f` adds are not visited.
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
    // Runs before the builder, so the roots it creates are not among those destroyed. The loop
    // relies on Destroy leaving the root list as it is.
    for (auto& root : S().roots)
        if (!root->dontDestroyOnLoad()) GameObject::Destroy(root.get());
    // Set first, so the builder already gets the new name from ActiveSceneName.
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
    // Whatever the destroy callbacks queued belongs to the world just torn down, so it is dropped,
    // not flushed. Registered hooks stay in place.
    s.pendingObjects.clear();
    s.pendingComponents.clear();
    CompactComponents();
    s.builders.clear();
    s.activeScene.clear();
    s.resetting = false;
}

size_t Scene::ComponentCount() { return S().components.size() - S().deadComponents; }

Scene::FrameCallers Scene::FrameCallerCounts() {
    auto& s = S();
    return {s.updaters.Live(), s.lateUpdaters.Live(), s.updaters.Due(), s.lateUpdaters.Due()};
}

}  // namespace engine
