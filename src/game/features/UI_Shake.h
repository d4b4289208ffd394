#pragma once
// The shake popup: shakes the table (ShakeController.Shake), the first time free. A video that
// cannot be shown closes it as its close button does.
#include "game/features/BoosterPanel.h"

class UI_Shake : public BoosterPanel {
    ENGINE_COMPONENT(UI_Shake)
public:
    UI_Shake() = default;
    UI_Shake(const UI_Shake& other) : BoosterPanel(other) {}

protected:
    int& FreeUses(GameData& data) const override;
    void UseOnTable() override;
    bool CloseWhenVideoFails() const override { return true; }
    LanguageEnum TitleKey() const override { return LanguageEnum::Shake_Title; }
    LanguageEnum DescriptionKey() const override { return LanguageEnum::Shake_Des; }
};
