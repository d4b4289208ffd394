#pragma once
// One row of the giveaways gift list: a prize's picture and name, and a bar with the fragments
// held against the fragments the prize needs. A row with any fragment shows at least
// kMinBarWidth of bar, so a first fragment is seen. Tapping a row says it is not enough yet.
//
// Layout: "Icon", "Name", "Bar/Fill" (the bar, anchored at its left end), "Bar/Text".
#include "game/core/Reward.h"

#include "engine/scene/Component.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class GiftItem : public engine::Component {
    ENGINE_COMPONENT(GiftItem)
public:
    static constexpr float kBarWidth = 234.0f;
    static constexpr float kMinBarWidth = 50.0f;
    static constexpr float kBarHeight = 65.0f;
    static constexpr float kTipSeconds = 1.0f;

    GiftItem() = default;
    GiftItem(const GiftItem& other) : Component(other) {}

    // Shows `count` fragments of `reward` against `need`.
    void Set(Reward reward, int count, int need);
    // The bar's width for `count` fragments of `need`.
    static float BarWidth(int count, int need);

    Reward reward() const { return mReward; }

    void Awake() override;

private:
    engine::ui::Image* rewardIcon = nullptr;
    engine::ui::Text* rewardNameText = nullptr;
    engine::ui::Image* progressImage = nullptr;
    engine::ui::Text* progressText = nullptr;
    Reward mReward = Reward::CashCard;
};
