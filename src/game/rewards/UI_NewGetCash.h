#pragma once
// The big-cash jackpot (level 1 grand, 2 major, 3 mini). A player's first jackpot is free; every
// later one needs a rewarded video, and "no thanks" leaves it unpaid.
#include "game/ui/UIWindowBase.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

class UI_NewGetCash : public UIWindowBase {
    ENGINE_COMPONENT(UI_NewGetCash)
public:
    static constexpr int kLevels = 3;
    static constexpr float kIconGap = 20.0f;
    static constexpr float kButtonsAfterSeconds = 0.4f;

    UI_NewGetCash() = default;
    UI_NewGetCash(const UI_NewGetCash& other) : UIWindowBase(other) {}

    void OnInit() override;
    void SetLanguage() override;
    void OnShow(const std::any& msg) override;
    void OnHide() override;

    void OnClaim();
    void OnNoThanks();

    // The jackpot of a level for the player's group.
    static int AmountOf(int level, bool groupB);
    static const char* LevelName(int level);
    int Amount() const { return mAmount; }
    bool NeedsVideo() const { return mNeedAd; }

private:
    void Pay();

    int mLevel = 1;
    int mAmount = 0;
    bool mNeedAd = false;
    bool mPaying = false;
    engine::GameObject* mNumBg = nullptr;
    engine::ui::Text* mNum = nullptr;
    engine::ui::Button* mButton = nullptr;
    engine::GameObject* mAdIcon = nullptr;
    engine::ui::Text* mClaim = nullptr;
    engine::ui::Button* mNoThanks = nullptr;
    engine::GameObject* mLevelGroups[kLevels] = {};
    engine::GameObject* mFlyFrom = nullptr;
};
