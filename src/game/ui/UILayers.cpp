/*
 * Turns layers into names and finds layers by name or number. The reverse lookups scan
 * `kAllUILayers`, so a new layer needs its place in that array as well as a case in both switches.
 */
#include "game/ui/UILayers.h"

const char* UILayerName(UILayers layer) {
    switch (layer) {
        case UILayers::BackgroundLayer: return "BackgroundLayer";
        case UILayers::DefaultLayer: return "DefaultLayer";
        case UILayers::NormalLayer: return "NormalLayer";
        case UILayers::MainLayer: return "MainLayer";
        case UILayers::MaskLayer: return "MaskLayer";
        case UILayers::PopupLayer: return "PopupLayer";
        case UILayers::RewardLayer: return "RewardLayer";
        case UILayers::PromptLayer: return "PromptLayer";
        case UILayers::LoadingLayer: return "LoadingLayer";
    }
    // Reached only by a value outside the enumerators, such as a cast 15.
    return "UnknownLayer";
}

// UIManager::Init gives these names to the root objects it creates.
const char* UILayerRootName(UILayers layer) {
    switch (layer) {
        case UILayers::BackgroundLayer: return "BackgroundLayerParent";
        case UILayers::DefaultLayer: return "DefaultLayerParent";
        case UILayers::NormalLayer: return "NormalLayerParent";
        case UILayers::MainLayer: return "MainLayerParent";
        case UILayers::MaskLayer: return "MaskLayerParent";
        case UILayers::PopupLayer: return "PopupLayerParent";
        case UILayers::RewardLayer: return "RewardLayerParent";
        case UILayers::PromptLayer: return "PromptLayerParent";
        case UILayers::LoadingLayer: return "LoadingLayerParent";
    }
    return "UnknownLayerParent";
}

std::optional<UILayers> UILayerFromName(std::string_view name) {
    // Matches the whole name with its case: "popupLayer" gives none, and so does the fallback
    // "UnknownLayer".
    for (UILayers layer : kAllUILayers)
        if (name == UILayerName(layer)) return layer;
    return std::nullopt;
}

std::optional<UILayers> UILayerFromValue(int value) {
    // Compared with the listed layers because a plain cast would accept any number: 55 lies
    // between two layers and gives none.
    for (UILayers layer : kAllUILayers)
        if (static_cast<int>(layer) == value) return layer;
    return std::nullopt;
}
