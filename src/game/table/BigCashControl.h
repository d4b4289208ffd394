#pragma once
// The three big-cash rows: how many big-cash icons of each kind the player has collected; every
// eight in a row pay a big cash prize (the new-cash popup with the row's level).
//
// Children: "1/Bg1/Image" .. "1/Bg8/Image" (and rows "2", "3"), labels "1/NumBg/Text" ...
#include "game/core/MonoSingleton.h"

#include "engine/scene/GameObject.h"
#include "engine/core/Math.h"

#include <array>
#include <vector>

class BigCashControl : public MonoSingleton<BigCashControl> {
    ENGINE_COMPONENT(BigCashControl)
public:
    static constexpr int kRowLength = 8;

    std::vector<engine::ObjectRef> mIcons1, mIcons2, mIcons3;

    BigCashControl() = default;
    BigCashControl(const BigCashControl& other) : MonoSingleton(other) {}

    // The prize of row 1..3 in cents, by the player's test group.
    static int Prize(int row);
    void RefreshBigCashNum1() { Refresh(1); }
    void RefreshBigCashNum2() { Refresh(2); }
    void RefreshBigCashNum3() { Refresh(3); }
    void Refresh(int row);
    // Where the next icon of row 1..3 lands, in canvas units.
    engine::Vec2 GetPos(int row) const;

    void Awake() override;
    void OnEnable() override;

private:
    std::vector<engine::ObjectRef>& Icons(int row);
    const std::vector<engine::ObjectRef>& Icons(int row) const;
};
