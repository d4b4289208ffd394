#pragma once
// One finished request in the history: its payout logo, its amount and the gems line.
#include "engine/scene/Component.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class CashOutTaskData;

class HistoryItem : public engine::Component {
    ENGINE_COMPONENT(HistoryItem)
public:
    static constexpr int GemsShown = 40;  // the gems line reads gems + "/40"

    HistoryItem() = default;
    // A copy looks its widgets up again in its own tree (FindWidgets).
    HistoryItem(const HistoryItem& other) : Component(other) {}

    void FindWidgets();
    void Init(const CashOutTaskData& task);

private:
    engine::ui::Text* mCaption = nullptr;
    engine::ui::Image* mLogo = nullptr;
    engine::ui::Text* mNum = nullptr;
    engine::ui::Text* mGems = nullptr;
};
