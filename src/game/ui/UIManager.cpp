#include "game/ui/UIManager.h"

#include "game/ui/AnimationUtil.h"
#include "game/ui/UIPanels.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/routine/Routines.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace {

bool IsMenu(const UIView* panel) { return panel->gameObject()->name().find("UI_Menu") != std::string::npos; }

}  // namespace

// ---------------------------------------------------------------------------
// Registry of panel classes
// ---------------------------------------------------------------------------

std::map<std::string, UIManager::Factory>& UIManager::Factories() {
    static std::map<std::string, Factory> factories;
    return factories;
}

void UIManager::RegisterPanel(const std::string& name, Factory factory) {
    ENGINE_FAIL_COND_MSG(name.empty() || !factory, "UIManager::RegisterPanel needs a class name and a factory.");
    Factories()[name] = factory;
    engine::ComponentRegistry::Register(name, [factory]() -> std::unique_ptr<engine::Component> { return factory(); });
}

bool UIManager::HasPanelClass(const std::string& name) { return Factories().contains(name); }

// ---------------------------------------------------------------------------
// Init: the layer roots
// ---------------------------------------------------------------------------

void UIManager::Init(engine::Transform* canvas) {
    ENGINE_FAIL_COND_MSG(canvas == nullptr, "UIManager.Init needs the canvas transform; no layers made.");
    RegisterGameUI();
    static bool hookAdded = false;
    if (!hookAdded) {
        // A panel object destroyed by anyone must not stay behind in the stacks.
        hookAdded = true;
        engine::Scene::AddComponentDestroyedHook([](engine::Component* c) {
            if (UIManager::HasInstance()) UIManager::Instance().Forget(c);
        });
    }

    UiCanvas = canvas;
    engine::GameObject* canvasObject = canvas->gameObject();
    auto* uiCanvas = canvasObject->GetComponent<engine::ui::Canvas>();
    if (!uiCanvas) uiCanvas = canvasObject->AddComponent<engine::ui::Canvas>();

    // N: the notch band in screen pixels; H: the screen height in pixels; the canvas height in units.
    const float H = static_cast<float>(std::max(1, engine::Window::Height()));
    const float N = static_cast<float>(engine::ui::Canvas::NotchHeight());
    const float canvasHeight = uiCanvas->Size().y;

    for (UILayers layer : kAllUILayers) {
        engine::GameObject* root = engine::GameObject::Create(UILayerRootName(layer), canvasObject);
        engine::RectTransform& rect = root->AddRectTransform();
        root->transform().localScale = {1, 1, 1};
        rect.anchorMin = {0.0f, N / H};
        rect.anchorMax = {1.0f, 1.0f};
        rect.sizeDelta = {0.0f, 0.0f};
        // The root is moved down by the band height (half of it from the centre of the anchors,
        // half for the lower anchor): it spans from the screen's bottom edge to the notch band.
        rect.anchoredPosition = {0.0f, -N * canvasHeight / H};
        root->transform().localPosition = {0, 0, 0};
        mLayerParents[layer] = &root->transform();
    }
}

engine::Transform* UIManager::GetLayerRoot(UILayers layer) const {
    auto it = mLayerParents.find(layer);
    return it == mLayerParents.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------------------
// Show
// ---------------------------------------------------------------------------

UIView* UIManager::ShowUIView(const std::string& name, std::any msg, std::function<void()> showCallBack, bool delay) {
    UIView* panel = FindView(name);
    if (!panel) {
        panel = InstantiateUIPanel(name);
        if (!panel) return nullptr;  // logged where it failed
        mUiViewDic[name] = panel;
        panel->gameObject()->SetActive(false);
    }

    const UILayers layer = panel->Layer();
    auto& stack = mCurLayers[layer];  // the layer's stack is made on its first show
    if (panel->IsSingle()) {
        if (!stack.empty() && stack.back() == panel) return nullptr;
        for (const DelayUI& d : mDelayUIs)
            if (d.type == name) return nullptr;
    }

    // (The analytics reporter sends nothing for a shown panel.)

    if (delay && layer == UILayers::PopupLayer) {
        bool popupOnScreen = !mDelayUIs.empty();
        for (auto& [otherName, other] : mUiViewDic)
            if (!popupOnScreen && other->Layer() == UILayers::PopupLayer && other->gameObject()->activeInHierarchy())
                popupOnScreen = true;
        if (popupOnScreen) {
            mDelayUIs.emplace_back(name, std::move(showCallBack), std::move(msg));
            return nullptr;
        }
    }

    if (!stack.empty()) stack.back()->gameObject()->SetActive(false);  // covered: no OnHide
    stack.push_back(panel);
    panel->gameObject()->SetActive(true);
    panel->OnShow(msg);
    panel->DoShowAnim([showCallBack] {
        if (showCallBack) showCallBack();
    });
    if (!IsMenu(panel)) isCrazyTimePause = true;
    return panel;
}

// ---------------------------------------------------------------------------
// Hide
// ---------------------------------------------------------------------------

void UIManager::HideUIView(UIView* panel, std::function<void()> hideCallBack, bool destroy) {
    if (!panel) return;
    const UILayers layer = panel->Layer();
    auto& stack = mCurLayers[layer];
    // Only a panel that is open is closed: a second close of a hidden panel would otherwise
    // take whatever else is on top of its layer off the stack.
    auto at = std::find(stack.rbegin(), stack.rend(), panel);
    if (at == stack.rend()) return;
    if (!IsMenu(panel)) isCrazyTimePause = false;
    // (The analytics reporter sends nothing for a closed panel.)
    stack.erase(std::next(at).base());

    engine::ObjectRef object = panel->gameObject();
    panel->DoHideAnim([this, panel, object, layer, destroy, hideCallBack] {
        if (!object) return;  // destroyed during its animation
        if (hideCallBack) hideCallBack();
        FinishHide(panel, layer, destroy);
    });
}

void UIManager::HideUIView(const std::string& name, std::function<void()> hideCallBack) {
    if (UIView* panel = FindView(name)) HideUIView(panel, std::move(hideCallBack), false);
}

void UIManager::HideUIViewImmediate(UIView* panel, bool destroy) {
    if (!panel) return;
    const UILayers layer = panel->Layer();
    auto& stack = mCurLayers[layer];
    auto at = std::find(stack.rbegin(), stack.rend(), panel);
    if (at == stack.rend()) return;
    isCrazyTimePause = false;
    stack.erase(std::next(at).base());
    FinishHide(panel, layer, destroy);
}

// The end of a close: reveal what lies below on the layer, or release a waiting popup.
void UIManager::FinishHide(UIView* panel, UILayers layer, bool destroy) {
    auto& stack = mCurLayers[layer];
    if (!stack.empty()) {
        UIView* top = stack.back();
        top->gameObject()->SetActive(true);
        top->OnReShow();
        if (top == panel) {
            // The same panel was shown twice: it stays, and opens again.
            AnimationUtil::ShowWindowAnim(top->transform(), nullptr);
            panel->OnHide();
            return;
        }
    } else if (layer == UILayers::PopupLayer && !mDelayUIs.empty()) {
        ShowNextAsync();
    }
    panel->OnHide();
    panel->gameObject()->SetActive(false);
    if (destroy) {
        RemoveUI(panel);
        engine::GameObject::Destroy(panel->gameObject());
    }
}

// ---------------------------------------------------------------------------
// Deferred popups
// ---------------------------------------------------------------------------

void UIManager::ShowNextAsync() { engine::Routines::Start(nullptr, ShowNextAfterFrame()); }

engine::Routine UIManager::ShowNextAfterFrame() {
    co_await engine::EndOfFrame();
    ShowNextNow();
}

void UIManager::CheckShowNext() { ShowNextNow(); }

void UIManager::ShowNextNow() {
    if (HasShowing(UILayers::PopupLayer) || mDelayUIs.empty()) return;
    DelayUI next = std::move(mDelayUIs.front());
    mDelayUIs.pop_front();
    ShowUIView(next.type, std::move(next.msg), std::move(next.showCallBack), false);
}

// ---------------------------------------------------------------------------
// Lookups
// ---------------------------------------------------------------------------

UIView* UIManager::FindView(const std::string& name) const {
    auto it = mUiViewDic.find(name);
    return it == mUiViewDic.end() ? nullptr : it->second;
}

void UIManager::RemoveUI(UIView* panel) {
    if (!panel) return;
    auto it = mUiViewDic.find(panel->gameObject()->name());
    if (it != mUiViewDic.end() && it->second == panel) mUiViewDic.erase(it);
}

bool UIManager::HasShowing(UILayers layer) const {
    engine::Transform* root = GetLayerRoot(layer);
    if (!root) return false;
    // Only managed panels count: the main screen lives under the main layer's root as a scene
    // object, in no stack and no map, and must not pause the game.
    for (auto& child : root->gameObject()->children()) {
        if (!child->activeSelf() || child->IsDestroyPending()) continue;
        if (UIView* view = child->GetComponent<UIView>(); view && FindView(view->PanelName()) == view) return true;
    }
    return false;
}

bool UIManager::NeedGamePause() {
    if (ScratchCardShowing) return true;
    if (!HasInstance()) return false;
    const UIManager& ui = Instance();
    return ui.HasShowing(UILayers::PopupLayer) || ui.HasShowing(UILayers::MainLayer);
}

bool UIManager::HasShowGuideUI() const {
    UIView* guide = FindView("UI_Guide");
    return guide && guide->gameObject()->activeInHierarchy();
}

void UIManager::Clear() {
    mUiViewDic.clear();
    mCurLayers.clear();
    mLayerParents.clear();
    mDelayUIs.clear();
}

void UIManager::Forget(const engine::Component* component) {
    auto* panel = dynamic_cast<const UIView*>(component);
    if (!panel) return;
    std::erase_if(mUiViewDic, [panel](const auto& entry) { return entry.second == panel; });
    for (auto& [layer, stack] : mCurLayers) std::erase(stack, panel);
}

// ---------------------------------------------------------------------------
// Creation
// ---------------------------------------------------------------------------

UIView* UIManager::InstantiateUIPanel(const std::string& name) {
    auto factory = Factories().find(name);
    if (factory == Factories().end()) {
        // A panel of a feature not built yet: its name is the seam, and the miss is logged once.
        if (std::find(mMissing.begin(), mMissing.end(), name) == mMissing.end())
            engine::Log::Warn("UIManager: no panel class {} in this build; not shown (logged once)", name);
        mMissing.push_back(name);
        return nullptr;
    }
    engine::GameObject* object =
        engine::Prefab::Instantiate(kPanelFolder + name, UiCanvas ? UiCanvas->gameObject() : nullptr);
    if (!object) {
        engine::Log::Error("加载失败{}", name);  // after the prefab loader's own line
        return nullptr;
    }

    UIView* panel = nullptr;
    for (auto& c : object->components())
        if (auto* view = dynamic_cast<UIView*>(c.get()); view && !c->IsDestroyed() && name == view->TypeName())
            panel = view;
    if (!panel) panel = static_cast<UIView*>(object->AddComponent(factory->second()));
    panel->OnInit();
    panel->SetLanguage();

    engine::Transform* root = GetLayerRoot(panel->Layer());
    ENGINE_CHECK_MSG(root != nullptr, "将UICanvas脚本挂载到Canvas下: UIManager.Init builds the layer roots before a panel is made.");
    if (!root) {
        engine::GameObject::Destroy(object);
        engine::Log::Error("加载失败{}", name);
        return nullptr;
    }
    object->SetParent(root->gameObject());
    object->SetName(name);
    object->transform().localScale = {1, 1, 1};
    object->transform().localPosition = {0, 0, 0};
    engine::RectTransform* rect = object->rectTransform();
    if (!rect) {
        rect = &object->AddRectTransform();
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
    }
    rect->anchoredPosition = {0, 0};
    rect->sizeDelta = {0, 0};
    return panel;
}

// ---------------------------------------------------------------------------
// The test driver's view
// ---------------------------------------------------------------------------

std::map<std::string, std::vector<std::string>> UIManager::OpenPanelsByLayer() const {
    std::map<std::string, std::vector<std::string>> out;
    for (auto& [layer, stack] : mCurLayers) {
        if (stack.empty()) continue;
        auto& names = out[UILayerName(layer)];
        for (const UIView* panel : stack) names.push_back(panel->gameObject()->name());
    }
    return out;
}
