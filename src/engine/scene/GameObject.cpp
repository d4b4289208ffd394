/*
 * Runs the life of objects and components: creation, activation, moves in the tree, cloning and
 * destruction. Attach, SetEnabled and OnHierarchyActiveChanged share two flags: awoken_ keeps
 * Awake to one run, and enabledCalled_ pairs OnEnable with OnDisable. Both are set before the
 * callback, so a nested call from inside it does not repeat it. Destroy marks and queues, while
 * DestroyImmediate runs the callbacks and frees the tree on the spot. CloneTree copies without
 * waking anything and leaves the rest to Scene::AdoptTree.
 */
#include "engine/scene/GameObject.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine {
namespace {

// Ids start at 1, which leaves 0 for an empty ObjectRef. They are not reused, so an old ObjectRef
// cannot match a new object that happens to get the same address.
uint64_t NextObjectId() {
    static uint64_t next = 1;
    return next++;
}

}  // namespace

// -- Component ---------------------------------------------------------------

Transform& Component::transform() const { return owner_->transform(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

// While the object is inactive only the flag changes here; OnHierarchyActiveChanged makes the
// calls once the object becomes active.
void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!owner_ || destroyed_ || !owner_->activeInHierarchy()) return;
    if (enabled) {
        if (!awoken_) {
            awoken_ = true;
            Awake();
        }
        // Awake may have called SetEnabled itself, so both flags are read again: a component that
        // switched itself off there gets no OnEnable.
        if (!enabledCalled_ && enabled_) {
            MarkEnabledCalled(true);
            OnEnable();
        }
    } else if (enabledCalled_) {
        MarkEnabledCalled(false);
        OnDisable();
    }
}

void Component::SetUpdating(bool updating) {
    if (updating_ == updating) return;
    updating_ = updating;
    Scene::RefreshFrameCalls(this);
}

// The flag is stored before the Scene is told, so the refresh sees the new state. A component
// disabled and enabled again before its start is passed to QueueStart twice.
void Component::MarkEnabledCalled(bool called) {
    enabledCalled_ = called;
    if (called && !started_) Scene::QueueStart(this);
    Scene::RefreshFrameCalls(this);
}

void Component::MarkDestroyed() {
    destroyed_ = true;
    Scene::RefreshFrameCalls(this);
}

// -- GameObject --------------------------------------------------------------

GameObject::GameObject(std::string name) : id_(NextObjectId()), name_(std::move(name)) {
    Scene::RegisterObject(this);
}

// Components are unregistered while all of them still exist, then freed before the children. The
// object's own entry goes last. No OnDisable or OnDestroy runs here; RunDestroyCallbacks must have
// done that earlier.
GameObject::~GameObject() {
    for (auto& c : components_) Scene::UnregisterComponent(c.get());
    components_.clear();
    children_.clear();
    Scene::UnregisterObject(this);
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    if (parent) {
        object->parent_ = parent;
        parent->children_.push_back(std::move(object));
    } else {
        Scene::AddRoot(std::move(object));
    }
    return raw;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

// Callers read wasActive before they change a flag or a parent. Switching on an object under an
// inactive parent gives false before and false after, so nothing is called.
void GameObject::OnHierarchyActiveChanged(bool wasActive) {
    bool now = activeInHierarchy();
    if (now == wasActive) return;
    // Walk the subtree; children whose own flag is off stay inactive and are not touched.
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // Awake and OnEnable may add components and make the vector reallocate, so the loop goes
        // by index and reads the size anew each time.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->destroyed_ || !c->enabled_) continue;
            if (now) {
                if (!c->awoken_) {
                    c->awoken_ = true;
                    c->Awake();
                }
                // Awake may have disabled the component or deactivated the object, so both are
                // checked again before OnEnable.
                if (!c->enabledCalled_ && c->enabled_ && o->activeInHierarchy()) {
                    c->MarkEnabledCalled(true);
                    c->OnEnable();
                }
            } else if (c->enabledCalled_) {
                c->MarkEnabledCalled(false);
                c->OnDisable();
            }
        }
        // Pushed in reverse so that the first child is popped first: with children A and B, A and
        // its whole subtree are handled before B.
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
            if ((*it)->active_) stack.push_back(it->get());
    }
}

void GameObject::SetActive(bool active) {
    if (active_ == active) return;
    bool was = activeInHierarchy();
    active_ = active;
    OnHierarchyActiveChanged(was);
}

RectTransform& GameObject::AddRectTransform() {
    if (!rect_) rect_.emplace();
    return *rect_;
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error("GameObject '{}': child index {} out of range ({} children)", name_, index, childCount());
        return nullptr;
    }
    return children_[index].get();
}

// Gives -1 for a parentless object that is not among the roots, such as the top of a tree still
// being built.
int GameObject::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : Scene::Roots();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : const_cast<std::vector<std::unique_ptr<GameObject>>&>(Scene::Roots());
    int from = GetSiblingIndex();
    if (from < 0) return;
    // The index is the final position, counted after the object is taken out. In A, B, C, D,
    // moving A to 2 leaves B, C, D and then gives B, C, A, D. Too large an index means last, a
    // negative one first.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto self = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(self));
}

void GameObject::SetAsLastSibling() {
    const auto& list = parent_ ? parent_->children_ : Scene::Roots();
    SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

void GameObject::SetParent(GameObject* parent) {
    if (parent == parent_) return;
    // The walk starts at the new parent itself, so an object cannot become its own parent either.
    // A loop would leave the subtree owning itself, out of reach of the roots, and
    // activeInHierarchy could walk it forever.
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) {
            Log::Error("GameObject '{}': cannot become a child of its own descendant '{}'", name_, parent->name_);
            return;
        }
    bool was = activeInHierarchy();
    std::unique_ptr<GameObject> self;
    if (parent_) {
        auto& list = parent_->children_;
        auto it = std::find_if(list.begin(), list.end(), [this](auto& c) { return c.get() == this; });
        // Ownership is moved out before the slot is erased; erasing first would delete this object
        // in the middle of its own method.
        self = std::move(*it);
        list.erase(it);
    } else {
        self = Scene::TakeRoot(this);
    }
    parent_ = parent;
    if (parent)
        parent->children_.push_back(std::move(self));
    else
        Scene::AddRoot(std::move(self));
    // Runs after the new link is in place, so a move from an active parent to an inactive one
    // calls OnDisable, and the reverse wakes the subtree.
    OnHierarchyActiveChanged(was);
}

// Empty parts are skipped, so "/A//B" equals "A/B", and an empty path gives this object. The first
// live child with the name is followed without going back: if two children are called A and only
// the second has a B, "A/B" gives null.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        for (auto& child : current->children_)
            if (child->name_ == part && !child->destroyPending_) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const {
    std::string path = name_;
    for (const GameObject* p = parent_; p; p = p->parent_) path = p->name_ + "/" + path;
    return path;
}

// The component is owned, listed and registered before Awake, so Awake can already reach its
// object and the other components. On an inactive object both callbacks wait for activation.
Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->classIndex();  // numbered while whole: a lookup from its own destructor would see a base
    raw->owner_ = this;
    components_.push_back(std::move(component));
    Scene::RegisterComponent(raw);
    if (activeInHierarchy()) {
        raw->awoken_ = true;
        raw->Awake();
        // Awake runs even for a disabled component, OnEnable does not. Awake may also disable or
        // destroy the component, deactivate the object or have OnEnable called already, hence the
        // four tests.
        if (raw->enabled_ && !raw->destroyed_ && activeInHierarchy() && !raw->enabledCalled_) {
            raw->MarkEnabledCalled(true);
            raw->OnEnable();
        }
    }
    return raw;
}

void GameObject::RemoveComponent(Component* component) {
    if (!component || component->owner_ != this) return;
    Scene::QueueDestroy(component);
}

// The whole subtree is marked now, so Find and ObjectRef stop returning its objects at once. Only
// the top one is queued, as it owns the others.
void GameObject::Destroy(GameObject* object) {
    if (!object || object->destroyPending_) return;
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->destroyPending_ = true;
        for (auto& c : o->children_) stack.push_back(c.get());
    }
    Scene::QueueDestroy(object);
}

// Disable and destroy callbacks of a whole subtree, children first, then the hooks.
void GameObject::RunDestroyCallbacks() {
    for (auto& child : children_) child->RunDestroyCallbacks();
    for (auto& c : components_) {
        // A component already destroyed on its own is passed over, so its callbacks do not run
        // twice.
        if (c->destroyed_) continue;
        if (c->enabledCalled_) {
            c->MarkEnabledCalled(false);
            c->OnDisable();
        }
        // OnDestroy is the counterpart of Awake: a component that was never woken is marked and
        // reported without it.
        if (c->awoken_) c->OnDestroy();
        c->MarkDestroyed();
        Scene::NotifyDestroyed(c.get());
    }
    Scene::NotifyDestroyed(this);
}

void GameObject::DestroyImmediate(GameObject* object) {
    if (!object) return;
    object->destroyPending_ = true;
    // Runs while the object is still linked, so callbacks can use its parent and Path().
    object->RunDestroyCallbacks();
    if (object->parent_) {
        auto& list = object->parent_->children_;
        auto it = std::find_if(list.begin(), list.end(), [object](auto& c) { return c.get() == object; });
        if (it != list.end()) list.erase(it);
    } else {
        // The local takes ownership from the Scene and deletes the object at the end of this
        // block.
        auto owned = Scene::TakeRoot(object);
    }
}

// The copy gets its own id, and its destroyPending_ and dontDestroyOnLoad_ start false. Fields are
// set directly because SetActive would run callbacks on a half-built tree.
std::unique_ptr<GameObject> GameObject::CloneTree(const GameObject& original) {
    std::unique_ptr<GameObject> copy(new GameObject(original.name_));
    copy->tag_ = original.tag_;
    copy->layer_ = original.layer_;
    copy->active_ = original.active_;
    // Transform is constructed with a pointer to its object, so the local values are copied one by
    // one and the copy keeps its own pointer.
    copy->transform_.localPosition = original.transform_.localPosition;
    copy->transform_.localRotation = original.transform_.localRotation;
    copy->transform_.localScale = original.transform_.localScale;
    copy->rect_ = original.rect_;
    for (auto& c : original.components_) {
        if (c->destroyed_) continue;
        auto clone = c->Clone();
        clone->owner_ = copy.get();
        // Added without Attach, which could call Awake before the remaining components and
        // children exist.
        copy->components_.push_back(std::move(clone));
    }
    for (auto& child : original.children_) {
        if (child->destroyPending_) continue;
        auto childCopy = CloneTree(*child);
        childCopy->parent_ = copy.get();
        copy->children_.push_back(std::move(childCopy));
    }
    return copy;
}

GameObject* GameObject::Instantiate(const GameObject& original, GameObject* parent) {
    auto tree = CloneTree(original);
    GameObject* raw = tree.get();
    Scene::AdoptTree(std::move(tree), parent);
    return raw;
}

// -- ObjectRef ---------------------------------------------------------------

ObjectRef::ObjectRef(GameObject* object) : object_(object), id_(object ? object->id() : 0) {}

// The id is looked up first, since object_ may point at freed memory and is only compared, not
// followed. A failed lookup gives null, which differs from object_, so the second test is not
// reached.
GameObject* ObjectRef::Get() const {
    if (!object_) return nullptr;
    GameObject* live = Scene::FindById(id_);
    return live == object_ && !live->IsDestroyPending() ? live : nullptr;
}

}  // namespace engine
