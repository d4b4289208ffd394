#pragma once
// The wall popup: raises the table's side walls (WallController.UpWall), the first time free.
#include "game/features/BoosterPanel.h"

class UI_Wall : public BoosterPanel {
    ENGINE_COMPONENT(UI_Wall)
public:
    UI_Wall() = default;
    UI_Wall(const UI_Wall& other) : BoosterPanel(other) {}

protected:
    int& FreeUses(GameData& data) const override;
    void UseOnTable() override;
    bool CloseWhenVideoFails() const override { return false; }
    LanguageEnum TitleKey() const override { return LanguageEnum::Wall_Title; }
    LanguageEnum DescriptionKey() const override { return LanguageEnum::Wall_Des; }
};
