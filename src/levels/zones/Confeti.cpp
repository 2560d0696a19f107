/*
 * Hides the effect at start; an entry then activates it and plays every particle system found
 * under it, whichever collider came in.
 */
#include "levels/zones/Confeti.h"

#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace TarnGame::Scenes {
using namespace TarnEngine;

void Confeti::Start() {
    if (_confeti) _confeti->SetActive(false);
}

void Confeti::OnTriggerEnter(Collider* other) {
    if (!other || !_confeti) return;
    _confeti->SetActive(true);
    for (ParticleSystem* p : _confeti->GetComponentsInChildren<ParticleSystem>()) {
        p->Play();
        // Half the particle limit is emitted at once on top of Play: a limit of 100 gives a burst
        // of 50.
        p->Emit(p->main.maxParticles / 2);
    }
}

}  // namespace TarnGame::Scenes
