#pragma once
// An object of the scene: name, tag, layer, active flag, a Transform (and, for UI objects, a
// RectTransform), children and components. Objects are owned by their parent (roots by the
// Scene); Destroy is deferred to the end of the frame, so pointers stay valid within a frame.
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject {
public:
    // Creates an active object under `parent` (a scene root when null).
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // A deep copy of `original` (children, components, layout) under `parent`.
    static GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
    // Marks the object and its subtree for destruction at the end of the frame.
    static void Destroy(GameObject* object);
    // Destroys at once (OnDisable / OnDestroy run now). For tools and tests.
    static void DestroyImmediate(GameObject* object);

    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    uint64_t id() const { return id_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool IsDestroyPending() const { return destroyPending_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    RectTransform* rectTransform() { return rect_ ? &*rect_ : nullptr; }
    const RectTransform* rectTransform() const { return rect_ ? &*rect_ : nullptr; }
    RectTransform& AddRectTransform();

    GameObject* parent() const { return parent_; }
    // Moves this object under `parent` (a root when null), keeping its local transform.
    void SetParent(GameObject* parent);
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // Slash path of names relative to this object ("Main/ClaimButton"); inactive objects included.
    GameObject* Find(std::string_view path) const;
    // Names from the root down, joined by "/".
    std::string Path() const;

    template <class T, class... Args> T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroyed()) return t;
        return nullptr;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
        for (auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T> T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    void RemoveComponent(Component* component);  // deferred like Destroy

    // Objects kept alive across scene loads.
    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }
    void DontDestroyOnLoad() { dontDestroyOnLoad_ = true; }

private:
    friend class Scene;
    friend class Prefab;
    explicit GameObject(std::string name);
    Component* Attach(std::unique_ptr<Component> component);
    void OnHierarchyActiveChanged(bool wasActive);
    void RunDestroyCallbacks();
    static std::unique_ptr<GameObject> CloneTree(const GameObject& original);

    uint64_t id_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true;
    bool destroyPending_ = false;
    bool dontDestroyOnLoad_ = false;
    Transform transform_{this};
    std::optional<RectTransform> rect_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// A handle that knows whether its object still lives (a plain pointer does not after a destroy).
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(GameObject* object);  // NOLINT: implicit by design
    GameObject* Get() const;
    explicit operator bool() const { return Get() != nullptr; }
    GameObject* operator->() const { return Get(); }

private:
    GameObject* object_ = nullptr;
    uint64_t id_ = 0;
};

}  // namespace engine
