/*
 * Raises CheckpointPassed when an object tagged "Player" enters the trigger, then widens the gate,
 * shrinks it to nothing along x and deactivates it. Another entry while the tween runs kills it,
 * raises the event again and starts a new one.
 */
#include "levels/Checkpoint.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/ui/tween/Tweens.h"

namespace TarnGame::Game {
using namespace TarnEngine;

void Checkpoint::Awake() {
    if (!_transform) _transform = transform();
}

void Checkpoint::OnTriggerEnter(Collider* other) {
    if (!other || !other->gameObject()->CompareTag("Player")) return;
    if (_sequence && _sequence->IsActive()) _sequence->Kill();
    // Held across the raise, so a listener that destroys this gate is noticed before its members
    // are touched.
    Ref<GameObject> self = gameObject();
    CheckpointPassed.Raise();
    if (!self) return;
    Transform* target = _transform ? _transform : transform();
    _sequence = Tweens::NewSequence();
    _sequence->Append(Tweens::ScaleX(target, target->localScale().x + _resizeExtent, 0.1f));
    _sequence->Append(Tweens::ScaleX(target, 0, 0.2f));
    _sequence->AppendCallback([self] {
        if (GameObject* go = self.Get()) go->SetActive(false);
    });
    _sequence->SetTarget(this, this);
}

void Checkpoint::OnDestroy() {
    if (_sequence && _sequence->IsActive()) _sequence->Kill();
}

}  // namespace TarnGame::Game
