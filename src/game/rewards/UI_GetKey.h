#pragma once
// The key popup: keys for free, or for a rewarded video when the record asks for one; closing
// asks for an interstitial and leaves without keys.
#include "game/rewards/UIGetKeyData.h"
#include "game/ui/UIView.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

class UI_GetKey : public UIView {
    ENGINE_COMPONENT(UI_GetKey)
public:
    static constexpr float kIconGap = 20.0f;

    UI_GetKey() { mLayer = UILayers::PopupLayer; }
    UI_GetKey(const UI_GetKey& other) : UIView(other) {}

    UILayers Layer() const override { return UILayers::PopupLayer; }
    void OnInit() override;
    void SetLanguage() override;
    void OnShow(const std::any& msg) override;
    void OnHide() override {}

    void OnFree();
    void OnClose();

private:
    void Pay();

    UIGetKeyData mData;
    bool mPaying = false;
    engine::ui::Button* mFreeButton = nullptr;
    engine::GameObject* mAdIcon = nullptr;
    engine::ui::Text* mFreeLabel = nullptr;
    engine::ui::Button* mCloseButton = nullptr;
    engine::ui::Text* mNum = nullptr;
};
