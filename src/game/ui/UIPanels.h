#pragma once
// Registers the panel classes and UI components of this layer (prefabs name them by type), and
// connects the localisation components to the UI's text widget. Called by UIManager::Init; the
// layers above register their own panels at boot (RegisterGamePanels of the boot hub).
void RegisterGameUI();
