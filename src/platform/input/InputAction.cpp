/*
 * Turns the readings of an action's bindings into a value and into started, performed and canceled
 * callbacks. Each update picks the strongest allowed binding, runs the processors on its value,
 * and hands the magnitude to a small state machine that follows the action's interaction. The
 * phase, start time and winning binding carry over from one update to the next. Enabling and
 * disabling reset that state and tell the owning map. Update does nothing while the action is
 * disabled.
 */
#include "platform/input/InputAction.h"

#include "platform/core/Time.h"
#include "platform/input/InputActionMap.h"

namespace TarnEngine {

InputAction::InputAction(InputActionMap* map, std::string name, InputActionType type)
    : _map(map), _name(std::move(name)), _type(type) {}

// A repeated call changes nothing, so it does not disturb a press in progress. The controls are
// not read here; _justEnabled makes the next Update decide what a control already held down means.
void InputAction::Enable() {
    if (_enabled) return;
    _enabled = true;
    _justEnabled = true;
    _waitForRelease = false;
    _phase = InputActionPhase::Waiting;
    if (_map) _map->ActionEnabledChanged();
}

void InputAction::Disable() {
    if (!_enabled) return;
    // An action in progress is canceled before the fields are cleared, so listeners still see it
    // enabled and with its last value.
    if (_phase == InputActionPhase::Started || _phase == InputActionPhase::Performed)
        Raise(InputActionPhase::Canceled, Time::realtimeSinceStartup());
    _enabled = false;
    _phase = InputActionPhase::Waiting;
    _value = {0, 0};
    _magnitude = 0;
    _winner = -1;
    if (_map) _map->ActionEnabledChanged();
}

bool InputAction::WasPerformedThisFrame() const {
    // A disabled action answers false even if it performed earlier in the same frame.
    return _enabled && _performedFrame == Time::frameCount();
}

// Records the phase and times first, then calls the listeners, so they see the new state. Canceled
// falls back to Waiting afterwards. Performed stays in place, so an interaction that ends with it
// must set Waiting itself.
void InputAction::Raise(InputActionPhase phase, double now) {
    _phase = phase;
    if (phase == InputActionPhase::Started) _startTime = now;
    if (phase == InputActionPhase::Performed) _performedFrame = Time::frameCount();
    InputActionContext ctx{this, phase, now, _startTime};
    switch (phase) {
        case InputActionPhase::Started:
            started.Raise(ctx);
            break;
        case InputActionPhase::Performed:
            performed.Raise(ctx);
            break;
        case InputActionPhase::Canceled:
            canceled.Raise(ctx);
            break;
        default:
            break;
    }
    if (phase == InputActionPhase::Canceled) _phase = InputActionPhase::Waiting;
}

// An empty mask lets bindings of every group through, and a null deviceLayouts lets every device
// through.
void InputAction::Update(const InputSystem* input, const std::string& bindingMask,
                         const std::vector<std::string>* deviceLayouts) {
    if (!_enabled) return;
    int winner = -1;
    BindingReading best;
    bool anyPressed = false;
    for (size_t i = 0; i < bindings.size(); ++i) {
        if (!bindingMask.empty() && !bindings[i].InGroup(bindingMask)) continue;
        if (deviceLayouts && !bindings[i].ReadsFrom(*deviceLayouts)) continue;
        BindingReading r = ReadBinding(bindings[i], input);
        // A press counts from any allowed binding, not just the strongest, so a quick tap is
        // noticed even when another control wins.
        anyPressed = anyPressed || r.pressedThisFrame;
        // On a tie the previous winner stays. With bindings 0 and 1 both at 1.0 and 1 the last
        // winner, 0 is taken first and 1 then replaces it, so the value does not jump between
        // equal controls.
        const bool stays = r.magnitude == best.magnitude && static_cast<int>(i) == _winner;
        if (winner < 0 || r.magnitude > best.magnitude || stays) {
            winner = static_cast<int>(i);
            best = r;
        }
    }
    Vec2 v{0, 0};
    // Processors are skipped at zero magnitude, so a released control gives exactly (0, 0)
    // whatever the processors would make of it. A scalar reading goes through them as x alone.
    if (best.magnitude > 0)
        v = best.isVector ? ApplyAll(processors, best.value) : Vec2(ApplyAll(processors, best.value.x), 0);
    const bool changed = v != _value;
    _value = v;
    _isVector = best.isVector;
    // This is the magnitude of the reading before the action's own processors, so they change the
    // value but not when the press thresholds are met.
    _magnitude = best.magnitude;
    _winner = best.magnitude > 0 ? winner : -1;

    // Releasing needs a lower level than pressing: with pressPoint 0.5 it is 0.375. A trigger
    // hovering around 0.5 therefore does not press and release repeatedly.
    const float releasePoint = pressPoint * 0.75f;
    if (_justEnabled) {
        _justEnabled = false;
        // Only value actions take a control already held when enabled (a press that arrives
        // in this very frame is a new press, not a held one).
        if (_type != InputActionType::Value && _magnitude >= pressPoint && !anyPressed)
            _waitForRelease = true;
    }
    // While waiting, value and magnitude are kept up to date but no callback is raised. On release
    // anyPressed is cleared, or that frame could pass for a complete tap.
    if (_waitForRelease) {
        if (_magnitude > releasePoint) return;
        _waitForRelease = false;
        anyPressed = false;
    }
    UpdatePhase(_magnitude, anyPressed, changed, Time::realtimeSinceStartup());
}

// Moves the phase on by one frame. Between the release and press points both down and up are
// false, so a press in progress goes on and a waiting action stays waiting.
void InputAction::UpdatePhase(float mag, bool pressedThisFrame, bool changed, double now) {
    using P = InputActionPhase;
    const float releasePoint = pressPoint * 0.75f;
    const bool down = mag >= pressPoint;
    const bool up = mag <= releasePoint;
    const bool tapFrame = pressedThisFrame && !down;  // went down and up again within this frame
    const bool waiting = _phase == P::Waiting;

    // Shared press logic. Behavior 0 performs on the press and cancels on the release; 1 starts on
    // the press and performs on the release; other values perform on both. Crossing the press
    // point again while already started does nothing.
    auto pressLike = [&](int behavior) {
        if (waiting) {
            if (!down && !tapFrame) return;
            Raise(P::Started, now);
            if (behavior != 1) Raise(P::Performed, now);
            // A tap frame goes on to the release part below, so press and release are both raised
            // in this one frame.
            if (!tapFrame) return;
        } else if (!up) {
            return;
        }
        if (behavior == 0) {
            Raise(P::Canceled, now);
        } else {
            Raise(P::Performed, now);
            // Raise leaves the phase at Performed; without this reset the next press would never
            // start.
            _phase = P::Waiting;
        }
    };

    switch (interaction) {
        case Interaction::Default:
            // Pass-through actions have no start or cancel: every change of the value performs,
            // including the return to zero.
            if (_type == InputActionType::PassThrough) {
                if (changed) Raise(P::Performed, now);
            } else if (_type == InputActionType::Value) {
                if (waiting) {
                    // Value actions ignore pressPoint: a magnitude of 0.01 already starts them,
                    // and only exactly 0 ends them.
                    if (mag > 0 || tapFrame) {
                        Raise(P::Started, now);
                        Raise(P::Performed, now);
                        // A control pressed and released within the frame is closed at once, since
                        // its magnitude is already zero.
                        if (mag == 0) Raise(P::Canceled, now);
                    }
                } else if (mag == 0) {
                    Raise(P::Canceled, now);
                } else if (changed) {
                    Raise(P::Performed, now);
                }
            } else {
                pressLike(0);
            }
            break;
        case Interaction::Press:
            pressLike(pressBehavior);
            break;
        case Interaction::Hold:
            if (waiting) {
                if (!down && !tapFrame) break;
                Raise(P::Started, now);
                if (tapFrame) {
                    Raise(P::Canceled, now);
                    break;
                }
            }
            // A press that started just above comes here in the same frame, so a duration of 0
            // performs immediately. With duration 0.4 and a start at 2.0, the first frame at or
            // after 2.4 performs. The Started test makes that happen once per hold, and a release
            // cancels both before and after it. The 1e-9 absorbs rounding in the subtraction.
            if (up)
                Raise(P::Canceled, now);
            else if (_phase == P::Started && now - _startTime >= duration - 1e-9)
                Raise(P::Performed, now);
            break;
        case Interaction::Tap:
            if (waiting) {
                if (!down && !tapFrame) break;
                Raise(P::Started, now);
                // Pressed and released within one frame is the shortest tap possible, so it
                // performs without looking at duration.
                if (tapFrame) {
                    Raise(P::Performed, now);
                    _phase = P::Waiting;
                }
                break;
            }
            if (up) {
                // With duration 0.2 and a start at 1.0, a release seen at 1.15 performs and one
                // first seen at 1.25 cancels.
                if (now - _startTime <= duration + 1e-9) {
                    Raise(P::Performed, now);
                    _phase = P::Waiting;
                } else {
                    Raise(P::Canceled, now);
                }
            } else if (now - _startTime > duration + 1e-9) {
                // Raise puts the phase back to Waiting while the control is still down, so without
                // the flag set next the following Update would start a new tap.
                Raise(P::Canceled, now);
                _waitForRelease = true;  // a long press is not a tap; wait for the release
            }
            break;
    }
}

}  // namespace TarnEngine
