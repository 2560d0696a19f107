/*
 * Turns SDL events into the input state that the rest of the game reads. PollInput drives a frame:
 * it clears the one-frame flags, passes injected and then SDL events through Handle, eases the
 * named axes and last updates the action maps. Handle writes the keyboard, mouse, pad, joystick,
 * touch and acceleration state, looking devices up by SDL instance id, and then raises the event
 * to listeners. Losing focus releases what is held, and gaining it reads the real devices again.
 * Device handles belong to the lists here and are closed on removal or destruction.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/InputActionMap.h"

namespace TarnEngine {

namespace {
InputSystem* g_instance = nullptr;

float AxisValue(Sint16 raw) {
    return std::clamp(raw / 32767.0f, -1.0f, 1.0f);
}
// A trigger rests at 0 and has no negative side, so anything below 0 is cut off: 16384 reads about
// 0.5.
float TriggerValue(Sint16 raw) {
    return std::clamp(raw / 32767.0f, 0.0f, 1.0f);
}

// Mouse events come in window points; the screen (and the UI) is in drawable pixels, which
// a high-DPI window has more of. Injected events (no window) are taken as pixels.
Vec2 PixelsPerPoint(Uint32 windowId) {
    // Width and height get their own ratio: a window of 800 x 600 points with a 1600 x 1200
    // drawable gives {2, 2}.
    SDL_Window* w = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
    if (!w) return {1, 1};
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    SDL_GL_GetDrawableSize(w, &dw, &dh);
    // A zero size would make the division below fail or scale everything to nothing, so such a
    // window counts as one pixel per point.
    if (ww <= 0 || wh <= 0 || dw <= 0 || dh <= 0) return {1, 1};
    return {static_cast<float>(dw) / static_cast<float>(ww), static_cast<float>(dh) / static_cast<float>(wh)};
}

// SDL reports y down; the game's screen space is y up.
Vec2 ScreenPoint(float x, float y, const Vec2& scale) {
    // Scaling comes before the flip because the screen height is already in pixels. With a height
    // of 1200 and a scale of 2, y = 100 becomes 1200 - 200 = 1000.
    return {x * scale.x, static_cast<float>(Screen::height()) - y * scale.y};
}
}  // namespace

InputSystem::InputSystem() {
    if (g_instance) Log::Warning("InputSystem: a second input system replaces the first");
    g_instance = this;
}

// The instance pointer is cleared only if it still names this object, so destroying a replaced
// system leaves its successor reachable through Instance().
InputSystem::~InputSystem() {
    CloseAll();
    if (g_instance == this) g_instance = nullptr;
}

InputSystem* InputSystem::Instance() {
    return g_instance;
}

// Can be called again: once the subsystems are up it returns true without starting them a second
// time. A headless run that never opened them gets false. The hints are set before
// SDL_InitSubSystem because the joystick drivers read them as they start.
bool InputSystem::OpenDevices() {
    if (Application::headless() || _sdlOpened) return _sdlOpened;
    // Physical positions, not labels; no duplicate mouse events from touches; no phantom
    // joystick from the accelerometer (it would feed wheel paths).
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
    if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("InputSystem: no joystick or game controller support (") + SDL_GetError() +
                     ")");
        return false;
    }
    _sdlOpened = true;
    // Sensors are optional, so a failure here still leaves pads and joysticks working and the
    // method returning true. The loop stops at the first accelerometer that opens, and a null
    // _accelSensor lets a pad's motion sensor supply the acceleration instead.
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
        for (int i = 0; i < SDL_NumSensors() && !_accelSensor; ++i)
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) _accelSensor = SDL_SensorOpen(i);
    }
    // Devices present at start arrive as *DEVICEADDED events on the first poll.
    return true;
}

// Handles are closed before their subsystems quit, since quitting first would leave them pointing
// at freed devices. Fake devices have a null handle and are just dropped. Clearing the lists, the
// sensor and the flag makes a second call harmless.
void InputSystem::CloseAll() {
    for (auto& g : _gamepads)
        if (g.handle) SDL_GameControllerClose(g.handle);
    for (auto& j : _joysticks)
        if (j.handle) SDL_JoystickClose(j.handle);
    if (_accelSensor) SDL_SensorClose(_accelSensor);
    _gamepads.clear();
    _joysticks.clear();
    _accelSensor = nullptr;
    if (_sdlOpened) {
        SDL_QuitSubSystem(SDL_INIT_SENSOR);
        SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
        _sdlOpened = false;
    }
}

// Pads and joysticks draw ids from the same counter, so a fake pad and a fake joystick never share
// one. RemoveDevice depends on that, as it searches both lists with a single id.
SDL_JoystickID InputSystem::AddFakeGamepad(const std::string& name) {
    GamepadState g;
    g.id = _nextFakeId++;
    g.name = name;
    g.fake = true;
    _gamepads.push_back(g);
    return g.id;
}

SDL_JoystickID InputSystem::AddFakeJoystick(const std::string& name, int axes, int buttons, int hats) {
    JoystickState j;
    j.id = _nextFakeId++;
    j.name = name;
    j.fake = true;
    // A negative count would turn into a huge unsigned size in assign, so it is raised to 0.
    // Handle checks indexes against these sizes, so an injected event beyond them changes nothing.
    j.axes.assign(std::max(0, axes), 0.0f);
    j.buttons.assign(std::max(0, buttons), ButtonState{});
    j.hats.assign(std::max(0, hats), 0);
    _joysticks.push_back(j);
    return j.id;
}

// Closes the handle inside the predicate, just before the entry is erased, because the state holds
// a plain pointer that nothing else here would close. An unknown id does nothing. Erasing shifts
// the vector, so pointers from FindGamepad or FindJoystick must not be kept across this call.
void InputSystem::RemoveDevice(SDL_JoystickID id) {
    std::erase_if(_gamepads, [&](GamepadState& g) {
        if (g.id != id) return false;
        if (g.handle) SDL_GameControllerClose(g.handle);
        return true;
    });
    std::erase_if(_joysticks, [&](JoystickState& j) {
        if (j.id != id) return false;
        if (j.handle) SDL_JoystickClose(j.handle);
        return true;
    });
}

void InputSystem::ReleaseAll() {
    for (auto& k : _keyboard.keys) k.Set(false);
    for (auto& b : _mouse.buttons) b.Set(false);
    // Pads and joysticks stop reporting while the window is in the background, so what they
    // held would stick. Pad sticks and triggers rest at 0; a wheel's pedals rest at its own
    // end of travel, so joystick axes keep their last value until the focus comes back.
    for (auto& g : _gamepads) {
        for (auto& b : g.buttons) b.Set(false);
        g.leftStick = g.rightStick = {0, 0};
        g.leftTrigger = g.rightTrigger = 0;
    }
    for (auto& j : _joysticks) {
        for (auto& b : j.buttons) b.Set(false);
        std::fill(j.hats.begin(), j.hats.end(), std::uint8_t(SDL_HAT_CENTERED));
    }
    // The touches stay in the list as Canceled so that the action maps can see them this frame;
    // the next NewFrame removes them.
    for (auto& t : _touches) {
        t.phase = TouchPhase::Canceled;
        t.deltaPosition = {0, 0};
    }
}

// Needed because devices report changes only: a stick held still across the focus change would
// otherwise stay at the value ReleaseAll gave it. Fake devices have no handle to read and keep
// their state. The signs and ranges must match those in Handle, or a stick would jump at its next
// event.
void InputSystem::ResyncDevices() {
    for (auto& g : _gamepads) {
        if (!g.handle) continue;
        auto axis = [&](SDL_GameControllerAxis a) { return SDL_GameControllerGetAxis(g.handle, a); };
        g.leftStick = {AxisValue(axis(SDL_CONTROLLER_AXIS_LEFTX)),
                       -AxisValue(axis(SDL_CONTROLLER_AXIS_LEFTY))};
        g.rightStick = {AxisValue(axis(SDL_CONTROLLER_AXIS_RIGHTX)),
                        -AxisValue(axis(SDL_CONTROLLER_AXIS_RIGHTY))};
        g.leftTrigger = TriggerValue(axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT));
        g.rightTrigger = TriggerValue(axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
            g.buttons[static_cast<size_t>(b)].Set(
                SDL_GameControllerGetButton(g.handle, static_cast<SDL_GameControllerButton>(b)) != 0);
    }
    for (auto& j : _joysticks) {
        if (!j.handle) continue;
        for (size_t a = 0; a < j.axes.size(); ++a)
            j.axes[a] = AxisValue(SDL_JoystickGetAxis(j.handle, static_cast<int>(a)));
        for (size_t b = 0; b < j.buttons.size(); ++b)
            j.buttons[b].Set(SDL_JoystickGetButton(j.handle, static_cast<int>(b)) != 0);
        for (size_t h = 0; h < j.hats.size(); ++h)
            j.hats[h] = SDL_JoystickGetHat(j.handle, static_cast<int>(h));
    }
}

// Returns a pointer into the vector, valid until a pad is added or removed. Null means the id is
// unknown, which callers treat as an event to ignore.
GamepadState* InputSystem::FindGamepad(SDL_JoystickID id) {
    for (auto& g : _gamepads)
        if (g.id == id) return &g;
    return nullptr;
}

JoystickState* InputSystem::FindJoystick(SDL_JoystickID id) {
    for (auto& j : _joysticks)
        if (j.id == id) return &j;
    return nullptr;
}

// Must run before the frame's events are applied, or it would wipe out the presses and movement
// they bring. Held keys, stick positions and the mouse position carry over; only what describes a
// single frame is reset.
void InputSystem::NewFrame() {
    for (auto& k : _keyboard.keys) k.NewFrame();
    for (auto& b : _mouse.buttons) b.NewFrame();
    _mouse.delta = {0, 0};
    _mouse.scroll = {0, 0};
    for (auto& g : _gamepads)
        for (auto& b : g.buttons) b.NewFrame();
    for (auto& j : _joysticks)
        for (auto& b : j.buttons) b.NewFrame();
    // Finished touches have to go before the loop below, which marks the remaining ones
    // Stationary. In the other order a lifted finger would lose its Ended phase and stay in the
    // list.
    std::erase_if(_touches, [](const TouchFinger& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : _touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }
}

// Any number outside 0 to 4 returns a shared, never pressed state, so callers need no range check.
// Button 1 maps to index 2, which is where Handle stores SDL's right button, number 3.
const ButtonState& InputSystem::MouseButton(int button) const {
    static const ButtonState none;
    // Game numbering: 0 left, 1 right, 2 middle; SDL's order is left, middle, right.
    static const int toSdl[] = {0, 2, 1, 3, 4};
    return button >= 0 && button < 5 ? _mouse.buttons[toSdl[button]] : none;
}

// Two keys for the same direction count once, and opposite directions cancel: D and the right
// arrow give 1, and adding A gives 0.
float InputSystem::KeyAxis(bool vertical) const {
    auto held = [&](SDL_Scancode a, SDL_Scancode b) { return GetKey(a) || GetKey(b); };
    float v = vertical ? float(held(SDL_SCANCODE_W, SDL_SCANCODE_UP)) -
                             float(held(SDL_SCANCODE_S, SDL_SCANCODE_DOWN))
                       : float(held(SDL_SCANCODE_D, SDL_SCANCODE_RIGHT)) -
                             float(held(SDL_SCANCODE_A, SDL_SCANCODE_LEFT));
    return v;
}

float InputSystem::GetAxisRaw(const std::string& name) const {
    if (name == "Horizontal") return KeyAxis(false);
    if (name == "Vertical") return KeyAxis(true);
    // The mouse axes are not smoothed, so they and unknown names share the path in GetAxis.
    return GetAxis(name);
}

float InputSystem::GetAxis(const std::string& name) const {
    if (name == "Horizontal") return _horizontal;
    if (name == "Vertical") return _vertical;
    if (name == "Mouse X") return _mouse.delta.x * 0.1f;
    if (name == "Mouse Y") return _mouse.delta.y * 0.1f;
    // The stored scroll is 120 per notch, so one notch gives 120 / 120 * 0.1 = 0.1.
    if (name == "Mouse ScrollWheel") return _mouse.scroll.y / 120.0f * 0.1f;
    // The list is static, so a wrong name that is read every frame is logged once per run and not
    // once per frame.
    static std::vector<std::string> reported;
    if (std::find(reported.begin(), reported.end(), name) == reported.end()) {
        reported.push_back(name);
        Log::Error("InputSystem: unknown input axis '" + name + "'");
    }
    return 0;
}

void InputSystem::PollInput() {
    NewFrame();
    while (!_queued.empty()) {
        // The event is copied because pop_front destroys the stored one. It leaves the queue
        // before Handle runs, so a listener may queue more events, which this same loop then
        // takes.
        SDL_Event e = _queued.front();
        _queued.pop_front();
        Handle(e);
    }
    // SDL_WasInit returns the bits that are up, so any one of these subsystems is enough to pump
    // the queue. Without one, just the injected events are handled.
    if (!Application::headless() &&
        (SDL_WasInit(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK) != 0)) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) Handle(e);
    }
    // Named axes ease toward their keys (3 units/s both ways), snapping through 0 on a reversal.
    const float step = 3.0f * Time::unscaledDeltaTime();
    // Uses unscaled time, so the axes still move when game time is slowed or paused. With a frame
    // of 0.1 s the step is 0.3: an axis at 1 whose opposite key goes down is first set to 0 and
    // then moves to -0.3. The min and max stop it from overshooting the target.
    for (auto [axis, vertical] : {std::pair{&_horizontal, false}, std::pair{&_vertical, true}}) {
        const float target = KeyAxis(vertical);
        if (target != 0 && *axis * target < 0) *axis = 0;
        *axis = target > *axis ? std::min(target, *axis + step) : std::max(target, *axis - step);
    }
    // Runs last, so that actions see the state after all of the frame's events and the easing.
    InputActionMap::UpdateEnabledMaps(this);
}

// In the two added events "which" is a device index, while later events carry an instance id. The
// id is therefore read from the opened device and stored for the lookups. SDL can announce a pad
// both as a controller and as a joystick, and the two branches make sure it is listed once.
void InputSystem::HandleDeviceAdded(const SDL_Event& e) {
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
        SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
        if (!c) {
            Log::Warning(std::string("InputSystem: cannot open game controller (") + SDL_GetError() + ")");
            return;
        }
        SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
        if (FindGamepad(id)) {
            // SDL counts opens per device, so this close gives back the extra open and leaves the
            // first handle working.
            SDL_GameControllerClose(c);  // already open (added at start and by event)
            return;
        }
        // A pad with a motion sensor stands in for a phone's accelerometer.
        if (SDL_GameControllerHasSensor(c, SDL_SENSOR_ACCEL))
            SDL_GameControllerSetSensorEnabled(c, SDL_SENSOR_ACCEL, SDL_TRUE);
        GamepadState g;
        g.id = id;
        g.handle = c;
        const char* name = SDL_GameControllerName(c);
        g.name = name ? name : "Gamepad";
        _gamepads.push_back(g);
        Log::Info("InputSystem: gamepad connected: " + _gamepads.back().name);
        return;
    }
    // A device SDL knows as a game controller is read only as a gamepad.
    if (SDL_IsGameController(e.jdevice.which)) return;
    SDL_Joystick* j = SDL_JoystickOpen(e.jdevice.which);
    if (!j) {
        Log::Warning(std::string("InputSystem: cannot open joystick (") + SDL_GetError() + ")");
        return;
    }
    SDL_JoystickID id = SDL_JoystickInstanceID(j);
    if (FindJoystick(id)) {
        SDL_JoystickClose(j);
        return;
    }
    JoystickState s;
    s.id = id;
    s.handle = j;
    const char* name = SDL_JoystickName(j);
    s.name = name ? name : "Joystick";
    s.axes.assign(std::max(0, SDL_JoystickNumAxes(j)), 0.0f);
    // Motion events come only when an axis moves, so the starting values are read here. Otherwise
    // a pedal resting at the end of its travel could read 0, which is half pressed.
    for (size_t a = 0; a < s.axes.size(); ++a)
        s.axes[a] = AxisValue(SDL_JoystickGetAxis(j, static_cast<int>(a)));
    s.buttons.assign(std::max(0, SDL_JoystickNumButtons(j)), ButtonState{});
    s.hats.assign(std::max(0, SDL_JoystickNumHats(j)), 0);
    _joysticks.push_back(s);
    Log::Info("InputSystem: joystick connected: " + s.name);
}

void InputSystem::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            OnQuitRequested.Raise();
            break;
        case SDL_WINDOWEVENT:
            // Both run in the middle of the event stream, so events after a focus change in the
            // same frame apply on top of the released or reread state.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) ResyncDevices();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat sends more key-down events for a key that is already held, and these are
            // skipped. The range check keeps the index inside the key array and leaves out
            // scancode 0, SDL's unknown key.
            if (!e.key.repeat && e.key.keysym.scancode > 0 && e.key.keysym.scancode < SDL_NUM_SCANCODES)
                _keyboard.keys[e.key.keysym.scancode].Set(e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            {
                const Vec2 scale = PixelsPerPoint(e.motion.windowID);
                _mouse.position =
                    ScreenPoint(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), scale);
                // Several motion events can arrive in one frame, so the movement is added up: xrel
                // 3 and then 4 at a scale of 2 give 14 pixels. The y part is negated to match the
                // upward screen axis.
                _mouse.delta += Vec2(static_cast<float>(e.motion.xrel) * scale.x,
                                     -static_cast<float>(e.motion.yrel) * scale.y);
            }
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // A flipped wheel reports reversed values, and the sign turns them back. The precise
            // values keep the fractions of a notch that touchpads send.
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            _mouse.scroll += Vec2(e.wheel.preciseX, e.wheel.preciseY) * (120.0f * flip);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // SDL numbers mouse buttons from 1, so 0 must be refused before subtracting, or the
            // index would wrap around.
            if (e.button.button >= 1 && e.button.button <= _mouse.buttons.size())
                _mouse.buttons[e.button.button - 1].Set(e.type == SDL_MOUSEBUTTONDOWN);
            _mouse.position = ScreenPoint(static_cast<float>(e.button.x), static_cast<float>(e.button.y),
                                          PixelsPerPoint(e.button.windowID));
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_JOYDEVICEADDED:
            HandleDeviceAdded(e);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            RemoveDevice(e.cdevice.which);
            break;
        case SDL_JOYDEVICEREMOVED:
            // A pad's removal also arrives as a joystick event. The check leaves the pad to its
            // controller event, and RemoveDevice runs here just for devices in the joystick list.
            if (FindJoystick(e.jdevice.which)) RemoveDevice(e.jdevice.which);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (GamepadState* g = FindGamepad(e.caxis.which)) {
                switch (e.caxis.axis) {
                    case SDL_CONTROLLER_AXIS_LEFTX:
                        g->leftStick.x = AxisValue(e.caxis.value);
                        break;
                    case SDL_CONTROLLER_AXIS_LEFTY:
                        g->leftStick.y = -AxisValue(e.caxis.value);
                        break;
                    case SDL_CONTROLLER_AXIS_RIGHTX:
                        g->rightStick.x = AxisValue(e.caxis.value);
                        break;
                    case SDL_CONTROLLER_AXIS_RIGHTY:
                        g->rightStick.y = -AxisValue(e.caxis.value);
                        break;
                    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                        g->leftTrigger = TriggerValue(e.caxis.value);
                        break;
                    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                        g->rightTrigger = TriggerValue(e.caxis.value);
                        break;
                    default:
                        break;
                }
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // The index comes from the event, so it is checked against the array, as it is for
            // joystick axes, buttons and hats below.
            if (GamepadState* g = FindGamepad(e.cbutton.which); g && e.cbutton.button < g->buttons.size())
                g->buttons[e.cbutton.button].Set(e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_JOYAXISMOTION:
            if (JoystickState* j = FindJoystick(e.jaxis.which); j && e.jaxis.axis < j->axes.size())
                j->axes[e.jaxis.axis] = AxisValue(e.jaxis.value);
            break;
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
            if (JoystickState* j = FindJoystick(e.jbutton.which); j && e.jbutton.button < j->buttons.size())
                j->buttons[e.jbutton.button].Set(e.type == SDL_JOYBUTTONDOWN);
            break;
        case SDL_JOYHATMOTION:
            if (JoystickState* j = FindJoystick(e.jhat.which); j && e.jhat.hat < j->hats.size())
                j->hats[e.jhat.hat] = e.jhat.value;
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger coordinates run from 0 to 1 with y down, so on a screen 1000 pixels high y =
            // 0.25 becomes 750.
            Vec2 p(e.tfinger.x * Screen::width(), (1.0f - e.tfinger.y) * Screen::height());
            auto it = std::find_if(_touches.begin(), _touches.end(),
                                   [&](const TouchFinger& t) { return t.fingerId == e.tfinger.fingerId; });
            if (e.type == SDL_FINGERDOWN) {
                if (it != _touches.end()) _touches.erase(it);  // a lost up: start over
                _touches.push_back({e.tfinger.fingerId, p, {0, 0}, TouchPhase::Began});
            } else if (it != _touches.end()) {
                // Adds to the delta, since one finger can move several times in a frame. A move
                // without a known finger is ignored. A touch that began this frame stays Began
                // even if it moved, so its start is not missed, but a lift in the same frame turns
                // it into Ended.
                it->deltaPosition += p - it->position;
                it->position = p;
                if (e.type == SDL_FINGERUP)
                    it->phase = TouchPhase::Ended;
                else if (it->phase != TouchPhase::Began)
                    it->phase = TouchPhase::Moved;
            }
            break;
        }
        case SDL_CONTROLLERSENSORUPDATE:
            // Only while no device sensor is open (that one is the phone's own).
            if (!_accelSensor && e.csensor.sensor == SDL_SENSOR_ACCEL && FindGamepad(e.csensor.which))
                _acceleration =
                    Vec3(e.csensor.data[0], e.csensor.data[1], e.csensor.data[2]) / SDL_STANDARD_GRAVITY;
            break;
        case SDL_SENSORUPDATE:
            if (_accelSensor && e.sensor.which == SDL_SensorGetInstanceID(_accelSensor))
                _acceleration =
                    Vec3(e.sensor.data[0], e.sensor.data[1], e.sensor.data[2]) / SDL_STANDARD_GRAVITY;
            break;
        default:
            break;
    }
    // The breaks above leave just the switch, so listeners also get events that the input state
    // ignored, such as key repeats and mouse events made from touches.
    OnSdlEvent.Raise(e);
}

}  // namespace TarnEngine
