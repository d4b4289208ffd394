#pragma once
// One slot of the giveaways wheel on screen: the prize's picture and name, and the lit frame
// ("Light") that walks around the ring while the wheel runs. The amount ("Num") stays hidden.
//
// Layout: "Light", "Icon", "Name", "Num".
#include "game/features/SpinItemData.h"

#include "engine/scene/Component.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class SpinItem : public engine::Component {
    ENGINE_COMPONENT(SpinItem)
public:
    SpinItem() = default;
    SpinItem(const SpinItem& other) : Component(other) {}

    void Set(const SpinItemData& data);
    void SetLight(bool lit);
    bool IsLit() const;

    void Awake() override;

private:
    engine::GameObject* mLight = nullptr;
    engine::ui::Image* iconImage = nullptr;
    engine::ui::Text* nameText = nullptr;
    engine::GameObject* mNum = nullptr;
};
