/*
 * Cycles the giveaways button through its prize pictures and shows a dot while the player holds a
 * token. Start() looks up the picture names once, and Update() then runs a clock that holds the
 * picture, shrinks it to nothing, swaps it and grows the next one. The swap also refreshes the
 * dot, so no event is needed for it.
 */
#include "game/features/GiveawaysBtn.h"

#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/features/UI_Giveaways.h"
#include "game/rewards/PopupUtil.h"
#include "game/ui/ExtendsUtil.h"
#include "game/ui/ResourceUtil.h"
#include "game/ui/UIManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"


void GiveawaysBtn::Start() {
    mDot = PopupUtil::Child(gameObject(), "Dot");
    mIcon = PopupUtil::ImageAt(gameObject(), "Pic");
    ExtendsUtil::AddClickEvent(gameObject()->GetComponent<engine::ui::Button>(), [] { UIManager::ShowUI<UI_Giveaways>(); });
    for (size_t i = 0; i < kIconOrder.size(); ++i) {
        const ResourceSprite* sprite = ResourceUtil::GetSprite(kPrizeSpriteBase + kIconOrder[i]);
        if (sprite) mSprites[i] = sprite->imageName;
        else engine::Log::Warn("GiveawaysBtn: no picture {} for prize {}", kPrizeSpriteBase + kIconOrder[i], kIconOrder[i]);
        // Shown once now, so every later switch finds the picture looked up and the room for its name.
        ShowIcon(static_cast<int>(i));
        if (mIcon) mIcon->ResolvedSprite();
    }
    RefreshDot();
    // The loop above left the last picture selected, so the cycle is set back to the first.
    ShowIcon(0);
}

void GiveawaysBtn::RefreshDot() {
    const GameData* data = GameDataManager::UserData();
    PopupUtil::SetActive(mDot, data != nullptr && data->GiveawaysToken > 0);
}

// Gives -1 while no picture has been chosen, since a negative index must not reach kIconOrder.
int GiveawaysBtn::CurrentKind() const {
    return drawPhoneButtonIconIndex < 0 ? -1 : kIconOrder[static_cast<size_t>(drawPhoneButtonIconIndex)];
}

void GiveawaysBtn::ShowIcon(int index) {
    drawPhoneButtonIconIndex = index;
    const std::string& sprite = mSprites[static_cast<size_t>(index)];
    // With no name found for this index the previous picture stays, although the index still moves
    // on.
    if (mIcon && !sprite.empty()) mIcon->sprite.assign(sprite);
}

void GiveawaysBtn::Update() {
    if (mIcon == nullptr) return;
    const float before = mTime;
    mTime += engine::Time::deltaTime;
    const float shrinkEnd = kShowSeconds + kShrinkSeconds;
    // True only in the frame that crosses the end of the shrink, however long that frame is, so
    // the picture changes once per cycle and while its scale is about zero.
    if (before < shrinkEnd && mTime >= shrinkEnd) {
        ShowIcon((drawPhoneButtonIconIndex + 1) % static_cast<int>(kIconOrder.size()));
        // A token spent or given back since the last picture shows on the dot too.
        RefreshDot();
    }
    // Full size is the default, for the holding phase and for a frame that runs past the end of
    // the cycle.
    float scale = 1.0f;
    if (mTime >= kShowSeconds && mTime < shrinkEnd)
        scale = 1.0f - engine::EaseValue(engine::kDefaultEase, (mTime - kShowSeconds) / kShrinkSeconds);
    else if (mTime >= shrinkEnd && mTime < kCycleSeconds)
        scale = engine::EaseValue(engine::kDefaultEase, (mTime - shrinkEnd) / kGrowSeconds);
    // Subtracting the cycle instead of setting zero keeps the time that ran over, so the rhythm
    // does not drift with the frame rate.
    if (mTime >= kCycleSeconds) mTime -= kCycleSeconds;
    mIcon->gameObject()->transform().localScale = engine::Vec3(scale);
}
