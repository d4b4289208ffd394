#pragma once
// One cell of a scratch card: the symbol it shows ("ItemImage") and the overlay that blinks when
// the cell wins ("HintImage", clear at rest).
#include "engine/scene/Component.h"

namespace engine::ui {
class Image;
}

class ScratchItem : public engine::Component {
    ENGINE_COMPONENT(ScratchItem)
public:
    // A winning cell blinks three times: its hint fades in over 0.3 s and out over 0.3 s.
    static constexpr float kBlinkHalfSeconds = 0.3f;
    static constexpr int kBlinks = 3;
    static constexpr float kBlinkSeconds = kBlinks * 2 * kBlinkHalfSeconds;

    engine::ui::Image* itemImage = nullptr;
    engine::ui::Image* hintImage = nullptr;
    bool isReward = false;
    int image = 0;  // sprite number of the symbol

    ScratchItem() = default;
    ScratchItem(const ScratchItem& other) : Component(other) {}

    void Awake() override;
    void SetImage(int sprite);
    void Blink();
    // The hint's opacity now (0 at rest).
    float HintAlpha() const;

private:
    void FindParts();
};
