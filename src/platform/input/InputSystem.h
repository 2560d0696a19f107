#pragma once
// The input devices: the one place that pumps SDL's event queue. Each frame (the runtime's
// input phase) it clears the per-frame flags, applies the queued events (SDL's and any a test
// injected), then updates every enabled action map, so action callbacks fire before any
// Update. Headless runs make no SDL call at all; injected events and fake devices still work.
#include <SDL.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputDevices.h"

namespace TarnEngine {

class InputSystem : public EngineSystem {
public:
    InputSystem();  // touches no SDL state; call OpenDevices for real controllers
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The live input system, or null.
    static InputSystem* Instance();

    // Starts SDL's joystick, game-controller and sensor subsystems and opens the devices that
    // are already connected (more arrive as events). Does nothing headless. False on failure.
    bool OpenDevices();

    void PollInput() override;

    // Every event the frame handles, SDL's and injected ones, in order (the window listens
    // for resizes here). Raised after the input state has taken the event in.
    Event<const SDL_Event&> OnSdlEvent;
    Event<> OnQuitRequested;

    // ---- state of this frame ----
    const KeyboardState& keyboard() const { return _keyboard; }
    bool GetKey(SDL_Scancode s) const { return _keyboard.Key(s).held; }
    bool GetKeyDown(SDL_Scancode s) const { return _keyboard.Key(s).pressedThisFrame; }
    bool GetKeyUp(SDL_Scancode s) const { return _keyboard.Key(s).releasedThisFrame; }
    const MouseState& mouse() const { return _mouse; }
    bool GetMouseButton(int button) const { return MouseButton(button).held; }  // 0 left, 1 right, 2 middle
    bool GetMouseButtonDown(int button) const { return MouseButton(button).pressedThisFrame; }
    bool GetMouseButtonUp(int button) const { return MouseButton(button).releasedThisFrame; }

    // The classic named axes: "Horizontal" and "Vertical" (A/D or arrows, W/S or arrows) move
    // toward their keys at 3 units/s and fall back at 3 units/s, snapping through 0 on a
    // reversal; GetAxisRaw gives -1, 0 or 1 at once. "Mouse X"/"Mouse Y" are this frame's
    // pixels x 0.1 and "Mouse ScrollWheel" is 0.1 per notch. Unknown names read 0 (logged once).
    float GetAxis(const std::string& name) const;
    float GetAxisRaw(const std::string& name) const;
    const std::vector<GamepadState>& gamepads() const { return _gamepads; }
    const std::vector<JoystickState>& joysticks() const { return _joysticks; }
    const std::vector<TouchFinger>& touches() const { return _touches; }

    // Acceleration in g (a phone lying flat reads about (0, 0, -1)). From the SDL sensor when
    // one is open, else the value last set (tests and desktops without a sensor).
    Vec3 acceleration() const { return _acceleration; }
    void SetAcceleration(const Vec3& g) { _acceleration = g; }
    bool hasAccelerometerSensor() const { return _accelSensor != nullptr; }

    // ---- injection and fake devices (see FakeInput for the friendly form) ----
    // The event is handled in the next PollInput, exactly like one from SDL.
    void QueueEvent(const SDL_Event& e) { _queued.push_back(e); }
    // A pad or joystick with no SDL device behind it; returns its id for injected events.
    SDL_JoystickID AddFakeGamepad(const std::string& name);
    SDL_JoystickID AddFakeJoystick(const std::string& name, int axes, int buttons, int hats);
    void RemoveDevice(SDL_JoystickID id);

    // Releases every held key, mouse button, pad and joystick button and hat, centres the pad
    // sticks and triggers and cancels the touches (focus loss does this, so canceled fires).
    void ReleaseAll();
    // Re-reads the real pads and joysticks (focus gain does this: they report nothing while
    // the window is in the background).
    void ResyncDevices();

private:
    void NewFrame();
    const ButtonState& MouseButton(int unityIndex) const;
    float KeyAxis(bool vertical) const;
    void Handle(const SDL_Event& e);
    void HandleDeviceAdded(const SDL_Event& e);
    GamepadState* FindGamepad(SDL_JoystickID id);
    JoystickState* FindJoystick(SDL_JoystickID id);
    void CloseAll();

    KeyboardState _keyboard;
    MouseState _mouse;
    std::vector<GamepadState> _gamepads;
    std::vector<JoystickState> _joysticks;
    std::vector<TouchFinger> _touches;
    Vec3 _acceleration{0, 0, 0};
    float _horizontal = 0, _vertical = 0;  // smoothed named axes
    SDL_Sensor* _accelSensor = nullptr;
    std::deque<SDL_Event> _queued;
    SDL_JoystickID _nextFakeId = 1 << 20;  // far above SDL's own instance ids
    bool _sdlOpened = false;
};

}  // namespace TarnEngine
