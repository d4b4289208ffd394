/*
 * Connects the pusher table to the systems that serve it, in one call made while the scene is
 * being built. The component types go into the registry first, because prefabs name them by type:
 * BuildTableScene reaches this through RegisterTableComponents before it instantiates its first
 * prefab. After that the collection rules are installed, and the reward side gets a callback that
 * reads the table's cash on demand.
 */
#include "game/table/TableRules.h"

#include "game/rewards/UIUtil.h"
#include "game/table/BigCashControl.h"
#include "game/table/BulbContainer.h"
#include "game/table/CollectRules.h"
#include "game/table/CollectCoinEffect.h"
#include "game/table/CollectOtherEffect.h"
#include "game/table/CollectOtherEffectMgr.h"
#include "game/table/GetCashTrigger.h"
#include "game/table/PusherController.h"
#include "game/table/ShakeController.h"
#include "game/table/ShinningSprite.h"
#include "game/table/SlotBoxController.h"
#include "game/table/StackCoinManager.h"
#include "game/table/TuibiJI.h"
#include "game/table/TableDecor.h"
#include "game/table/TableItemManager.h"
#include "game/table/WallController.h"

#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"

void RegisterTableRules() {
    using engine::ComponentRegistry;
    ComponentRegistry::RegisterOnce<engine::Animator>();
    // Registering again replaces the factory with the same one; a new scene build may run this again.
    ComponentRegistry::Register<PusherController>();
    ComponentRegistry::Register<WallController>();
    ComponentRegistry::Register<ShakeController>();
    ComponentRegistry::Register<GetCashTrigger>();
    ComponentRegistry::Register<CollectCoinEffect>();
    ComponentRegistry::Register<CollectOtherEffect>();
    ComponentRegistry::Register<CollectOtherEffectMgr>();
    ComponentRegistry::Register<BigCashControl>();
    ComponentRegistry::Register<SlotBoxController>();
    ComponentRegistry::Register<BulbContainer>();
    ComponentRegistry::Register<ShinningSprite>();
    ComponentRegistry::Register<StackCoinManager>();
    ComponentRegistry::Register<TableDecor>();
    ComponentRegistry::Register<TuibiJI>();
    CollectRules::Install();
    // The reward rules' cash cap counts the cash lying on the table.
    UIUtil::TableMoneySource = []() -> int64_t {
        // Looked up anew on each call and not captured, so the callback holds no pointer to a
        // manager from an earlier scene.
        const TableItemManager* table = TableItemManager::Existing();
        // With no table manager the cap counts 0 cash.
        return table ? table->tableMoney() : 0;
    };
}
