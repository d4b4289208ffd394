// The offscreen window: both ways of getting a context with no display, sizes, app events.
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <EGL/egl.h>
#include <GLES3/gl3.h>

#include <string>

using namespace engine;

namespace {

// The platform layer does not link GL itself; the few calls this test makes are looked up.
template <class Fn> Fn Gl(const char* name) {
    // Looks the function up by name and casts it to the signature that the caller states, which
    // nothing checks. A missing function is reported here but does not end the test, so callers
    // must check the pointer before they use it.
    auto fn = reinterpret_cast<Fn>(eglGetProcAddress(name));
    EXPECT_NE(fn, nullptr) << name;
    return fn;
}

// The parameter is the backend to open with. The window is global, so TearDown closes it even when
// an assertion ended the test early.
class WindowTest : public ::testing::TestWithParam<WindowBackend> {
protected:
    void TearDown() override { Window::Close(); }
};

TEST_P(WindowTest, OffscreenContextIsGlEs3AndDrawsIntoFramebufferZero) {
    WindowDef def;
    def.offscreen = true;
    def.width = 300;
    def.height = 400;
    def.backend = GetParam();
    ASSERT_TRUE(Window::Open(def)) << "no offscreen GL ES 3 context: " << Window::LastError();
    EXPECT_EQ(std::string(Window::BackendName()), GetParam() == WindowBackend::Egl ? "egl" : "sdl");
    EXPECT_EQ(Window::Width(), 300);
    EXPECT_EQ(Window::DrawableHeight(), 400);
    auto getString = Gl<const GLubyte* (*)(GLenum)>("glGetString");
    auto bindFramebuffer = Gl<void (*)(GLenum, GLuint)>("glBindFramebuffer");
    auto clearColor = Gl<void (*)(GLfloat, GLfloat, GLfloat, GLfloat)>("glClearColor");
    auto clear = Gl<void (*)(GLbitfield)>("glClear");
    auto readPixels = Gl<void (*)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*)>("glReadPixels");
    auto getIntegerv = Gl<void (*)(GLenum, GLint*)>("glGetIntegerv");
    ASSERT_TRUE(getString && bindFramebuffer && clearColor && clear && readPixels && getIntegerv);

    const std::string version = reinterpret_cast<const char*>(getString(GL_VERSION));
    // rfind with position 0 matches just at the start, so this asks whether the text begins with
    // "OpenGL ES 3", whatever minor version follows.
    EXPECT_EQ(version.rfind("OpenGL ES 3", 0), 0u) << version;
    bindFramebuffer(GL_FRAMEBUFFER, 0);
    clearColor(0, 1, 0, 1);
    clear(GL_COLOR_BUFFER_BIT);
    unsigned char px[4] = {};
    // The last column and row of a 300 x 400 surface, so a framebuffer smaller than asked for
    // would not give the green of the clear.
    readPixels(299, 399, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    EXPECT_EQ(px[0], 0);
    EXPECT_EQ(px[1], 255);
    GLint depthBits = 0;
    getIntegerv(GL_DEPTH_BITS, &depthBits);
    EXPECT_GE(depthBits, 16);

    // Resizing reports the new size.
    Window::SetSize(200, 100);
    bool resized = false;
    // Looks through the whole batch, since other events may come along with the resize.
    for (const AppEvent& e : Window::PollEvents())
        if (e.kind == AppEvent::Kind::Resized && e.width == 200 && e.height == 100) resized = true;
    EXPECT_TRUE(resized);
    EXPECT_EQ(Window::Width(), 200);
}

INSTANTIATE_TEST_SUITE_P(Backends, WindowTest, ::testing::Values(WindowBackend::Sdl, WindowBackend::Egl),
                         [](const auto& info) { return info.param == WindowBackend::Sdl ? "Sdl" : "Egl"; });

TEST(WindowEvents, PushedEventsComeBackOnceWithoutAWindow) {
    Input::Reset();
    // No window is open in this test: pushed events have a queue that works without one.
    Window::PushEvent({AppEvent::Kind::FocusLost});
    Window::PushEvent({AppEvent::Kind::Paused});
    Input::SimulatePointerDown({0.5f, 0.5f});
    // Comes after the simulated press, so the press belongs to the frame that the checks below
    // look at.
    Input::BeginFrame();
    const auto events = Window::PollEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, AppEvent::Kind::FocusLost);
    EXPECT_EQ(events[1].kind, AppEvent::Kind::Paused);
    EXPECT_TRUE(Input::PointerDown());  // polling leaves the frame's input alone
    EXPECT_TRUE(Window::PollEvents().empty());
    EXPECT_TRUE(Input::PointerDown());
    Input::Reset();
}

// OS events as SDL delivers them become app events and input of this frame.
TEST(WindowEvents, SdlEventsBecomeAppEventsAndInput) {
    Input::Reset();
    WindowDef def;
    def.offscreen = true;
    def.backend = WindowBackend::Sdl;
    ASSERT_TRUE(Window::Open(def)) << Window::LastError();
    // Opening the window may have queued events of its own, which would end up in the list
    // compared below.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    auto windowEvent = [](Uint8 kind) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = kind;
        SDL_PushEvent(&e);
    };
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 200;
    SDL_PushEvent(&e);
    // SDL_Event is a union, so fields left over from the last event would be read as part of the
    // next. SDL_PushEvent copies the event, which is why one variable can serve for all of them.
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;  // another button: not the pointer
    e.button.button = SDL_BUTTON_RIGHT;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);

    // The frame begins first; PollEvents then empties SDL's queue, and the press and the key count
    // for this frame.
    Input::BeginFrame();
    std::vector<AppEvent::Kind> kinds;
    for (const AppEvent& a : Window::PollEvents()) kinds.push_back(a.kind);
    using K = AppEvent::Kind;
    // Minimizing arrives as Paused and restoring as Resumed, in the order pushed. Mouse and key
    // events are missing from the list because they go to Input.
    EXPECT_EQ(kinds, (std::vector<K>{K::FocusLost, K::Paused, K::Resumed, K::FocusGained, K::Quit}));
    EXPECT_TRUE(Input::PointerDown());
    // The right button's event was at (0, 0), so this also shows that it did not move the pointer.
    EXPECT_EQ(Input::PointerPosition(), Vec2(100, 200));
    EXPECT_TRUE(Input::BackKeyDown());
    Window::Close();
    Input::Reset();
}

TEST(WindowEvents, BadDefinitionsFailWithAReason) {
    WindowDef def;
    def.width = 0;
    EXPECT_FALSE(Window::Open(def));
    EXPECT_NE(Window::LastError().find("positive"), std::string::npos);
    // A valid width again, so the second failure can come only from the backend.
    def.width = 100;
    def.backend = WindowBackend::Egl;  // not offscreen
    EXPECT_FALSE(Window::Open(def));
    EXPECT_NE(Window::LastError().find("offscreen"), std::string::npos);
    EXPECT_FALSE(Window::IsOpen());
}

}  // namespace
