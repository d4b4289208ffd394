/*
 * Turns table events into rewards. Install puts the rules into TableItem's static hooks; from
 * there a coin goes to CoinCollected and other items to PrizeCollected, while the floor removes
 * items without paying. Both collector paths update the player's data directly or through
 * GameDataManager, then hand the visible part to the coin effect pool, the icon flight queue or a
 * panel. Work that must outlast the item runs in routines or delayed calls that do not belong to
 * it.
 */
#include "game/table/CollectRules.h"

#include "game/core/EventCenterManager.h"
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/AudioModel.h"
#include "game/core/events/CrazyTimeAddEvent.h"
#include "game/core/events/GetCashCardEvent.h"
#include "game/core/events/PrizeCollectedEvent.h"
#include "game/core/events/UpdateTaskEvent.h"
#include "game/table/BigCashIconItem.h"
#include "game/table/Coin.h"
#include "game/table/CoinEffectItemPoll.h"
#include "game/table/CollectCoinEffect.h"
#include "game/table/CollectOtherEffectMgr.h"
#include "game/table/EffectSpace.h"
#include "game/table/GameManager.h"
#include "game/table/StackMoneyItem.h"
#include "game/table/TableItem.h"
#include "game/rewards/FlyRewardManager.h"
#include "game/ui/UIManager.h"

#include "engine/core/Random.h"
#include "engine/routine/Routines.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"

namespace {

// Flies `amount` from `from` to the gold or cash counter and pays it 4.4 s later. With no effect
// object to show (no effect layer in the scene) the payment keeps its time all the same.
void PlayCoinEffect(int amount, engine::Vec3 from, bool cash) {
    const int currency = cash ? CollectCoinEffect::kCashCurrency : CollectCoinEffect::kGoldCurrency;
    // The main screen's counter when it is up; the table's own anchor above the machine otherwise.
    engine::GameObject* anchor = FlyRewardManager::Instance().TargetOf(cash ? Reward::Cash : Reward::Gold);
    GameManager* game = GameManager::Instance();
    if (anchor == nullptr && game) anchor = cash ? game->CashPosT.Get() : game->GoldPosT.Get();
    // With no anchor found, PointOf gives the screen centre, so the flight still has an end.
    const engine::Vec2 end = EffectSpace::PointOf(anchor);
    CoinEffectItemPoll* pool = CoinEffectItemPoll::Instance();
    CollectCoinEffect* effect = pool ? pool->GetPoolItemAs<CollectCoinEffect>() : nullptr;
    if (effect != nullptr) {
        effect->PlayGetCoinEffect(amount, from, {end.x, end.y, 0.0f}, currency, true);
        return;
    }
    // The values are captured by copy, because the payment runs long after this call has returned.
    engine::Tweens::DelayedCall(CollectCoinEffect::kPayDelay, [amount, currency] { CollectCoinEffect::Pay(amount, currency); });
}

// Searches depth first and tests an object before its children. An object about to be destroyed is
// passed over as a match, but its children are still searched.
engine::GameObject* FindTagged(const engine::GameObject& object, const std::string& tag) {
    if (object.tag() == tag && !object.IsDestroyPending()) return const_cast<engine::GameObject*>(&object);
    for (auto& child : object.children())
        if (auto* found = FindTagged(*child, tag)) return found;
    return nullptr;
}

engine::GameObject* FindTagged(const std::string& tag) {
    for (auto& root : engine::Scene::Roots())
        if (auto* found = FindTagged(*root, tag)) return found;
    return nullptr;
}

// Waits out the delay first, then for a scratch card to close, so the panel does not open over the
// card. The end position is looked up after both waits, and the panel gets null when there is
// none.
engine::Routine OpenThreeBox() {
    co_await engine::Seconds(CollectRules::kThreeBoxDelay);
    co_await engine::Until([] { return !CollectOtherEffectMgr::ScratchShowing(); });
    engine::GameObject* endPos = FindTagged(TableNames::EndPos);
    UIManager::Instance().ShowUIView("UI_ThreeBox", endPos ? &endPos->transform() : nullptr);
}

// The item stays on the table for a second before the card event goes out. The reference is tested
// after the wait, since the object may have gone in the meantime.
engine::Routine LuckyCashLanded(engine::ObjectRef item) {
    co_await engine::Seconds(1.0f);
    EventCenterManager::Send(GetCashCardEvent{.Num = CollectRules::kLuckyCashCardNum});
    if (item) engine::GameObject::Destroy(item.Get());
}

}  // namespace

void CollectRules::Install() {
    // itemType decides the cast, so an item marked Coin must really be a Coin.
    TableItem::onCollector = [](TableItem& item) {
        if (item.itemType == TableItemType::Coin) {
            CoinCollected(static_cast<Coin&>(item));
        } else {
            PrizeCollected(item);
        }
    };
    TableItem::onFloor = [](TableItem& item) { AtFloor(item); };
    TableItem::onCollision = [](TableItem& item, const engine::Collision& collision) {
        GameData* data = GameDataManager::UserData();
        if (item.itemType == TableItemType::LuckCash && data != nullptr && !data->isDropLuckyCash) {
            // Lucky cash pays a cash card once per player, on its first landing.
            data->isDropLuckyCash = true;
            // The item is reported as gone at once, though its object lives on until
            // LuckyCashLanded destroys it.
            item.NoticeLeft();
            engine::Routines::Start(nullptr, LuckyCashLanded(item.gameObject()));
            return;
        }
        if (item.itemType == TableItemType::ThreeBox && collision.gameObject &&
            collision.CompareTag(TableNames::Destroy))
            item.LeaveAndDestroy();
    };
    TableItem::onTriggerStay = [](TableItem& item, const engine::TriggerContact& other) {
        if (item.itemType == TableItemType::LuckCash && other.name() == TableNames::floor &&
            item.gameObject()->activeInHierarchy())
            item.LeaveAndDestroy();
    };
}

void CollectRules::GiveToken() { GameDataManager::Instance().AddReward(Reward::GameCard, 1, true); }

// Tokens are not gathered while crazy time is running; the running state has to end before new
// ones count.
void CollectRules::CrazyTimePoint() {
    GameData* data = GameDataManager::UserData();
    if (data == nullptr || data->IsCrazyTimeState) return;
    data->CrazyTimeToken += 1;
    EventCenterManager::Send<CrazyTimeAddEvent>();
}

void CollectRules::CoinCollected(Coin& coin) {
    GameData* data = GameDataManager::UserData();
    if (data == nullptr) return;
    if (auto* game = GameManager::Instance()) game->AddMoreCoinProgress();
    data->TotalDroyCount += 1;
    // The total is raised before the test, so the 7th, 14th and 21st coins give a token and the
    // first does not.
    if (data->TotalDroyCount % kTokenEveryCoins == 0) GiveToken();
    const int value = coin.getCoinNumber();
    // During crazy time the value is also added to that round's cash or gold total; the normal
    // payment below still follows.
    if (data->IsCrazyTimeState) {
        (coin.IsCash() ? data->CrazyTimeGetCash : data->CrazyTimeGetGold) += value;
    } else {
        CrazyTimePoint();
    }
    PlayCoinEffect(value, coin.transform().position(), coin.IsCash());
}

// Kinds that `break` out of the switch share the LeaveAndDestroy at the end; those that `return`
// have already reported leaving and dealt with their object themselves. A new kind must do one or
// the other. Without player data the item still leaves the table, but pays nothing.
void CollectRules::PrizeCollected(TableItem& item) {
    GameData* data = GameDataManager::UserData();
    if (data == nullptr) {
        item.LeaveAndDestroy();
        return;
    }
    EventCenterManager::Send<PrizeCollectedEvent>();
    const TableItemType kind = item.itemType;
    // The two exclusions differ: an AmazeCard adds no more-coins progress but does give a
    // crazy-time point, while LuckCash gives neither.
    const bool moreCoins = kind != TableItemType::AmazeCard && kind != TableItemType::LuckCash;
    if (moreCoins)
        if (auto* game = GameManager::Instance()) game->AddMoreCoinProgress();
    if (kind != TableItemType::LuckCash) CrazyTimePoint();

    switch (kind) {
        case TableItemType::StackMoney: {
            // The amount and position are read here, before the item is destroyed below.
            const int value = static_cast<StackMoneyItem&>(item).moneyValue;
            PlayCoinEffect(value, item.transform().position(), true);
            break;
        }
        case TableItemType::CircleMoney:
            GiveToken();
            UIManager::Instance().ShowUIView("UI_CashBubble");
            break;
        case TableItemType::Chip:
            GiveToken();
            if (auto* mgr = CollectOtherEffectMgr::Instance())
                mgr->PlayEffect(static_cast<BigCashIconItem&>(item).Type, TableItemType::Chip);
            break;
        case TableItemType::CollectCoin:
            GiveToken();
            if (auto* mgr = CollectOtherEffectMgr::Instance()) mgr->PlayEffect(1, TableItemType::CollectCoin);
            break;
        case TableItemType::ScratchCard:
            GiveToken();
            AudioManager::Instance().PlaySound(AudioModel::Scratch);
            if (auto* mgr = CollectOtherEffectMgr::Instance()) mgr->PlayEffect(1, TableItemType::ScratchCard);
            item.NoticeLeft();
            engine::GameObject::Destroy(item.gameObject());  // not deactivated first
            return;
        case TableItemType::ThreeBox:
            GiveToken();
            // Started without an owner, because this item leaves the table well before the panel
            // opens.
            engine::Routines::Start(nullptr, OpenThreeBox());
            break;
        case TableItemType::AmazeCard:
            GameDataManager::Instance().AddReward(Reward::Amazon, engine::Random::Range(500, 1001), true);
            break;
        case TableItemType::LuckCash:
            // The prize moves the task on just while the task at index 5 is current; otherwise it
            // simply disappears.
            if (data->TaskIndex == 5) {
                data->TaskPro += 1;
                EventCenterManager::Send<UpdateTaskEvent>();
            }
            item.NoticeLeft();
            item.gameObject()->SetActive(false);  // deactivated, not destroyed
            return;
        case TableItemType::Coin: break;
    }
    item.LeaveAndDestroy();
}

// Nothing is paid here: a prize that reaches the floor is lost.
void CollectRules::AtFloor(TableItem& item) {
    if (item.itemType == TableItemType::Coin) return;  // the coin goes back to its pool
    item.LeaveAndDestroy();
}
