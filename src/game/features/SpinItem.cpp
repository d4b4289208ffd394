/*
 * Shows one wheel slot's prize and switches its light. Awake looks up the child widgets that Set
 * and SetLight then change, so it has to run before either has a visible effect.
 */
#include "game/features/SpinItem.h"

#include "game/rewards/PopupUtil.h"
#include "game/rewards/UIUtil.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void SpinItem::Awake() {
    const engine::GameObject* root = gameObject();
    mLight = PopupUtil::Child(root, "Light");
    iconImage = PopupUtil::ImageAt(root, "Icon");
    nameText = PopupUtil::TextAt(root, "Name");
    mNum = PopupUtil::Child(root, "Num");
}

void SpinItem::Set(const SpinItemData& data) {
    if (iconImage) iconImage->SetSprite(UIUtil::GetRewardImage(data.RewardType));
    PopupUtil::SetText(nameText, UIUtil::GetNameByReward(data.RewardType));
    PopupUtil::SetActive(mNum, false);
}

void SpinItem::SetLight(bool lit) { PopupUtil::SetActive(mLight, lit); }

// Reads the light object itself; without one the slot counts as unlit.
bool SpinItem::IsLit() const { return mLight && mLight->activeSelf(); }
