/*
 * Supplies the defaults a panel inherits: animations that end at once, closing by way of
 * UIManager, and a layer kept in JSON.
 */
#include "game/ui/UIView.h"

#include "game/ui/UIManager.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

void UIView::DoShowAnim(std::function<void()> callback) {
    // An override must also run the callback at its end, or the caller waiting for it hears
    // nothing.
    if (callback) callback();
}

void UIView::DoHideAnim(std::function<void()> callback) {
    if (callback) callback();
}

void UIView::CloseSelf(bool destroy) { UIManager::Instance().HideUIView(this, nullptr, destroy); }

void UIView::CloseSelfImmediate(bool destroy) { UIManager::Instance().HideUIViewImmediate(this, destroy); }

void UIView::Load(const nlohmann::json& fields) {
    auto it = fields.find("mLayer");
    if (it == fields.end()) return;
    // Stays empty when the value is neither a string nor an integer, and mLayer then keeps its
    // value.
    std::optional<UILayers> layer;
    if (it->is_string()) layer = UILayerFromName(it->get<std::string>());
    else if (it->is_number_integer()) layer = UILayerFromValue(it->get<int>());
    if (layer) mLayer = *layer;
    else engine::Log::Error("{}.mLayer: {} is no layer; keeping {}", TypeName(), it->dump(), UILayerName(mLayer));
}

void UIView::Save(nlohmann::json& fields) const { fields["mLayer"] = UILayerName(mLayer); }
