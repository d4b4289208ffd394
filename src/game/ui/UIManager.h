#pragma once
// The panel manager: nine layer roots on the UI canvas, one stack of open panels per layer (only
// the top one is visible), the deferral queue of popups and the open / close animations.
//
// Map: registry of panel classes -> Init (layer roots, notch) -> show (ShowUIView) -> hide
// (HideUIView, HideUIViewImmediate) -> deferred popups (ShowNextAsync) -> lookups -> creation.
//
// Panel states: created (OnInit, SetLanguage, inactive, in mUiViewDic) -> shown (pushed, active,
// OnShow, opening animation) -> covered (another panel of its layer shown over it: inactive, no
// OnHide) -> shown again by OnReShow when that one closes -> hidden (OnHide, inactive, kept) ->
// destroyed (a hide with destroy: removed and destroyed; the next show builds a new one).
// A popup shown with `delay` while another popup is on screen (or waiting) is deferred.
//
// Writing a panel:
//   class UI_Wall : public UIWindowBase { ENGINE_COMPONENT(UI_Wall) public: void OnInit() override; ... };
//   UIManager::RegisterPanel<UI_Wall>();               // once at boot, by the panel's own layer
//   UIManager::ShowUI<UI_Wall>(msg, callback, true);    // MainController.ShowUI of the rules
// and its asset assets/prefabs/UIPanelPrefabs/UI_Wall.json (for window panels: child 0 the
// dimmer, child 1 the content, child 2 the input blocker, inactive).
#include "game/core/Singleton.h"
#include "game/ui/DelayUI.h"
#include "game/ui/UILayers.h"
#include "game/ui/UIView.h"

#include "engine/routine/Routine.h"

#include <any>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class UIManager : public Singleton<UIManager> {
public:
    static constexpr const char* kPanelFolder = "UIPanelPrefabs/";

    // ---- Registry of panel classes ----
    using Factory = std::function<std::unique_ptr<UIView>()>;
    template <class T> static void RegisterPanel() {
        RegisterPanel(T::kTypeName, [] { return std::make_unique<T>(); });
    }
    // Also makes the class a component type of prefabs (so an asset can carry its stored fields).
    static void RegisterPanel(const std::string& name, Factory factory);
    static bool HasPanelClass(const std::string& name);

    // ---- Layers ----
    // Builds the nine layer roots under the canvas (once per boot).
    void Init(engine::Transform* canvas);
    engine::Transform* GetLayerRoot(UILayers layer) const;

    // ---- Show and hide ----
    // The panel, or null when it was deferred, refused or could not be created.
    UIView* ShowUIView(const std::string& name, std::any msg = {}, std::function<void()> showCallBack = {},
                       bool delay = true);
    template <class T> T* ShowUIView(std::any msg = {}, std::function<void()> showCallBack = {}, bool delay = true) {
        return dynamic_cast<T*>(ShowUIView(T::kTypeName, std::move(msg), std::move(showCallBack), delay));
    }
    void HideUIView(UIView* panel, std::function<void()> hideCallBack, bool destroy);
    // By name (or class): animated, never destroyed; nothing when no such panel exists.
    void HideUIView(const std::string& name, std::function<void()> hideCallBack = {});
    template <class T> void HideUIView(std::function<void()> hideCallBack = {}) {
        HideUIView(std::string(T::kTypeName), std::move(hideCallBack));
    }
    // No animation, no callback.
    void HideUIViewImmediate(UIView* panel, bool destroy = false);

    // The start-up object's ShowUI / HideUI (MainController.ShowUI of the rules), for every layer:
    // shows panel class T (deferred while another popup shows when `delay`); the panel, or null
    // when it was deferred, refused or could not be made.
    template <class T>
    static T* ShowUI(std::any msg = {}, std::function<void()> showCallBack = {}, bool delay = true) {
        return Instance().ShowUIView<T>(std::move(msg), std::move(showCallBack), delay);
    }
    template <class T> static void HideUI(std::function<void()> hideCallBack = {}) {
        Instance().HideUIView<T>(std::move(hideCallBack));
    }

    // ---- The game's pause ----
    // The start-up object's NeedGamePause: a panel shows on the popup or the main layer, or a
    // scratch card is on screen. Taps, the pusher, slot spins and Virur Oruz hold while it is true.
    static bool NeedGamePause();
    // A scratch card is on screen (ScratchCardView.HasShow of the rules): the scratch card game sets
    // it while its card shows; the pause and the collector's queue of icon flights read it.
    static inline bool ScratchCardShowing = false;
    // Set by the showing of any panel but the main screen, cleared by the next hiding; Virur
    // Oruz's clock holds while it is set (MainController.isCrazyTimePause of the rules).
    static inline bool isCrazyTimePause = false;

    // ---- Deferred popups ----
    // After the end of this frame: the oldest waiting popup, when no popup shows.
    void ShowNextAsync();
    void CheckShowNext();
    bool HasWaitShow() const { return !mDelayUIs.empty(); }

    // ---- Lookups ----
    UIView* FindView(const std::string& name) const;
    template <class T> T* FindView() const { return dynamic_cast<T*>(FindView(T::kTypeName)); }
    void RemoveUI(UIView* panel);
    // Some direct child of the layer's root carries a panel whose own active flag is set.
    bool HasShowing(UILayers layer) const;
    bool HasShowGuideUI() const;
    // Forgets every panel, stack, root and waiting popup (objects are not destroyed).
    void Clear();

    // ---- Creation ----
    // The panel of class `name` made from its asset; nullptr, with its log line, when the build has
    // no such class (logged once) or the asset does not make a panel ("加载失败").
    UIView* InstantiateUIPanel(const std::string& name);

    // ---- For the test driver ----
    // Panel names of every non-empty stack, by layer name, top last.
    std::map<std::string, std::vector<std::string>> OpenPanelsByLayer() const;
    // Every show of a panel class that has no factory yet, in order.
    const std::vector<std::string>& MissingPanelRequests() const { return mMissing; }

    engine::Transform* UiCanvas = nullptr;
    std::map<UILayers, engine::Transform*> mLayerParents;
    std::map<UILayers, std::vector<UIView*>> mCurLayers;  // back() is the top
    std::map<std::string, UIView*> mUiViewDic;
    std::deque<DelayUI> mDelayUIs;

private:
    static std::map<std::string, Factory>& Factories();
    void FinishHide(UIView* panel, UILayers layer, bool destroy);
    engine::Routine ShowNextAfterFrame();
    void ShowNextNow();
    void Forget(const engine::Component* component);

    std::vector<std::string> mMissing;
};
