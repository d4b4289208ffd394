#pragma once
// The visible half of a run: the window (or the offscreen surface), drawing, and the window's
// events turned into the scene's focus, pause and quit notifications. Headless runs have none.
#include "engine/runtime/Engine.h"

#include <filesystem>
#include <string>

struct PresentationDef {
    engine::RunMode mode = engine::RunMode::Headless;
    int width = 540;
    int height = 960;
    int safeAreaTop = 0;  // simulated notch, window pixels
};

class Presentation {
public:
    // Opens the window and the renderer and plugs them into the frame. False with `error` set when
    // no drawing surface can be made.
    static bool Start(const PresentationDef& def, std::string& error);
    static void Stop();
    static bool Active();

    // Draws the current state again and writes it as a PNG.
    static bool Screenshot(const std::filesystem::path& file, std::string& error);
};
