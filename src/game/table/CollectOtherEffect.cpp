/*
 * Plays one icon flight as a timed routine and counts the icon when it lands. Play stores the kind
 * and starts Fly, which shows the matching icon, then raises, turns and shrinks it over 3.5
 * seconds in total. The last tween's completion destroys the object, books the icon through Land
 * and tells the manager to go on with its queue. Land is static, so the manager can book an icon
 * that has no flight.
 */
#include "game/table/CollectOtherEffect.h"

#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/AudioModel.h"
#include "game/table/BigCashControl.h"
#include "game/table/CollectOtherEffectMgr.h"
#include "game/table/EffectSpace.h"

#include "engine/routine/Routines.h"
#include "engine/tween/Tweens.h"

void CollectOtherEffect::Awake() {
    BigCashIcon1 = gameObject()->Find("BigCashIcon1");
    BigCashIcon2 = gameObject()->Find("BigCashIcon2");
    BigCashIcon3 = gameObject()->Find("BigCashIcon3");
    VipCard = gameObject()->Find("VipCard");
    light = gameObject()->Find("Light");
}

void CollectOtherEffect::Play(int type, TableItemType kind, engine::Vec2 rise, engine::Vec2 target) {
    // Set before the routine starts, because Fly reads ItemType to choose the icon and the turn.
    ItemType = kind;
    engine::Routines::Start(this, Fly(type, rise, target));
}

// The kind is tested first, so a VIP card ignores `type`. A type other than 1 or 2 counts in the
// third row. The count is stored even when no BigCashControl exists to redraw it.
void CollectOtherEffect::Land(int type, TableItemType kind) {
    GameData* data = GameDataManager::UserData();
    if (data == nullptr) return;
    if (kind == TableItemType::CollectCoin) {
        // Through the currency operation, as every balance change goes (it raises no event for gems).
        GameDataManager::Instance().AddReward(Reward::Gem, 1, false);
        return;
    }
    BigCashControl* rows = BigCashControl::Instance();
    switch (type) {
        case 1: data->BigCashNum1 += 1; break;
        case 2: data->BigCashNum2 += 1; break;
        default: data->BigCashNum3 += 1; break;
    }
    if (rows) rows->Refresh(type);
}

engine::Routine CollectOtherEffect::Fly(int type, engine::Vec2 rise, engine::Vec2 target) {
    engine::GameObject* self = gameObject();
    const engine::Vec2 screen = EffectSpace::ScreenSize();
    const engine::Vec2 riseAnchored = EffectSpace::CanvasToTopAnchored(rise);
    if (auto* rect = self->rectTransform()) rect->anchoredPosition = {riseAnchored.x, -screen.y / 2.0f - 500.0f};
    self->transform().localPosition.z = -100.0f * static_cast<float>(self->GetSiblingIndex() + 1);
    const bool vip = ItemType == TableItemType::CollectCoin;
    engine::ObjectRef icon = vip ? VipCard : type == 1 ? BigCashIcon1 : type == 2 ? BigCashIcon2 : BigCashIcon3;
    for (engine::ObjectRef* part : {&BigCashIcon1, &BigCashIcon2, &BigCashIcon3, &VipCard})
        if (*part) (*part)->SetActive(false);
    if (icon) icon->SetActive(true);
    if (light) light->SetActive(true);

    // Tweens are started, not awaited: the wait below has to match the tween's length, or the turn
    // would start early or late.
    engine::Tweens::AnchorPosY(*self, riseAnchored.y, 1.0f);
    co_await engine::Seconds(1.0f);
    // 360 degrees brings an icon back to the way it faced; 450 leaves big-cash icon 3 a quarter
    // turn further on.
    const float turn = !vip && type == 3 ? 450.0f : 360.0f;
    engine::Tweens::LocalRotate(self->transform(), {0.0f, turn, 0.0f}, 2.0f, {.ease = engine::Ease::Linear});
    co_await engine::Seconds(2.0f);

    AudioManager::Instance().PlaySound(AudioModel::CoinDropDown);
    if (light) light->SetActive(false);
    engine::Tweens::Scale(self->transform(), 0.3f, 0.5f);
    const TableItemType kind = ItemType;
    engine::Tweens::AnchorPos(*self, EffectSpace::CanvasToTopAnchored(target), 0.5f, {.onComplete = [self, type, kind] {
        // Land comes before EndEffect, which may start the next flight at once: that flight asks
        // BigCashControl for its target, so the row must already hold this icon.
        engine::GameObject::Destroy(self);
        Land(type, kind);
        if (auto* mgr = CollectOtherEffectMgr::Instance()) mgr->EndEffect();
    }});
}
