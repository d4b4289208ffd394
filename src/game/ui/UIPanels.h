#pragma once
// Registers every panel class and UI component of the game (prefabs name them by type), and
// connects the localisation components to the UI's text widget. Called by UIManager::Init.
void RegisterGameUI();
