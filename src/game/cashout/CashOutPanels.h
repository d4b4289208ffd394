#pragma once
// Registers the six cash-out panels with the panel manager (their assets are
// UIPanelPrefabs/<class name>) and the components of their rows. The main screen and the
// cash-out guide reach UI_CashoutPre and UI_CashCashOut by name.
void RegisterCashOutPanels();
