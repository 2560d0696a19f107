/*
 * Builds SDL events by hand and puts them in the input system's queue, so that code under test
 * sees the same event types a real device would cause. Most calls start from a zeroed event, fill
 * in the fields for their device, and pass it on through one helper that looks up the current
 * input system. Positions come in with y up and leave in SDL's y-down form. Mouse calls share a
 * remembered cursor position, so a button press lands where the last move left it. Adding or
 * removing devices and setting the acceleration call the input system directly instead of
 * queueing.
 */
#include "platform/input/FakeInput.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Application.h"
#include "platform/input/InputSystem.h"

namespace TarnEngine {

namespace {
// The instance is looked up on each call, so the event goes to the input system that exists now;
// with none, it is dropped.
void Queue(const SDL_Event& e) {
    if (InputSystem* s = InputSystem::Instance()) s->QueueEvent(e);
}

SDL_Event Blank(Uint32 type) {
    SDL_Event e;
    // SDL_Event is a union, so it is cleared as a whole before the type is set. Fields that a
    // caller leaves out, such as timestamps and window ids, therefore read as 0.
    SDL_zero(e);
    e.type = type;
    return e;
}

Sint16 RawAxis(float v) {
    // Clamping comes first because a value beyond the range would not fit in Sint16. The scale is
    // symmetric: 1 gives 32767, -1 gives -32767, and 0.5 rounds to 16384.
    return static_cast<Sint16>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

// Fills in only the scancode. The key symbol, modifiers and repeat count stay 0, so code that
// reads the key symbol sees no key.
void Key(SDL_Scancode key, bool down) {
    SDL_Event e = Blank(down ? SDL_KEYDOWN : SDL_KEYUP);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = key;
    Queue(e);
}

// SDL touch positions are fractions of the window from the top-left corner. On a 1920 x 1080
// screen the point (960, 270) becomes (0.5, 0.75). The screen size is read at the call, so a
// resize must come before it. Movement deltas and pressure stay 0.
void Finger(Uint32 type, std::int64_t finger, const Vec2& p) {
    SDL_Event e = Blank(type);
    e.tfinger.fingerId = finger;
    e.tfinger.x = p.x / static_cast<float>(Screen::width());
    e.tfinger.y = 1.0f - p.y / static_cast<float>(Screen::height());
    Queue(e);
}
}  // namespace

void FakeInput::KeyDown(SDL_Scancode key) {
    Key(key, true);
}
void FakeInput::KeyUp(SDL_Scancode key) {
    Key(key, false);
}
// Queues the press before the release, with nothing between them; the reverse order would leave
// the key down.
void FakeInput::Tap(SDL_Scancode key) {
    Key(key, true);
    Key(key, false);
}

namespace {
// The fake cursor, in pixels from the bottom-left corner.
Vec2 g_cursor{0, 0};

// The absolute y is measured from the top, so it is height minus y, while the relative y only
// changes sign. Position and movement are rounded separately: a move of 0.4 pixels reports no
// movement, yet it still adds up in g_cursor.
void Motion(const Vec2& to, const Vec2& d) {
    SDL_Event e = Blank(SDL_MOUSEMOTION);
    e.motion.x = static_cast<Sint32>(std::lround(to.x));
    e.motion.y = static_cast<Sint32>(std::lround(static_cast<float>(Screen::height()) - to.y));
    e.motion.xrel = static_cast<Sint32>(std::lround(d.x));
    e.motion.yrel = -static_cast<Sint32>(std::lround(d.y));
    Queue(e);
}
}  // namespace

void FakeInput::MouseMove(const Vec2& d) {
    // The position is not limited to the screen, so large relative moves can carry it outside.
    g_cursor += d;
    Motion(g_cursor, d);
}

void FakeInput::MouseMoveTo(const Vec2& p) {
    // The movement must be worked out before g_cursor is overwritten, or it would be zero.
    Vec2 d = p - g_cursor;
    g_cursor = p;
    Motion(p, d);
}

void FakeInput::MouseWheel(float notches) {
    SDL_Event e = Blank(SDL_MOUSEWHEEL);
    // The integer field drops the fraction: 0.5 notches gives y = 0, and only preciseY carries the
    // half notch.
    e.wheel.y = static_cast<Sint32>(notches);
    e.wheel.preciseY = notches;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    Queue(e);
}

void FakeInput::MouseButton(int sdlButton, bool down) {
    SDL_Event e = Blank(down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP);
    e.button.button = static_cast<Uint8>(sdlButton);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    // A click has no position of its own; call MouseMoveTo first to choose where it lands.
    e.button.x = static_cast<Sint32>(std::lround(g_cursor.x));
    e.button.y = static_cast<Sint32>(std::lround(static_cast<float>(Screen::height()) - g_cursor.y));
    Queue(e);
}

SDL_JoystickID FakeInput::AddGamepad(const std::string& name) {
    InputSystem* s = InputSystem::Instance();
    // Returns -1 when there is no input system. The id is needed for the later axis, button and
    // removal calls.
    return s ? s->AddFakeGamepad(name) : -1;
}

void FakeInput::GamepadAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, float value) {
    SDL_Event e = Blank(SDL_CONTROLLERAXISMOTION);
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    // SDL's sticks point y down; the fake takes y up like the rest of the game.
    bool yAxis = axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY;
    // Stick up, +1, is sent as -32767. Triggers and the x axes keep their sign.
    e.caxis.value = RawAxis(yAxis ? -value : value);
    Queue(e);
}

void FakeInput::GamepadButton(SDL_JoystickID pad, SDL_GameControllerButton button, bool down) {
    SDL_Event e = Blank(down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP);
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    Queue(e);
}

SDL_JoystickID FakeInput::AddJoystick(const std::string& name, int axes, int buttons, int hats) {
    InputSystem* s = InputSystem::Instance();
    return s ? s->AddFakeJoystick(name, axes, buttons, hats) : -1;
}

// Unlike GamepadAxis, this never flips the sign: the value is in SDL's own direction, whichever
// axis it is.
void FakeInput::JoystickAxis(SDL_JoystickID stick, int axis, float value) {
    SDL_Event e = Blank(SDL_JOYAXISMOTION);
    e.jaxis.which = stick;
    e.jaxis.axis = static_cast<Uint8>(axis);
    e.jaxis.value = RawAxis(value);
    Queue(e);
}

void FakeInput::JoystickButton(SDL_JoystickID stick, int button, bool down) {
    SDL_Event e = Blank(down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP);
    e.jbutton.which = stick;
    e.jbutton.button = static_cast<Uint8>(button);
    e.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    Queue(e);
}

// The value replaces the whole state of the hat: combine bits for a diagonal, and send
// SDL_HAT_CENTERED to let go.
void FakeInput::JoystickHat(SDL_JoystickID stick, int hat, std::uint8_t value) {
    SDL_Event e = Blank(SDL_JOYHATMOTION);
    e.jhat.which = stick;
    e.jhat.hat = static_cast<Uint8>(hat);
    e.jhat.value = value;
    Queue(e);
}

// Goes straight to the input system, not through Queue, so it does not take a place among the
// events queued before it.
void FakeInput::RemoveDevice(SDL_JoystickID id) {
    if (InputSystem* s = InputSystem::Instance()) s->RemoveDevice(id);
}

void FakeInput::TouchDown(std::int64_t finger, const Vec2& p) {
    Finger(SDL_FINGERDOWN, finger, p);
}
void FakeInput::TouchMove(std::int64_t finger, const Vec2& p) {
    Finger(SDL_FINGERMOTION, finger, p);
}
void FakeInput::TouchUp(std::int64_t finger, const Vec2& p) {
    Finger(SDL_FINGERUP, finger, p);
}

// Sent as a window event whose subtype carries the meaning; the window id stays 0.
void FakeInput::FocusLost() {
    SDL_Event e = Blank(SDL_WINDOWEVENT);
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Queue(e);
}

void FakeInput::Quit() {
    Queue(Blank(SDL_QUIT));
}

void FakeInput::SetAcceleration(const Vec3& g) {
    if (InputSystem* s = InputSystem::Instance()) s->SetAcceleration(g);
}

}  // namespace TarnEngine
