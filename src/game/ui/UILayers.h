#pragma once
// The nine layers of the UI canvas; a higher layer draws above a lower one.
#include <array>
#include <optional>
#include <string_view>

enum class UILayers : int {
    BackgroundLayer = 0,
    DefaultLayer = 10,
    NormalLayer = 20,
    MainLayer = 30,
    MaskLayer = 40,
    PopupLayer = 50,
    RewardLayer = 60,
    PromptLayer = 70,
    LoadingLayer = 80,
};

inline constexpr std::array<UILayers, 9> kAllUILayers = {
    UILayers::BackgroundLayer, UILayers::DefaultLayer, UILayers::NormalLayer, UILayers::MainLayer,
    UILayers::MaskLayer,       UILayers::PopupLayer,   UILayers::RewardLayer, UILayers::PromptLayer,
    UILayers::LoadingLayer};

const char* UILayerName(UILayers layer);        // "PopupLayer"
const char* UILayerRootName(UILayers layer);    // "PopupLayerParent"
// "PopupLayer" -> PopupLayer, 50 -> PopupLayer; none for anything else.
std::optional<UILayers> UILayerFromName(std::string_view name);
std::optional<UILayers> UILayerFromValue(int value);
