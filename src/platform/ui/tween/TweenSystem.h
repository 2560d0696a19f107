#pragma once
// Plays every tween (and the animators) once per frame, in the animation phase: after Update
// and its routines, before LateUpdate. Constructing one makes it the instance new tweens attach
// to; add it to the runtime yourself (runtime.AddSystem(&tweens)).
#include <memory>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/ui/tween/Tween.h"

namespace TarnEngine {

class TweenSystem : public EngineSystem {
public:
    TweenSystem();
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    static TweenSystem* Instance();
    // New top-level tweens call this; without a system the tween is kept inert and an error
    // is logged once.
    static void Register(const TweenPtr& tween);

    void Animate() override;

    // Tweens (and sequences holding a tween) whose target is `target`; returns how many.
    int Kill(const void* target, bool complete = false);
    int KillAll(bool complete = false);
    int Pause(const void* target);
    int Play(const void* target);
    int Restart(const void* target);
    bool IsTweening(const void* target) const;  // an active, playing tween on it
    int ActiveCount() const;
    std::vector<TweenPtr> TweensOf(const void* target) const;

private:
    template <typename Fn>
    int ForTarget(const void* target, Fn&& fn);
    void Prune();

    std::vector<TweenPtr> _tweens;
};

}  // namespace TarnEngine
