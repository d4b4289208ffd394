/*
 * Turns SDL events and simulated input into one pointer, back key and text state that the game
 * reads each frame. Real and simulated pointer events share one queue, so they are applied in the
 * order they came. BeginFrame clears the one-frame flags, takes over simulated keys and text, and
 * drains the queue; HandleEvent then adds real events and drains it again. It has to run in that
 * order, since a later BeginFrame would wipe what HandleEvent had set.
 */
#include "engine/platform/Input.h"

#include "engine/platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <deque>
#include <utility>

namespace engine {
namespace {

struct PointerEvent {
    enum class Kind { Down, Up, Move } kind;
    Vec2 position;
};

struct InputState {
    bool down = false, held = false, up = false;
    Vec2 position{0.0f};
    bool back = false;
    bool textActive = false;
    std::string text;
    int backspaces = 0;
    bool enter = false;
    std::deque<PointerEvent> queued;  // not applied yet (a release waiting for the next frame)
    // Simulated keys and text wait for the next BeginFrame, like simulated pointer events.
    bool pendingBack = false;
    std::string pendingText;
    int pendingBackspaces = 0;
    bool pendingEnter = false;
};

InputState& S() {
    static InputState state;
    return state;
}

// Applies queued pointer events in order, stopping at a release of a press made this frame.
void ApplyQueued() {
    auto& s = S();
    while (!s.queued.empty()) {
        const PointerEvent e = s.queued.front();
        // Returns without removing the release, so everything queued behind it waits as well and
        // the order holds. A tap sets down in one frame; the next BeginFrame clears down, and the
        // release then goes through.
        if (e.kind == PointerEvent::Kind::Up && s.down) return;  // seen down this frame: up next frame
        s.queued.pop_front();
        s.position = e.position;
        switch (e.kind) {
        case PointerEvent::Kind::Down:
            // A second press while held starts nothing new, though the position has already moved
            // to it.
            if (!s.held) {
                s.down = true;
                s.held = true;
            }
            break;
        case PointerEvent::Kind::Up:
            // A release without a press, such as one whose press came before Reset, raises no
            // flag.
            if (s.held) {
                s.up = true;
                s.held = false;
            }
            break;
        case PointerEvent::Kind::Move: break;
        }
    }
}

Vec2 Clamp01(Vec2 p) { return glm::clamp(p, Vec2(0.0f), Vec2(1.0f)); }

}  // namespace

bool Input::PointerDown() { return S().down; }
bool Input::PointerHeld() { return S().held; }
bool Input::PointerUp() { return S().up; }
Vec2 Input::PointerPosition() { return S().position; }
bool Input::BackKeyDown() { return S().back; }

void Input::StartTextInput() {
    S().textActive = true;
    // Without SDL video only the flag changes, which is enough for HandleEvent to accept text.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}

void Input::StopTextInput() {
    S().textActive = false;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}

bool Input::TextInputActive() { return S().textActive; }
const std::string& Input::TextTyped() { return S().text; }
int Input::BackspaceCount() { return S().backspaces; }
bool Input::EnterPressed() { return S().enter; }

Vec2 Input::ToWindowPixels(Vec2 normalised) {
    // Points outside the screen are pulled to its edge. On a 1280 x 720 window, (0.5, 0.25) gives
    // (640, 180).
    const Vec2 p = Clamp01(normalised);
    return {p.x * static_cast<float>(Window::Width()), p.y * static_cast<float>(Window::Height())};
}

void Input::SimulatePointerDown(Vec2 normalised) {
    S().queued.push_back({PointerEvent::Kind::Down, ToWindowPixels(normalised)});
}

void Input::SimulatePointerUp(Vec2 normalised) {
    S().queued.push_back({PointerEvent::Kind::Up, ToWindowPixels(normalised)});
}

void Input::SimulatePointerMove(Vec2 normalised) {
    S().queued.push_back({PointerEvent::Kind::Move, ToWindowPixels(normalised)});
}

void Input::SimulateTap(Vec2 normalised) {
    SimulatePointerDown(normalised);
    SimulatePointerUp(normalised);
}

void Input::SimulateBackKey() { S().pendingBack = true; }
void Input::SimulateText(const std::string& utf8) { S().pendingText += utf8; }
void Input::SimulateBackspace() { ++S().pendingBackspaces; }
void Input::SimulateEnter() { S().pendingEnter = true; }

void Input::BeginFrame() {
    auto& s = S();
    // held and position are left alone because they last across frames.
    s.down = s.up = false;
    // Each exchange moves the waiting value into this frame and empties it, so simulated input is
    // seen for one frame.
    s.back = std::exchange(s.pendingBack, false);
    s.text = std::exchange(s.pendingText, {});
    s.backspaces = std::exchange(s.pendingBackspaces, 0);
    s.enter = std::exchange(s.pendingEnter, false);
    ApplyQueued();
}

void Input::HandleEvent(const SDL_Event& event) {
    auto& s = S();
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT) return;
        s.queued.push_back({event.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down : PointerEvent::Kind::Up,
                            {static_cast<float>(event.button.x), static_cast<float>(event.button.y)}});
        break;
    case SDL_MOUSEMOTION:
        s.queued.push_back({PointerEvent::Kind::Move,
                            {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}});
        break;
    case SDL_KEYDOWN: {
        const SDL_Keycode key = event.key.keysym.sym;
        // Key repeat is ignored for back and enter, so holding the key acts once; backspace counts
        // repeats, so holding it goes on deleting.
        if ((key == SDLK_ESCAPE || key == SDLK_AC_BACK) && !event.key.repeat) s.back = true;
        if (s.textActive && key == SDLK_BACKSPACE) ++s.backspaces;
        if (s.textActive && (key == SDLK_RETURN || key == SDLK_KP_ENTER) && !event.key.repeat) s.enter = true;
        break;
    }
    case SDL_TEXTINPUT:
        if (s.textActive) s.text += event.text.text;
        break;
    default: return;  // fingers: SDL already made mouse events of the first one; the rest are ignored
    }
    // Applied at once, so the event shows in the current frame unless a release is being held
    // back.
    ApplyQueued();
}

void Input::Reset() { S() = InputState{}; }

}  // namespace engine
