/*
 * Holds the top-level tweens and steps them once per Animate call. New tweens reach the current
 * instance through RegisterTween, and bulk calls such as Kill and Pause select from the same list.
 * Passes that can run user callbacks walk a copy of the list, since a callback may add tweens or
 * prune; the copied shared pointers also keep each tween alive until the pass ends.
 */
#include "platform/ui/tween/TweenSystem.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Animator.h"

namespace TarnEngine {
namespace {
TweenSystem* g_tweens = nullptr;
bool g_warnedMissing = false;
}  // namespace

TweenSystem::TweenSystem() {
    if (g_tweens) Log::Warning("A second TweenSystem was created; tweens now attach to the new one");
    g_tweens = this;
    g_warnedMissing = false;
}

TweenSystem::~TweenSystem() {
    if (Runtime::Exists()) Runtime::Get().RemoveSystem(this);
    // An older system destroyed after a newer one was created must not detach the newer one.
    if (g_tweens == this) g_tweens = nullptr;
}

TweenSystem* TweenSystem::Instance() {
    return g_tweens;
}

void detail::RegisterTween(const TweenPtr& tween) {
    TweenSystem::Register(tween);
}

void TweenSystem::Register(const TweenPtr& tween) {
    if (g_tweens) {
        g_tweens->_tweens.push_back(tween);
        return;
    }
    if (!g_warnedMissing) {
        Log::Error("A tween was created but no TweenSystem is running; tweens will not play");
        g_warnedMissing = true;
    }
}

void TweenSystem::Animate() {
    // Tweens created by callbacks during this pass play from the next frame.
    auto snapshot = _tweens;
    const float scaled = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
    for (auto& t : snapshot) {
        // Tested at each step, not when copying, because an earlier tween's callback may have
        // killed this one or put it in a sequence.
        if (!t->IsActive() || t->IsInSequence()) continue;
        t->Advance(t->IsUnscaled() ? unscaled : scaled);
    }
    Prune();
    Animator::AnimateAll();
}

void TweenSystem::Prune() {
    // Paused tweens, and completed ones with auto-kill off, stay listed so they can be played or
    // restarted.
    std::erase_if(_tweens, [](const TweenPtr& t) { return !t->IsActive() || t->IsInSequence(); });
}

template <typename Fn>
int TweenSystem::ForTarget(const void* target, Fn&& fn) {
    // Tweens without a target store null, so a null argument would otherwise match all of them.
    if (!target) return 0;
    auto snapshot = _tweens;
    int n = 0;
    for (auto& t : snapshot) {
        if (!t->IsActive() || t->IsInSequence() || !t->HasTarget(target)) continue;
        fn(*t);
        ++n;
    }
    Prune();
    return n;
}

int TweenSystem::Kill(const void* target, bool complete) {
    return ForTarget(target, [&](Tween& t) { t.Kill(complete); });
}

int TweenSystem::KillAll(bool complete) {
    auto snapshot = _tweens;
    int n = 0;
    for (auto& t : snapshot) {
        if (!t->IsActive() || t->IsInSequence()) continue;
        t->Kill(complete);
        ++n;
    }
    Prune();
    return n;
}

int TweenSystem::Pause(const void* target) {
    return ForTarget(target, [](Tween& t) { t.Pause(); });
}
int TweenSystem::Play(const void* target) {
    return ForTarget(target, [](Tween& t) { t.Play(); });
}
int TweenSystem::Restart(const void* target) {
    return ForTarget(target, [](Tween& t) { t.Restart(); });
}

bool TweenSystem::IsTweening(const void* target) const {
    // IsPlaying leaves out paused and completed tweens, which ActiveCount and TweensOf still
    // include.
    for (auto& t : _tweens)
        if (t->IsPlaying() && !t->IsInSequence() && t->HasTarget(target)) return true;
    return false;
}

int TweenSystem::ActiveCount() const {
    return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(), [](const TweenPtr& t) {
        return t->IsActive() && !t->IsInSequence();
    }));
}

std::vector<TweenPtr> TweenSystem::TweensOf(const void* target) const {
    std::vector<TweenPtr> out;
    for (auto& t : _tweens)
        if (t->IsActive() && !t->IsInSequence() && t->HasTarget(target)) out.push_back(t);
    return out;
}

}  // namespace TarnEngine
