/*
 * Owns one GL ES 3.0 context and routes calls to whichever of two paths made it: an SDL window, or
 * a bare EGL pbuffer. All state sits in one static record reached through S(), which the free
 * functions fill and the Window methods read. Open tries the paths in turn and runs the matching
 * close after a failure, so an opener may stop halfway and leave its handles in the record. Sizes
 * change through SetSize or an OS event, and both reach the caller as Resized events from
 * PollEvents.
 */
#include "engine/platform/Window.h"

#include "engine/core/Log.h"
#include "engine/platform/Input.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <SDL.h>

#include <cstdlib>

namespace engine {
namespace {

// Handles of the EGL path. The defaults mean "not made", which is how CloseEgl knows what there is
// to release after an opening that stopped halfway.
struct EglContext {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLConfig config = nullptr;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;
};

// While open, either `window` and `glContext` are set (SDL) or `egl` is; the methods pick their
// branch by testing `window`.
struct WindowState {
    bool open = false;
    // True once SDL's video subsystem has started, even if no window followed, so CloseSdl can
    // balance the init and PollEvents knows whether SDL has events to read.
    bool sdlVideo = false;
    const char* backend = "";
    SDL_Window* window = nullptr;
    SDL_GLContext glContext = nullptr;
    bool offscreen = false;
    // Title, flags and `offscreen` are kept from opening because SetSize may have to create a
    // replacement window with them.
    std::string title;
    Uint32 windowFlags = 0;
    EglContext egl;
    int width = 540, height = 960;
    // Answered by Width and Height while nothing is open; kept apart from the real size so that
    // opening and closing a window does not disturb it.
    int virtualWidth = 540, virtualHeight = 960;
    std::string error;
    // Events queued by PushEvent and SetSize until the next PollEvents takes them.
    std::vector<AppEvent> pushed;
};

WindowState& S() {
    static WindowState state;
    return state;
}

// Names the common codes and prints others in hex, so 0x300e reads "EGL error 0x300e". eglGetError
// resets the error as it returns it, so callers read it once, straight after the failing call.
std::string EglErrorText(EGLint code) {
    switch (code) {
    case EGL_SUCCESS: return "EGL_SUCCESS";
    case EGL_NOT_INITIALIZED: return "EGL_NOT_INITIALIZED";
    case EGL_BAD_ACCESS: return "EGL_BAD_ACCESS";
    case EGL_BAD_ALLOC: return "EGL_BAD_ALLOC";
    case EGL_BAD_ATTRIBUTE: return "EGL_BAD_ATTRIBUTE";
    case EGL_BAD_CONFIG: return "EGL_BAD_CONFIG";
    case EGL_BAD_CONTEXT: return "EGL_BAD_CONTEXT";
    case EGL_BAD_DISPLAY: return "EGL_BAD_DISPLAY";
    case EGL_BAD_MATCH: return "EGL_BAD_MATCH";
    case EGL_BAD_PARAMETER: return "EGL_BAD_PARAMETER";
    case EGL_BAD_SURFACE: return "EGL_BAD_SURFACE";
    default: return fmt::format("EGL error 0x{:x}", code);
    }
}

// ---------------------------------------------------------------------------------------------
// SDL path: a real window, or SDL's offscreen driver (which itself draws through EGL).
// ---------------------------------------------------------------------------------------------

bool OpenSdl(const WindowDef& def, std::string& error) {
    auto& s = S();
    // GL ES through EGL on every platform, as on the phone; touches arrive as mouse events.
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    // Touch is turned into mouse events but not the reverse; with both on, one press could be
    // reported twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // SDL picks its video driver during init, so this hint has to be set before SDL_InitSubSystem.
    if (def.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");

    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = fmt::format("SDL video init failed: {}", SDL_GetError());
        return false;
    }
    // Recorded at once, so that CloseSdl shuts the subsystem down even when the window or context
    // below fails.
    s.sdlVideo = true;
    // SDL reads these attributes when it creates the window and context, so they must all be set
    // before SDL_CreateWindow. The sizes are minimums, and match what the EGL path asks for.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (def.resizable) flags |= SDL_WINDOW_RESIZABLE;
    s.offscreen = def.offscreen;
    s.title = def.title;
    s.windowFlags = flags;
    s.window = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def.width,
                                def.height, flags);
    if (!s.window) {
        error = fmt::format("SDL_CreateWindow ({} driver) failed: {}", SDL_GetCurrentVideoDriver(), SDL_GetError());
        return false;
    }
    s.glContext = SDL_GL_CreateContext(s.window);
    if (!s.glContext) {
        error = fmt::format("SDL_GL_CreateContext (GL ES 3.0, {} driver) failed: {}; EGL says {}",
                            SDL_GetCurrentVideoDriver(), SDL_GetError(), EglErrorText(eglGetError()));
        return false;
    }
    SDL_GL_MakeCurrent(s.window, s.glContext);
    if (!def.offscreen) SDL_GL_SetSwapInterval(def.vsync ? 1 : 0);
    // The system may grant another size than the one asked for, so the real one is read back.
    SDL_GetWindowSize(s.window, &s.width, &s.height);
    return true;
}

// Releases whatever OpenSdl managed to make, in reverse order: context, window, subsystem.
// Clearing the fields makes a second call, or a call after the EGL path, do nothing.
void CloseSdl() {
    auto& s = S();
    if (s.glContext) SDL_GL_DeleteContext(s.glContext);
    if (s.window) SDL_DestroyWindow(s.window);
    if (s.sdlVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    s.glContext = nullptr;
    s.window = nullptr;
    s.sdlVideo = false;
}

// ---------------------------------------------------------------------------------------------
// EGL path: no window system at all. Mesa's surfaceless platform first, then an EGL device;
// the frame is a pbuffer, so framebuffer 0 works as it does with a window.
// ---------------------------------------------------------------------------------------------

EGLDisplay EglPlatformDisplay(std::string& tried) {
    // Extension functions are not necessarily exported by the library, so they are looked up at
    // run time and may be null.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        tried += "no eglGetPlatformDisplayEXT; ";
        return EGL_NO_DISPLAY;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr)) return display;
    tried += fmt::format("surfaceless: {}; ", EglErrorText(eglGetError()));

    auto queryDevices = reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(eglGetProcAddress("eglQueryDevicesEXT"));
    if (!queryDevices) {
        tried += "no eglQueryDevicesEXT; ";
        return EGL_NO_DISPLAY;
    }
    EGLDeviceEXT devices[8];
    EGLint count = 0;
    // A failed query counts as zero devices, which skips the loop and still reaches the message
    // below.
    if (!queryDevices(8, devices, &count)) count = 0;
    // Takes the first device that initialises; at most eight are looked at.
    for (EGLint i = 0; i < count; ++i) {
        display = getPlatformDisplay(EGL_PLATFORM_DEVICE_EXT, devices[i], nullptr);
        if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr)) return display;
    }
    tried += fmt::format("{} EGL devices, none initialised: {}; ", count, EglErrorText(eglGetError()));
    return EGL_NO_DISPLAY;
}

// Makes a pbuffer of the given size and puts it in place of the current one. Used both for
// opening, when there is no old surface, and by SetSize.
bool MakeEglSurface(int width, int height, std::string& error) {
    auto& e = S().egl;
    const EGLint attribs[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(e.display, e.config, attribs);
    if (surface == EGL_NO_SURFACE) {
        error = fmt::format("eglCreatePbufferSurface {}x{} failed: {}", width, height, EglErrorText(eglGetError()));
        return false;
    }
    // The old surface is destroyed only after the new one is current. If this fails, the new one
    // is thrown away and `e.surface` still names the old one.
    if (!eglMakeCurrent(e.display, surface, surface, e.context)) {
        error = fmt::format("eglMakeCurrent failed: {}", EglErrorText(eglGetError()));
        eglDestroySurface(e.display, surface);
        return false;
    }
    if (e.surface != EGL_NO_SURFACE) eglDestroySurface(e.display, e.surface);
    e.surface = surface;
    return true;
}

bool OpenEgl(const WindowDef& def, std::string& error) {
    auto& e = S().egl;
    std::string tried;
    // Stored in the shared record straight away, as are config and context, so that after a
    // failure below Open can release them through CloseEgl.
    e.display = EglPlatformDisplay(tried);
    if (e.display == EGL_NO_DISPLAY) {
        error = "no EGL display without a window system: " + tried;
        return false;
    }
    // The bound API decides what kind of context eglCreateContext makes, so this comes first.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        error = fmt::format("eglBindAPI(GL ES) failed: {}", EglErrorText(eglGetError()));
        return false;
    }
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT,
                                    EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                    EGL_DEPTH_SIZE, 24, EGL_STENCIL_SIZE, 8, EGL_NONE};
    EGLint configs = 0;
    // The call can succeed and still match nothing, hence the separate test for zero configs.
    if (!eglChooseConfig(e.display, configAttribs, &e.config, 1, &configs) || configs == 0) {
        error = fmt::format("no EGL config with a GL ES 3 pbuffer: {}", EglErrorText(eglGetError()));
        return false;
    }
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    e.context = eglCreateContext(e.display, e.config, EGL_NO_CONTEXT, contextAttribs);
    if (e.context == EGL_NO_CONTEXT) {
        error = fmt::format("eglCreateContext (GL ES 3.0) failed: {}", EglErrorText(eglGetError()));
        return false;
    }
    if (!MakeEglSurface(def.width, def.height, error)) return false;
    S().width = def.width;
    S().height = def.height;
    return true;
}

void CloseEgl() {
    auto& e = S().egl;
    if (e.display != EGL_NO_DISPLAY) {
        // A surface or context that is still current is only marked for deletion, so both are
        // unbound before they are destroyed.
        eglMakeCurrent(e.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (e.surface != EGL_NO_SURFACE) eglDestroySurface(e.display, e.surface);
        if (e.context != EGL_NO_CONTEXT) eglDestroyContext(e.display, e.context);
        eglTerminate(e.display);
    }
    e = EglContext{};
}

}  // namespace

// Auto tries SDL first and goes on to EGL only when offscreen; a windowed request ends with SDL's
// error. If a window is already open, `def` is ignored and the answer is true.
bool Window::Open(const WindowDef& def) {
    auto& s = S();
    if (s.open) {
        Log::Warn("Window::Open: a window is already open; close it first");
        return true;
    }
    if (def.width <= 0 || def.height <= 0) {
        s.error = fmt::format("Window::Open: size {}x{} must be positive", def.width, def.height);
        Log::Error("{}", s.error);
        return false;
    }
    if (def.backend == WindowBackend::Egl && !def.offscreen) {
        s.error = "Window::Open: the EGL backend draws offscreen only (set offscreen)";
        Log::Error("{}", s.error);
        return false;
    }
    s.error.clear();
    std::string sdlError, eglError;
    if (def.backend != WindowBackend::Egl) {
        if (OpenSdl(def, sdlError)) {
            s.open = true;
            s.backend = "sdl";
            return true;
        }
        // Clears away a half-made SDL setup before EGL is tried. It also resets `sdlVideo`, so
        // PollEvents will not ask SDL for events while the EGL path is in use.
        CloseSdl();
        s.error = sdlError;
    }
    if (def.offscreen && def.backend != WindowBackend::Sdl) {
        if (!sdlError.empty()) Log::Warn("offscreen: {}; trying a surfaceless EGL context", sdlError);
        if (OpenEgl(def, eglError)) {
            s.open = true;
            s.backend = "egl";
            s.error.clear();
            return true;
        }
        CloseEgl();
        // Keeps both reasons when both paths were tried, as "SDL reason; then EGL reason". With
        // the Egl backend SDL never ran, so only the EGL reason appears.
        s.error = sdlError.empty() ? eglError : sdlError + "; then " + eglError;
    }
    Log::Error("no GL ES 3.0 context: {}", s.error);
    return false;
}

// Runs both closers, since the one whose path was not used finds nothing to release. Events still
// queued stay for the next PollEvents.
void Window::Close() {
    auto& s = S();
    CloseSdl();
    CloseEgl();
    s.open = false;
    s.backend = "";
}

// Passes no parent window, so it can be used before Open or after it has failed.
bool Window::ShowErrorBox(const std::string& title, const std::string& text) {
    Log::Error("{}: {}", title, text);
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

bool Window::IsOpen() { return S().open; }
const std::string& Window::LastError() { return S().error; }
const char* Window::BackendName() { return S().backend; }

// After SetVirtualSize(720, 1280) with nothing open this gives 720; once a window opens, its own
// width is given instead.
int Window::Width() { return S().open ? S().width : S().virtualWidth; }
int Window::Height() { return S().open ? S().height : S().virtualHeight; }

// Only an SDL window can have more drawable pixels than window pixels, for example 1080 for a 540
// wide window at double density. Otherwise this equals Width.
int Window::DrawableWidth() {
    auto& s = S();
    if (!s.window) return Width();
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(s.window, &w, &h);
    return w;
}

int Window::DrawableHeight() {
    auto& s = S();
    if (!s.window) return Height();
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(s.window, &w, &h);
    return h;
}

// Can be called while a window is open, but the values show only once it is closed.
void Window::SetVirtualSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("Window::SetVirtualSize: size {}x{} must be positive", width, height);
        return;
    }
    S().virtualWidth = width;
    S().virtualHeight = height;
}

void Window::SetSize(int width, int height) {
    auto& s = S();
    if (width <= 0 || height <= 0) {
        Log::Error("Window::SetSize: size {}x{} must be positive", width, height);
        return;
    }
    // With nothing open only the virtual size changes, and no Resized event is queued.
    if (!s.open) {
        SetVirtualSize(width, height);
        return;
    }
    if (s.window && s.offscreen) {
        // SDL's offscreen driver makes a window's surface once, at its first size, and never
        // resizes it: drawing past it is lost (a taller second boot drew a blank band). A new
        // window of the new size takes the same context, so every GPU object lives on.
        SDL_Window* resized = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                               height, s.windowFlags);
        // The old window stays alive until the context is current on the new one. On failure the
        // context is bound back to the old window and the size stays as it was.
        if (!resized || SDL_GL_MakeCurrent(resized, s.glContext) != 0) {
            Log::Error("Window::SetSize: no {}x{} offscreen surface: {}", width, height, SDL_GetError());
            if (resized) SDL_DestroyWindow(resized);
            SDL_GL_MakeCurrent(s.window, s.glContext);
            return;
        }
        SDL_DestroyWindow(s.window);
        s.window = resized;
        SDL_GetWindowSize(s.window, &s.width, &s.height);
    } else if (s.window) {
        SDL_SetWindowSize(s.window, width, height);
        SDL_GetWindowSize(s.window, &s.width, &s.height);
    } else {
        // Open without an SDL window means the EGL path, where a new size needs a new pbuffer.
        std::string error;
        if (!MakeEglSurface(width, height, error)) {
            Log::Error("Window::SetSize: {}", error);
            return;
        }
        s.width = width;
        s.height = height;
    }
    // Queued by hand because the EGL path has no OS events to announce the change. Failed resizes
    // have returned before this point.
    s.pushed.push_back({AppEvent::Kind::Resized, s.width, s.height});
}

std::vector<AppEvent> Window::PollEvents() {
    auto& s = S();
    std::vector<AppEvent> events;
    // The swap empties the queue, so each pushed event is delivered once and comes ahead of the OS
    // events. Anything pushed while the caller handles this list waits for the next poll.
    events.swap(s.pushed);
    if (!s.sdlVideo) return events;

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: events.push_back({AppEvent::Kind::Quit}); break;
        case SDL_APP_WILLENTERBACKGROUND: events.push_back({AppEvent::Kind::Paused}); break;
        case SDL_APP_DIDENTERFOREGROUND: events.push_back({AppEvent::Kind::Resumed}); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED: events.push_back({AppEvent::Kind::FocusGained}); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: events.push_back({AppEvent::Kind::FocusLost}); break;
            case SDL_WINDOWEVENT_MINIMIZED: events.push_back({AppEvent::Kind::Paused}); break;
            case SDL_WINDOWEVENT_RESTORED: events.push_back({AppEvent::Kind::Resumed}); break;
            // SDL sends this for changes made by the program as well as by the user, so the stored
            // size follows both.
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                s.width = e.window.data1;
                s.height = e.window.data2;
                events.push_back({AppEvent::Kind::Resized, s.width, s.height});
                break;
            default: break;
            }
            break;
        // Event types not handled above go to Input. Window events not listed are dropped by the
        // inner default and do not get here.
        default: Input::HandleEvent(e); break;
        }
    }
    return events;
}

void Window::PushEvent(const AppEvent& event) { S().pushed.push_back(event); }

// Does nothing when neither path holds a surface, so a headless loop can call it each frame.
void Window::SwapBuffers() {
    auto& s = S();
    if (s.window) SDL_GL_SwapWindow(s.window);
    else if (s.egl.surface != EGL_NO_SURFACE) eglSwapBuffers(s.egl.display, s.egl.surface);
}

// Affects the SDL path only; the EGL path ignores it.
void Window::SetVsync(bool on) {
    if (S().window) SDL_GL_SetSwapInterval(on ? 1 : 0);
}

}  // namespace engine
