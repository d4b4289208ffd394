#pragma once
// Base of the ordinary popups: always on the popup layer, opening and closing with the window
// animations (child 0 dimmer, child 1 content, child 2 input blocker).
#include "game/ui/UIView.h"

class UIWindowBase : public UIView {
public:
    UILayers Layer() const override { return UILayers::PopupLayer; }
    void OnInit() override {}
    void OnShow(const std::any& msg) override {}
    void OnHide() override {}
    void DoShowAnim(std::function<void()> callback) override;
    void DoHideAnim(std::function<void()> callback) override;

protected:
    UIWindowBase() = default;
    UIWindowBase(const UIWindowBase& other) = default;
};
