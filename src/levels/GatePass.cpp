/*
 * Reports that a gate was passed, then animates the gate away. Play ends an earlier sequence
 * before starting its own, and Kill does nothing when none is running.
 */
#include "levels/GatePass.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/ui/tween/Tweens.h"

namespace TarnGame::Game {
using namespace TarnEngine;

namespace {
constexpr float kWidenTime = 0.1f;   // s
constexpr float kShrinkTime = 0.2f;  // s
}  // namespace

bool GatePass::IsPlayer(const Collider* other) {
    return other && other->gameObject()->CompareTag("Player");
}

void GatePass::Play(Component& gate, Transform& target, float resizeExtent,
                    const std::function<void()>& report) {
    Kill();
    // Measured before the report, which may remove the gate: width 4 with extent 1 widens to 5.
    const float widened = target.localScale().x + resizeExtent;
    Ref<GameObject> self = gate.gameObject();
    report();           // at once, not at the sequence's first update
    if (!self) return;  // a listener may have removed the gate
    _sequence = Tweens::NewSequence();
    _sequence->Append(Tweens::ScaleX(&target, widened, kWidenTime));
    _sequence->Append(Tweens::ScaleX(&target, 0, kShrinkTime));
    // The callback holds a weak reference, as the gate may be gone when the 0.3 s are over.
    _sequence->AppendCallback([self] {
        if (GameObject* go = self.Get()) go->SetActive(false);
    });
    _sequence->SetTarget(&gate, &gate);
}

void GatePass::Kill() {
    if (_sequence && _sequence->IsActive()) _sequence->Kill();
}

}  // namespace TarnGame::Game
