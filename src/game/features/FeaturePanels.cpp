/*
 * Makes the side features known to the engine at boot: components go to the component registry,
 * panels to UIManager by type, and last the task card's progress listeners are put on the event
 * bus.
 */
#include "game/features/FeaturePanels.h"

#include "game/features/GameTaskManager.h"
#include "game/features/GameTaskProgress.h"
#include "game/features/GiftItem.h"
#include "game/features/GiveawaysBtn.h"
#include "game/features/SpinItem.h"
#include "game/features/ThreeBoxItem.h"
#include "game/features/UI_Giveaways.h"
#include "game/features/UI_Shake.h"
#include "game/features/UI_ThreeBox.h"
#include "game/features/UI_Wall.h"
#include "game/features/UI_WallGuide.h"
#include "game/ui/UIManager.h"

#include "engine/scene/ComponentRegistry.h"

void RegisterFeatures() {
    engine::ComponentRegistry::Register<GameTaskManager>();
    engine::ComponentRegistry::Register<GiftItem>();
    engine::ComponentRegistry::Register<GiveawaysBtn>();
    engine::ComponentRegistry::Register<SpinItem>();
    engine::ComponentRegistry::Register<ThreeBoxItem>();
    UIManager::RegisterPanel<UI_Giveaways>();
    UIManager::RegisterPanel<UI_Shake>();
    UIManager::RegisterPanel<UI_ThreeBox>();
    UIManager::RegisterPanel<UI_Wall>();
    UIManager::RegisterPanel<UI_WallGuide>();
    // Install drops its earlier listeners before adding them, so a repeated call does not count a
    // step twice.
    GameTaskProgress::Install();
}
