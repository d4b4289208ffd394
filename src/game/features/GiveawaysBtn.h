#pragma once
// The main screen's giveaways button: opens UI_Giveaways, shows a red dot ("Dot") while a
// giveaways token waits, and cycles its picture ("Pic") through the prizes in kIconOrder
// (picture 5000 + kind): a second shown, a shrink to nothing, the next prize, a grow back.
//
// The cycle runs in the button's own frame update, with the pictures' names looked up once, so
// a screen left alone allocates nothing frame after frame.
#include "engine/scene/Component.h"

#include <array>
#include <string>

namespace engine {
class GameObject;
namespace ui {
class Image;
}
}  // namespace engine

class GiveawaysBtn : public engine::Component {
    ENGINE_COMPONENT(GiveawaysBtn)
public:
    static constexpr std::array<int, 10> kIconOrder = {14, 10, 13, 9, 8, 5, 12, 6, 7, 11};
    static constexpr int kPrizeSpriteBase = 5000;
    static constexpr float kShowSeconds = 1.0f;
    static constexpr float kShrinkSeconds = 0.25f;
    static constexpr float kGrowSeconds = 0.15f;
    static constexpr float kCycleSeconds = kShowSeconds + kShrinkSeconds + kGrowSeconds;

    GiveawaysBtn() = default;
    GiveawaysBtn(const GiveawaysBtn& other) : Component(other) {}

    void Start() override;
    void Update() override;

    // The prize kind the picture shows now (for tests and the dump); -1 before the first.
    int CurrentKind() const;
    void RefreshDot();

private:
    void ShowIcon(int index);

    engine::GameObject* mDot = nullptr;
    engine::ui::Image* mIcon = nullptr;
    std::array<std::string, kIconOrder.size()> mSprites;  // "Atlas/sprite" of each prize
    int drawPhoneButtonIconIndex = -1;
    float mTime = 0.0f;  // into the current picture's cycle
};
