#pragma once
// What the wall and the shake popups share: a picture of the booster, its name and what it does,
// one button that uses it (free while the player's free uses last, for a rewarded video after)
// and a close button that offers an interstitial.
//
//   counter (isUseWall / isUseShake): 1 for a new player; each use takes 1, also below 0; only a
//   value above 0 is a free use, so the second use asks for a video and leaves -1.
#include "game/config/LanguageEnum.h"
#include "game/ui/UIWindowBase.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

class GameData;

class BoosterPanel : public UIWindowBase {
public:
    static constexpr float kIconGap = 20.0f;
    static constexpr const char* kAdSys = "game";

    void OnInit() override;
    void SetLanguage() override;
    void OnShow(const std::any& msg) override;

    void OnUseClick();
    void OnCloseClick();
    // Whether the ad mark shows: no free use is left.
    bool NeedsVideo() const;

protected:
    BoosterPanel() = default;
    BoosterPanel(const BoosterPanel& other) : UIWindowBase(other) {}

    // The player's free-use counter of this booster.
    virtual int& FreeUses(GameData& data) const = 0;
    // What the booster does on the table.
    virtual void UseOnTable() = 0;
    // Whether a video that fails to show three times closes the popup (and offers the interstitial).
    virtual bool CloseWhenVideoFails() const = 0;
    virtual LanguageEnum TitleKey() const = 0;
    virtual LanguageEnum DescriptionKey() const = 0;

private:
    void Use();

    engine::ui::Button* mUseButton = nullptr;
    engine::ui::Button* mCloseButton = nullptr;
    engine::GameObject* mAdIcon = nullptr;
    engine::ui::Text* mUseText = nullptr;
    bool mUsed = false;
};
