#pragma once
// The greeting at the start of Virur Oruz: a token coin turns once and flies a bundle of tokens
// to the main screen's counter (DoAddTokenEvent), then the panel is gone. It opens and closes at
// once, without the window animations.
#include "game/ui/UIWindowBase.h"

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

class UI_CrazyAddToken : public UIWindowBase {
    ENGINE_COMPONENT(UI_CrazyAddToken)
public:
    static constexpr float kTurnSeconds = 1.0f;

    UI_CrazyAddToken() = default;
    UI_CrazyAddToken(const UI_CrazyAddToken& other) : UIWindowBase(other) {}

    void OnInit() override;
    void SetLanguage() override;
    void OnShow(const std::any& msg) override;
    void DoShowAnim(std::function<void()> callback) override;
    void DoHideAnim(std::function<void()> callback) override;

private:
    engine::GameObject* mIcon = nullptr;
};
