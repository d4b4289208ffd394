#pragma once
// The panel manager: layer roots on the canvas, and panels shown and hidden by name.
// This build has the layer roots; panels are registered as they are written, and showing a
// panel that has no class yet logs and does nothing.
#include "game/core/Singleton.h"
#include "game/ui/UILayers.h"

#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class UIManager : public Singleton<UIManager> {
public:
    // Creates the nine layer roots under the canvas, in ascending layer order.
    void Init(engine::Transform* canvasRoot);

    engine::Transform* UiCanvas = nullptr;
    std::map<UILayers, engine::GameObject*> mLayerParents;

    // Shows the panel of that class name. Null while the panel does not exist in this build.
    engine::GameObject* ShowUIView(const std::string& name, std::any msg = {}, std::function<void()> showCallBack = {},
                                   bool delay = true);
    void HideUIView(const std::string& name, std::function<void()> hideCallBack = {});

    // Panels shown on a layer, bottom first (the test driver's dump).
    std::map<std::string, std::vector<std::string>> OpenPanelsByLayer() const;
    bool AnyShownOn(UILayers layer) const;

    // Every show request that found no panel, in order (start-up checks and tests read it).
    const std::vector<std::string>& MissingPanelRequests() const { return missing_; }

private:
    std::map<UILayers, std::vector<std::string>> shown_;
    std::vector<std::string> missing_;
};
