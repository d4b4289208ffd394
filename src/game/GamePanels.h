#pragma once
// Registers, once per boot, the panel classes of the layers above the panel manager (the reward
// popups, the scratch card, the cash-out screens, the side features, the loading screen) with their component types;
// the panel manager registers its own layer's panels in UIManager::Init. A panel the build does not have yet is asked for by name and
// logged by the panel manager (docs/architecture.md lists those names).
void RegisterGamePanels();
