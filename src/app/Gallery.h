#pragma once
// The widget and asset gallery (`--gallery`): one UI canvas with four pages chosen by tabs --
// widgets, coins, texts in the twelve languages, and the generated atlases. Nothing of the game
// runs; it is a place to look at what the engine and the asset generator draw.
//
// Object paths for the test driver: "Gallery/Frame/Tabs/<Widgets|Coins|Languages|Atlases>"
// (toggles: `press` one to switch pages) and "Gallery/Frame/Pages/<name>".
#include <string>

// Builds the gallery in the current scene (registers the UI components it needs).
void BuildGallery();
// Shows one page by name; false when there is no such page.
bool ShowGalleryPage(const std::string& page);
