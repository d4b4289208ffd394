#pragma once
// Open and close animations for a panel that carries this component: the pop animations on the
// popup layer, the mask opening elsewhere. `NeedAnim` false makes both call back at once.
#include "game/ui/UILayers.h"

#include "engine/scene/Component.h"

#include <functional>

class UIAnimation : public engine::Component {
    ENGINE_COMPONENT(UIAnimation)
public:
    bool NeedAnim = true;

    void OpenAnima(UILayers layer, std::function<void()> callback);
    void CloseAnima(UILayers layer, std::function<void()> callback);

    void Load(const nlohmann::json& fields) override;
    void Save(nlohmann::json& fields) const override;
};
