#pragma once
// The finished requests, a full screen on the main layer: one HistoryItem per request in its
// final state, the latest first; "List/Empty" says there is none yet. "Top/BackBtn" closes it,
// "Top/Mail" writes to support.
#include "game/ui/UIView.h"

#include <vector>

namespace engine {
class GameObject;
}

class CashOutTaskData;

class UI_History : public UIView {
    ENGINE_COMPONENT(UI_History)
public:
    static constexpr float kRowGap = 16.0f;

    UI_History() { mLayer = UILayers::MainLayer; }
    UI_History(const UI_History& other) : UIView(other) {}

    UILayers Layer() const override { return UILayers::MainLayer; }
    void OnInit() override;
    void OnShow(const std::any& msg) override;
    void OnHide() override {}

    // The finished requests: cash tasks in order, then the gold task, latest CoTime first (an
    // equal time keeps that order).
    static std::vector<const CashOutTaskData*> Finished();

private:
    engine::GameObject* mRowTemplate = nullptr;
    engine::GameObject* mEmptyText = nullptr;
};
