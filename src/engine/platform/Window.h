#pragma once
// The game's one window and its GL ES 3.0 context (SDL2, through EGL).
//
// Windowed: a resizable portrait window. Offscreen: SDL's offscreen video driver, which draws
// through EGL and Mesa with no display; when SDL cannot make a context there, the window falls
// back to a surfaceless EGL context of its own with a pbuffer as the frame, so framebuffer 0 is
// drawable either way. Headless: no window is opened; Size() answers the virtual screen size so
// that input and layout still have a screen to work in.
//
//   WindowDef def; def.offscreen = true;
//   if (!Window::Open(def)) Log::Error("{}", Window::LastError());
//   Input::BeginFrame();                                  // once per frame, then
//   for (const AppEvent& e : Window::PollEvents()) ...   // this frame's OS events (feeds Input)
//   Window::SwapBuffers();
#include <string>
#include <vector>

namespace engine {

enum class WindowBackend {
    Auto,  // SDL; offscreen falls back to our own EGL context when SDL cannot make one
    Sdl,   // SDL only
    Egl,   // our own surfaceless EGL context (offscreen only)
};

struct WindowDef {
    std::string title;  // the app names itself
    int width = 540;  // window pixels
    int height = 960;
    bool offscreen = false;
    bool resizable = true;
    bool vsync = true;  // ignored offscreen: nothing to wait for
    WindowBackend backend = WindowBackend::Auto;
};

// What happened to the app since the last poll; the runtime turns these into the scene's
// focus, pause and quit broadcasts.
struct AppEvent {
    enum class Kind { Quit, FocusLost, FocusGained, Paused, Resumed, Resized };
    Kind kind = Kind::Quit;
    int width = 0;  // Resized: the new size in window pixels
    int height = 0;
};

class Window {
public:
    // Opens the window and makes its context current. False (see LastError) when no context can
    // be made; the reason names the SDL or EGL error.
    static bool Open(const WindowDef& def);
    static void Close();
    static bool IsOpen();
    static const std::string& LastError();
    // A message box the player must close, for a failure that stops the game before it can draw;
    // false where no desktop can show one (it is logged either way).
    static bool ShowErrorBox(const std::string& title, const std::string& text);
    // "sdl" or "egl" while open: which path made the context.
    static const char* BackendName();

    // Window pixels (the drawable may be larger on high-density screens).
    static int Width();
    static int Height();
    static int DrawableWidth();
    static int DrawableHeight();
    // The screen size used with no window open (headless). 540 x 960 to start.
    static void SetVirtualSize(int width, int height);
    static void SetSize(int width, int height);

    // Reads the OS events of this frame: pointer, keys and text go to Input, app events are
    // returned. Call it after Input::BeginFrame (which clears the last frame's flags). Works with
    // no window: then only pushed events come back.
    static std::vector<AppEvent> PollEvents();
    // Queues an app event for the next PollEvents (the test driver's focus and background).
    static void PushEvent(const AppEvent& event);

    static void SwapBuffers();
    static void SetVsync(bool on);
};

}  // namespace engine
