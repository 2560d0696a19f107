#pragma once
// A small state machine for UI and scene animation: named states with a duration (seconds),
// looping or not, an optional state that follows when a non-looping one ends, a sample
// function that poses the object at a normalised time, and animation events (a function at a
// time in the state, e.g. a component method). Named triggers stay set until a transition
// from the current state (or from any state) consumes them. Played by the TweenSystem's
// animation step, on scaled time unless unscaledTime.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace TarnEngine {

struct AnimatorState {
    std::string name;
    float duration = 1;  // seconds
    bool loop = false;
    std::string next;  // entered when a non-looping state ends; empty: hold the last pose
    float speed = 1;
    std::function<void(float normalizedTime)> sample;
    struct Event {
        float time = 0;  // seconds into the state
        std::function<void()> fn;
    };
    std::vector<Event> events;
};

class Animator : public ComponentT<Animator> {
public:
    bool unscaledTime = false;
    float speed = 1;

    AnimatorState& AddState(const std::string& name, float duration, bool loop = false);
    AnimatorState* FindState(const std::string& name);
    // from empty: from any state.
    void AddTransition(const std::string& from, const std::string& trigger, const std::string& to);
    // fn runs when the state's time passes `seconds`.
    void AddEvent(const std::string& state, float seconds, std::function<void()> fn);
    // An event that calls a component's method, e.g. AddEvent("Open", 0.4f, door, &Door::Creak);
    // it does nothing once that component is destroyed.
    template <typename T>
    void AddEvent(const std::string& state, float seconds, T* component, void (T::*method)()) {
        Ref<T> target(component);
        AddEvent(state, seconds, [target, method] {
            if (T* c = target.Get()) (c->*method)();
        });
    }
    void SetDefaultState(const std::string& name) { _defaultState = name; }

    void SetTrigger(const std::string& name);
    void SetTrigger(int hash);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;
    static int StringToHash(const std::string& name);

    // Enters the state at once (normalizedTime 0..1 into it); an unknown name logs an error.
    void Play(const std::string& state, float normalizedTime = 0);
    const std::string& currentStateName() const { return _current; }
    bool IsInState(const std::string& name) const { return _current == name; }
    float normalizedTime() const;  // may exceed 1 for looping states (loops count)
    float stateTime() const { return _time; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Called by the TweenSystem each frame.
    static void AnimateAll();
    void Advance(float dt);

private:
    struct Transition {
        std::string from, trigger, to;
    };
    void Enter(const std::string& name, float time);
    std::vector<AnimatorState> _states;
    std::vector<Transition> _transitions;
    std::vector<std::string> _triggers;
    std::string _defaultState, _current;
    float _time = 0;
    bool _eventsFromStart = true;  // events at time 0 of a fresh state still fire
};

}  // namespace TarnEngine
