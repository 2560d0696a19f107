#pragma once
// The look of a gate the "Player" gets through, shared by the stand-alone and the chained
// checkpoints: the gate reports at once, then flicks wider by its resize extent (local x,
// 0.1 s), shrinks to nothing (0.2 s) and hides its object.
#include <functional>

#include "platform/core/Component.h"
#include "platform/ui/tween/Sequence.h"

namespace TarnGame::Game {

class GatePass {
public:
    static bool IsPlayer(const TarnEngine::Collider* other);
    // report may remove the gate; the animation then does not start.
    void Play(TarnEngine::Component& gate, TarnEngine::Transform& target, float resizeExtent,
              const std::function<void()>& report);
    void Kill();

private:
    TarnEngine::SequencePtr _sequence;
};

// A gate component on Base: the tunables and the life of the animation.
template <typename Base>
class PassableGate : public Base {
public:
    float _resizeExtent = 10;  // local x units added before the gate shrinks away
    // What the animation scales; the own transform unless the builder points it at the
    // gate's visual (so the trigger volume itself never degenerates to zero size).
    TarnEngine::Transform* _transform = nullptr;

    void Awake() override {
        if (!_transform) _transform = this->transform();
    }
    void OnDestroy() override { _pass.Kill(); }

protected:
    // Passes the gate when other is the "Player".
    void Pass(TarnEngine::Collider* other, const std::function<void()>& report) {
        if (!GatePass::IsPlayer(other)) return;
        _pass.Play(*this, _transform ? *_transform : *this->transform(), _resizeExtent, report);
    }

private:
    GatePass _pass;
};

}  // namespace TarnGame::Game
