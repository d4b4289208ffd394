#include "game/features/GiveawaysBtn.h"

#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/features/UI_Giveaways.h"
#include "game/rewards/PopupUtil.h"
#include "game/ui/ExtendsUtil.h"
#include "game/ui/ResourceUtil.h"
#include "game/ui/UIManager.h"

#include "engine/routine/Routines.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

void GiveawaysBtn::Start() {
    mDot = PopupUtil::Child(gameObject(), "Dot");
    mIcon = PopupUtil::ImageAt(gameObject(), "Pic");
    ExtendsUtil::AddClickEvent(gameObject()->GetComponent<engine::ui::Button>(), [] { UIManager::ShowUI<UI_Giveaways>(); });
    RefreshDot();
    ShowIcon(0);
    engine::Routines::Start(this, CycleIcons());
}

void GiveawaysBtn::OnDestroy() {
    if (mIcon) engine::Tweens::Kill(mIcon->gameObject());
}

void GiveawaysBtn::RefreshDot() {
    const GameData* data = GameDataManager::UserData();
    PopupUtil::SetActive(mDot, data != nullptr && data->GiveawaysToken > 0);
}

int GiveawaysBtn::CurrentKind() const {
    return drawPhoneButtonIconIndex < 0 ? -1 : kIconOrder[static_cast<size_t>(drawPhoneButtonIconIndex)];
}

void GiveawaysBtn::ShowIcon(int index) {
    drawPhoneButtonIconIndex = index;
    if (mIcon) ResourceUtil::SetSprite(mIcon, kPrizeSpriteBase + CurrentKind());
}

engine::Routine GiveawaysBtn::CycleIcons() {
    while (mIcon != nullptr) {
        co_await engine::Seconds(kShowSeconds);
        engine::Transform& icon = mIcon->gameObject()->transform();
        engine::Tweens::Scale(icon, 0.0f, kShrinkSeconds);
        co_await engine::Seconds(kShrinkSeconds);
        ShowIcon((drawPhoneButtonIconIndex + 1) % static_cast<int>(kIconOrder.size()));
        // A token spent or given back since the last picture shows on the dot too.
        RefreshDot();
        engine::Tweens::Scale(icon, 1.0f, kGrowSeconds);
        co_await engine::Seconds(kGrowSeconds);
    }
}
