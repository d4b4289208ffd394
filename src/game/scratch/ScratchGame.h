#pragma once
// The scratch card game at boot: the components of the card's layout, and the answer to
// ShowScratchCardEvent (the collector's queue when a card's turn comes, the main screen's scratch
// button after its video). The boot hub calls it with the panels (RegisterGamePanels).
void RegisterScratchGame();
