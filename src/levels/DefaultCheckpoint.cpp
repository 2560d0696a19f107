/*
 * Reports a checkpoint when the player enters its gate, then plays a widen, shrink and hide
 * sequence on it.
 */
#include "levels/DefaultCheckpoint.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/ui/tween/Tweens.h"

namespace TarnGame::Game {
using namespace TarnEngine;

void DefaultCheckpoint::Awake() {
    if (!_transform) _transform = transform();
}

void DefaultCheckpoint::OnTriggerEnter(Collider* other) {
    if (!other || !other->gameObject()->CompareTag("Player")) return;
    if (_sequence && _sequence->IsActive()) _sequence->Kill();
    Transform* target = _transform ? _transform : transform();
    // Taken before the report, since a listener may remove the gate: scale 4 with extent 1 widens
    // to 5.
    float widened = target->localScale().x + _resizeExtent;
    Ref<GameObject> self = gameObject();
    FireCheckpointPassed();  // at once, not at the sequence's first update
    if (!self) return;       // a listener may have removed the gate
    _sequence = Tweens::NewSequence();
    _sequence->Append(Tweens::ScaleX(target, widened, 0.1f));
    _sequence->Append(Tweens::ScaleX(target, 0, 0.2f));
    // Captures the weak reference rather than this, so a gate gone by then is skipped.
    _sequence->AppendCallback([self] {
        if (GameObject* go = self.Get()) go->SetActive(false);
    });
    _sequence->SetTarget(this, this);
}

void DefaultCheckpoint::OnDestroy() {
    // Keeps a running sequence from scaling a transform that is going away.
    if (_sequence && _sequence->IsActive()) _sequence->Kill();
}

}  // namespace TarnGame::Game
