#pragma once
// Registers the eight reward popups with the panel manager (their assets are
// UIPanelPrefabs/<class name>), and the skeletal animator their jackpot art carries.
void RegisterRewardPanels();
