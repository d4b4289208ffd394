#include "game/ui/UIManager.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

void UIManager::Init(engine::Transform* canvasRoot) {
    if (!canvasRoot) {
        engine::Log::Error("UIManager.Init needs the canvas root; no layers made");
        return;
    }
    UiCanvas = canvasRoot;
    for (UILayers layer : kAllUILayers) {
        engine::GameObject* root = engine::GameObject::Create(UILayerRootName(layer), canvasRoot->gameObject());
        auto& rect = root->AddRectTransform();
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
        mLayerParents[layer] = root;
    }
}

engine::GameObject* UIManager::ShowUIView(const std::string& name, std::any msg, std::function<void()> showCallBack,
                                          bool delay) {
    engine::Log::Warn("UIManager: panel {} does not exist in this build; not shown", name);
    missing_.push_back(name);
    return nullptr;
}

void UIManager::HideUIView(const std::string& name, std::function<void()> hideCallBack) {
    for (auto& [layer, stack] : shown_) std::erase(stack, name);
}

std::map<std::string, std::vector<std::string>> UIManager::OpenPanelsByLayer() const {
    std::map<std::string, std::vector<std::string>> out;
    for (auto& [layer, stack] : shown_)
        if (!stack.empty()) out[UILayerName(layer)] = stack;
    return out;
}

bool UIManager::AnyShownOn(UILayers layer) const {
    auto it = shown_.find(layer);
    return it != shown_.end() && !it->second.empty();
}
