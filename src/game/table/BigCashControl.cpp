/*
 * Turns the saved big-cash counts into lit icons, prize labels and prize popups. Awake must fill
 * the icon lists before Refresh or GetPos can use them. Refresh then takes full rows out of the
 * player's data and lights what remains, and GetPos reads the same count to find the next free
 * place. The counts live in GameData, not here, so code that changes one has to call Refresh for
 * the row to show it.
 */
#include "game/table/BigCashControl.h"

#include "game/core/ConstDefine.h"
#include "game/ui/ExtendsUtil.h"
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/table/EffectSpace.h"
#include "game/table/ScreenLabel.h"
#include "game/ui/UIManager.h"


#include <algorithm>
#include <string>

namespace {

// Returns a pointer into the player's data so that Refresh can subtract from the saved count
// itself. A row other than 1 or 2 is treated as row 3, as in Prize and Icons.
int* RowCount(GameData& data, int row) {
    switch (row) {
        case 1: return &data.BigCashNum1;
        case 2: return &data.BigCashNum2;
        default: return &data.BigCashNum3;
    }
}

}  // namespace

int BigCashControl::Prize(int row) {
    GameData* data = GameDataManager::UserData();
    // Missing player data or an unset group falls back to the standard prizes.
    const bool groupB = data != nullptr && data->GroupId && *data->GroupId == "B";
    switch (row) {
        case 1: return groupB ? ConstDefine::BigCash1B : ConstDefine::BigCash1;
        case 2: return groupB ? ConstDefine::BigCash2B : ConstDefine::BigCash2;
        default: return groupB ? ConstDefine::BigCash3B : ConstDefine::BigCash3;
    }
}

std::vector<engine::ObjectRef>& BigCashControl::Icons(int row) {
    return row == 1 ? mIcons1 : row == 2 ? mIcons2 : mIcons3;
}

const std::vector<engine::ObjectRef>& BigCashControl::Icons(int row) const {
    return row == 1 ? mIcons1 : row == 2 ? mIcons2 : mIcons3;
}

void BigCashControl::Awake() {
    for (int row = 1; row <= 3; ++row) Icons(row).clear();
    for (int i = 1; i <= kRowLength; ++i)
        for (int row = 1; row <= 3; ++row)
            Icons(row).push_back(gameObject()->Find(std::to_string(row) + "/Bg" + std::to_string(i) + "/Image"));
    // The labels are written once, with the group known at this moment; Refresh does not update
    // them.
    for (int row = 1; row <= 3; ++row) {
        engine::GameObject* label = gameObject()->Find(std::to_string(row) + "/NumBg/Text");
        if (auto* text = label ? label->GetComponent<ScreenLabel>() : nullptr)
            text->SetText(ExtendsUtil::CashShow(Prize(row), false));
    }
}

void BigCashControl::OnEnable() {
    for (int row = 1; row <= 3; ++row) Refresh(row);
}

void BigCashControl::Refresh(int row) {
    GameData* data = GameDataManager::UserData();
    if (data == nullptr) return;
    int& count = *RowCount(*data, row);
    // Each full row opens one popup and takes eight icons: a count of 17 gives two popups and
    // leaves 1, so only the first icon is lit.
    while (count > kRowLength - 1) {
        UIManager::Instance().ShowUIView("UI_NewGetCash", row, {}, true);
        count -= kRowLength;
    }
    auto& icons = Icons(row);
    for (int i = 0; i < static_cast<int>(icons.size()); ++i)
        if (icons[i]) icons[i]->SetActive(i < count);
}

engine::Vec2 BigCashControl::GetPos(int row) const {
    GameData* data = GameDataManager::UserData();
    const auto& icons = Icons(row);
    if (data == nullptr || icons.empty()) return EffectSpace::ScreenSize() * 0.5f;
    // Icons below the count are lit, so the count is also the index of the next free one: with 3
    // collected, index 3 is Bg4. The clamp keeps a count of 8 or more on the last icon.
    const int index = std::clamp(*RowCount(*data, row), 0, static_cast<int>(icons.size()) - 1);
    return EffectSpace::PointOf(icons[index].Get());
}
