#pragma once
// The side features at boot: the panels of the boosters, the start guide, the three-box draw and
// the giveaways, the components of their layouts and of the task card, and the counting of the
// task card's progress. The boot hub calls it with the panels (RegisterGamePanels).
void RegisterFeatures();
