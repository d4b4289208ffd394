#pragma once
// Base of every panel: a component on the panel's root object, created from its asset by
// UIManager and driven through the lifecycle below (see UIManager.h for the states):
//
//   OnInit (once, after creation) -> SetLanguage (once) -> OnShow(msg) + DoShowAnim (each show)
//   -> [OnReShow when the panel above it on its layer closes] -> DoHideAnim + OnHide (each hide)
//
// A panel class declares itself with ENGINE_COMPONENT(UI_Name) (the class name is the panel name and
// its asset "prefabs/UIPanelPrefabs/UI_Name.json") and is registered once with
// UIManager::RegisterPanel<UI_Name>().
#include "game/ui/UILayers.h"

#include "engine/scene/Component.h"

#include <any>
#include <functional>

class UIView : public engine::Component {
public:
    // Stored with the panel asset ("mLayer": "MainLayer" or the number); PopupLayer by default.
    UILayers mLayer = UILayers::PopupLayer;

    virtual UILayers Layer() const { return mLayer; }
    // A single panel is refused while it is on top of its layer or waits in the deferral queue.
    virtual bool IsSingle() const { return false; }

    virtual void OnInit() = 0;
    virtual void OnShow(const std::any& msg) = 0;
    virtual void OnHide() = 0;
    // The opening and closing animations; `callback` runs when they end (the base: at once).
    virtual void DoShowAnim(std::function<void()> callback);
    virtual void DoHideAnim(std::function<void()> callback);
    virtual void SetLanguage() {}
    virtual void OnReShow() {}

    void CloseSelf(bool destroy = false);
    void CloseSelfImmediate(bool destroy = false);

    // The panel name: its class name.
    const char* PanelName() const { return TypeName(); }

    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;

protected:
    UIView() = default;
    UIView(const UIView& other) : Component(other), mLayer(other.mLayer) {}
};
