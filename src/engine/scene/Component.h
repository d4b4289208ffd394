#pragma once
// Base of every behaviour attached to a GameObject, with the engine's lifecycle:
// Awake (once, when first active) -> OnEnable -> Start (before the first Update) ->
// Update / LateUpdate every frame while active and enabled -> OnDisable -> OnDestroy.
// Focus, pause and quit notifications reach every live component.
//
// A concrete component declares itself with ENGINE_COMPONENT(ClassName), which gives it its
// type name (for prefabs), a copy for Instantiate, and which of Update and LateUpdate it (or a
// base between it and Component) overrides: the scene calls only those every frame, and only while
// the component is started, active and enabled; one with nothing to do for a while leaves both
// passes with SetUpdating(false) until it asks again, at no cost per frame. Fields a
// prefab sets are read in Load and written in Save; references to other objects are found again
// in Awake (by path), so a copy never points into the original tree.
#include "engine/scene/ComponentCast.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class GameObject;
class Transform;

class Component {
public:
    virtual ~Component() = default;

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }

    // Whether Update and LateUpdate are called (while the component is active and enabled; its
    // other callbacks are not affected). Every component starts updating.
    void SetUpdating(bool updating);
    bool updating() const { return updating_; }

    virtual const char* TypeName() const = 0;
    virtual std::unique_ptr<Component> Clone() const = 0;
    virtual void Load(const nlohmann::json& fields) {}
    virtual void Save(nlohmann::json& fields) const {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool hasFocus) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

    // A number for the component's concrete class (ComponentCast's tables are indexed by it).
    int classIndex() const {
        if (classIndex_ < 0) classIndex_ = detail::ComponentClassIndex(typeid(*this));
        return classIndex_;
    }

    // Creation order over the whole process; updates run in this order.
    uint64_t creationIndex() const { return creationIndex_; }

    // Which frame callbacks the class overrides (ENGINE_COMPONENT fills it in; a class without the
    // macro is called for both).
    enum FrameCallback : uint8_t { kUpdates = 1, kLateUpdates = 2 };
    virtual uint8_t FrameCallbacks() const { return kUpdates | kLateUpdates; }

protected:
    Component() = default;
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;

private:
    friend class GameObject;
    friend class Scene;
    friend class Prefab;
    // The lifecycle steps the scene's frame lists follow (they say who is called each frame).
    void MarkEnabledCalled(bool called);
    void MarkDestroyed();

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    bool destroyed_ = false;
    bool updating_ = true;
    bool startQueued_ = false;  // waiting in the scene's queue of components to start
    uint64_t creationIndex_ = 0;
    mutable int classIndex_ = -1;  // set when first asked (at the latest when attached, fully built)
    size_t sceneSlot_ = static_cast<size_t>(-1);   // index in the scene's list of components
    size_t updateSlot_ = static_cast<size_t>(-1);  // in its list of Update callers
    size_t lateSlot_ = static_cast<size_t>(-1);    // in its list of LateUpdate callers
};

namespace detail {
// Component's own (empty) callback, or one a class declared: told apart by the class the member
// pointer belongs to.
constexpr uint8_t OverrideBit(void (Component::*)(), uint8_t) { return 0; }
template <class Declarer> constexpr uint8_t OverrideBit(void (Declarer::*)(), uint8_t bit) { return bit; }
}  // namespace detail

inline int ClassIndexOf(const Component& component) { return component.classIndex(); }

}  // namespace engine

#define ENGINE_COMPONENT(Class)                                                                    \
public:                                                                                            \
    static constexpr const char* kTypeName = #Class;                                               \
    const char* TypeName() const override { return kTypeName; }                                    \
    std::unique_ptr<::engine::Component> Clone() const override {                                  \
        return std::make_unique<Class>(*this);                                                     \
    }                                                                                              \
    uint8_t FrameCallbacks() const override {                                                      \
        return static_cast<uint8_t>(::engine::detail::OverrideBit(&Class::Update, kUpdates) |      \
                                    ::engine::detail::OverrideBit(&Class::LateUpdate, kLateUpdates)); \
    }                                                                                              \
                                                                                                   \
private:
