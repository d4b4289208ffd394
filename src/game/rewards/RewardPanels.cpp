/*
 * Ties each reward popup class to the panel manager, after making sure the animation components
 * are registered.
 */
#include "game/rewards/RewardPanels.h"

#include "game/rewards/UI_CashBubble.h"
#include "game/rewards/UI_GetCash.h"
#include "game/rewards/UI_GetCashNew.h"
#include "game/rewards/UI_GetKey.h"
#include "game/rewards/UI_GetReward.h"
#include "game/rewards/UI_GetToken.h"
#include "game/rewards/UI_MultiplicityReward.h"
#include "game/rewards/UI_NewGetCash.h"
#include "game/ui/UIManager.h"

#include "engine/anim/AnimComponents.h"
#include "engine/anim/SkeletonAnimator.h"
#include "engine/scene/ComponentRegistry.h"

void RegisterRewardPanels() {
    // The skeletal animator's type name stands for the whole set of animation components: if it is
    // already known, the set is not registered a second time.
    if (!engine::ComponentRegistry::Has(engine::SkeletonAnimator::kTypeName)) engine::RegisterAnimComponents();
    // The class is given only as the template argument, so a new reward popup needs its include
    // above and a line here.
    UIManager::RegisterPanel<UI_CashBubble>();
    UIManager::RegisterPanel<UI_GetCash>();
    UIManager::RegisterPanel<UI_GetCashNew>();
    UIManager::RegisterPanel<UI_GetKey>();
    UIManager::RegisterPanel<UI_GetReward>();
    UIManager::RegisterPanel<UI_GetToken>();
    UIManager::RegisterPanel<UI_MultiplicityReward>();
    UIManager::RegisterPanel<UI_NewGetCash>();
}
