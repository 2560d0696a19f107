/*
 * Runs a state machine over named, timed states. AnimateAll advances the enabled animators;
 * Advance takes at most one triggered transition, moves time on, fires the events it crossed,
 * samples the pose and then follows a finished state to its next one. States, transitions and
 * events are set up by name, and AddEvent needs its state to exist already. Entering a state
 * samples it at once but leaves its events to Advance.
 */
#include "platform/ui/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"

namespace TarnEngine {
namespace {
std::vector<Animator*>& Registry() {
    static std::vector<Animator*> all;
    return all;
}
}  // namespace

AnimatorState& Animator::AddState(const std::string& name, float duration, bool loop) {
    // Adding a known name updates that state in place, so its events are kept.
    if (AnimatorState* s = FindState(name)) {
        s->duration = duration;
        s->loop = loop;
        return *s;
    }
    AnimatorState s;
    s.name = name;
    s.duration = duration > 0 ? duration : 0;
    s.loop = loop;
    _states.push_back(std::move(s));
    // The first state added becomes the default, which Advance enters when nothing is playing yet.
    if (_defaultState.empty()) _defaultState = name;
    return _states.back();
}

AnimatorState* Animator::FindState(const std::string& name) {
    for (auto& s : _states)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::AddTransition(const std::string& from, const std::string& trigger, const std::string& to) {
    _transitions.push_back({from, trigger, to});
}

void Animator::AddEvent(const std::string& state, float seconds, std::function<void()> fn) {
    AnimatorState* s = FindState(state);
    if (!s) {
        Log::Error("Animator on '" + name() + "': no state '" + state + "' for an animation event");
        return;
    }
    s->events.push_back({seconds, std::move(fn)});
}

int Animator::StringToHash(const std::string& name) {
    // FNV-1a, folded to a non-negative int.
    unsigned h = 2166136261u;
    // Reading bytes as unsigned char keeps those above 127 from being sign-extended into the hash.
    // Overflow wraps, as unsigned arithmetic does.
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return static_cast<int>(h & 0x7fffffff);
}

void Animator::SetTrigger(const std::string& name) {
    if (!IsTriggerSet(name)) _triggers.push_back(name);
}

void Animator::SetTrigger(int hash) {
    // Hashes are not stored, so the name is recovered from the transitions; a trigger that none of
    // them uses cannot be set this way.
    for (auto& t : _transitions)
        if (StringToHash(t.trigger) == hash) return SetTrigger(t.trigger);
    Log::Warning("Animator on '" + name() + "': no transition uses the trigger hash " + std::to_string(hash));
}

void Animator::ResetTrigger(const std::string& name) {
    std::erase(_triggers, name);
}

bool Animator::IsTriggerSet(const std::string& name) const {
    return std::find(_triggers.begin(), _triggers.end(), name) != _triggers.end();
}

void Animator::Play(const std::string& state, float normalizedTime) {
    AnimatorState* s = FindState(state);
    if (!s) {
        Log::Error("Animator on '" + name() + "': no state named '" + state + "'");
        return;
    }
    // Half of a 2-second state starts at 1 s. An event at exactly 1 s does not fire, as the start
    // time counts as already passed.
    Enter(state, std::max(0.0f, normalizedTime) * s->duration);
}

float Animator::normalizedTime() const {
    for (auto& s : _states)
        if (s.name == _current) return s.duration > 0 ? _time / s.duration : 1;
    return 0;
}

void Animator::Enter(const std::string& name, float time) {
    _current = name;
    _time = time;
    // Remembers that events at time 0 are still owed; the next Advance fires them even if its step
    // is zero.
    _eventsFromStart = time <= 0;
    if (AnimatorState* s = FindState(name); s && s->sample)
        s->sample(s->duration > 0 ? std::min(1.0f, time / s->duration) : 1);
}

void Animator::Advance(float dt) {
    if (_current.empty()) {
        if (_defaultState.empty()) return;
        Enter(_defaultState, 0);
    }
    // A set trigger with a transition from here (or from any state) moves on.
    for (auto& t : _transitions) {
        // The first match in the order added wins and uses up its trigger. Other triggers stay set
        // for a later Advance, and the new state receives this frame's step.
        if ((t.from.empty() || t.from == _current) && IsTriggerSet(t.trigger)) {
            ResetTrigger(t.trigger);
            Enter(t.to, 0);
            break;
        }
    }
    AnimatorState* s = FindState(_current);
    if (!s) return;
    const std::string stateName = s->name;
    float prev = _time;
    float step = dt * speed * s->speed;
    // A negative speed holds the state in place instead of running it backwards.
    if (step < 0) step = 0;
    float now = prev + step;
    bool fromStart = _eventsFromStart;
    _eventsFromStart = false;
    _time = now;

    // Events crossed in (prev, now], per loop for looping states; time 0 on a fresh entry.
    auto events = s->events;  // a handler may add states meanwhile
    float d = s->duration;
    auto fire = [&](float a, float b, bool includeStart) {
        for (auto& e : events)
            if (((includeStart && e.time == a) || e.time > a) && e.time <= b && e.fn) {
                e.fn();
                if (_current != stateName) return false;  // an event changed the state
            }
        return true;
    };
    if (s->loop && d > 0) {
        long long first = static_cast<long long>(std::floor(prev / d));
        long long last = static_cast<long long>(std::floor(now / d));
        // Caps the work at 1001 loops for one step.
        if (last - first > 1000) first = last - 1000;  // a huge step: only the latest loops
        for (long long k = first; k <= last; ++k) {
            float loopStart = static_cast<float>(k) * d;
            float a = std::max(prev, loopStart) - loopStart;
            float b = std::min(now, loopStart + d) - loopStart;
            // With a 1-second loop, going from 0.8 to 1.3 checks (0.8, 1] and then [0, 0.3].
            // Landing exactly on 1.0 fires the new loop's time-0 events now, and the next step
            // starts after them.
            bool includeStart = loopStart > prev || (fromStart && loopStart == prev);
            if (b < a || (b == a && !includeStart)) continue;
            if (!fire(a, b, includeStart)) return;
        }
    } else {
        // Time is cut at the duration, so once the state has finished the range is empty and its
        // events do not fire again.
        if (!fire(prev, std::min(now, d), fromStart)) return;
    }
    // Looked up again because a handler may have added states, which can move the stored ones.
    s = FindState(stateName);
    if (!s) return;
    if (s->sample) {
        float n = d > 0 ? (s->loop ? std::fmod(_time, d) / d : std::min(1.0f, _time / d)) : 1;
        s->sample(n);
    }
    // Leftover time is not carried over: a 0.5-second state that reaches 0.58 starts its successor
    // at 0, not 0.08. A non-looping state of zero length moves on in the same call.
    if (!s->loop && _time >= d && !s->next.empty()) Enter(s->next, 0);
}

void Animator::OnEnable() {
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}
void Animator::OnDisable() {
    std::erase(Registry(), this);
}
void Animator::OnDestroy() {
    std::erase(Registry(), this);
}

void Animator::AnimateAll() {
    // Handlers may enable, disable or destroy animators, which edits the registry, so the loop
    // runs over a copy of references and rechecks each one. An animator enabled meanwhile waits
    // for the next call.
    std::vector<Ref<Animator>> snapshot(Registry().begin(), Registry().end());
    for (auto& ref : snapshot) {
        Animator* a = ref.Get();
        if (!a || !a->isActiveAndEnabled() || a->IsDestroyPending()) continue;
        a->Advance(a->unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    }
}

}  // namespace TarnEngine
