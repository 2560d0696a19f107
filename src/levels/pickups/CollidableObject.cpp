/*
 * Reacts to hits by the player's car with particles and a sound, and removes the obstacle once the
 * car is far enough away. OnCollisionEnter drives it all: HoldSound blocks further sounds for the
 * length of the clip, and RemoveWhenLeft, started by the first hit, polls the distance.
 */
#include "levels/pickups/CollidableObject.h"

#include <glm/geometric.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/ParticleSystem.h"

namespace TarnGame::Game {
using namespace TarnEngine;

void CollidableObject::Start() {
    _soundSource = gameObject()->GetComponentInChildren<AudioSource>();
    _particles = gameObject()->GetComponentInChildren<ParticleSystem>();
}

void CollidableObject::OnCollisionEnter(const Collision& collision) {
    GameObject* other = collision.collider ? collision.collider->gameObject() : collision.gameObject;
    if (!other || other->tag != CollideTag) return;
    const bool first = !_wasCollision;
    _wasCollision = true;
    // The tag is tested on the object that was hit, but the distance is measured to the root of
    // its hierarchy.
    _player = other->transform.root()->gameObject();
    PlayParticles();
    Log::Info("Collidable " + gameObject()->name + " hit; a sound is " + (_isPlayingSound ? "" : "not ") +
              "playing");
    if (!_isPlayingSound && !_sounds.empty()) {
        // With three sounds the index runs 0, 1, 2 and is 3 after the last, so the next hit wraps
        // it to 0.
        if (_soundIndex >= static_cast<int>(_sounds.size())) _soundIndex = 0;
        const std::shared_ptr<AudioClip>& clip = _sounds[static_cast<size_t>(_soundIndex++)];
        if (AudioSource* source = _soundSource.Get(); source && clip) {
            source->clip = clip;
            source->Play();
        }
        _isPlayingSound = true;
        StartRoutine(HoldSound(clip ? clip->length() : 0.0f));
    }
    // Later hits update _player but must not start a second removal routine.
    if (first) StartRoutine(RemoveWhenLeft());
}

void CollidableObject::PlayParticles() {
    if (ParticleSystem* p = _particles.Get()) {
        p->Play();
        p->Emit(p->main.maxParticles / 2);
    }
}

Routine CollidableObject::HoldSound(float seconds) {
    co_await WaitForSeconds(seconds);
    _isPlayingSound = false;
}

Routine CollidableObject::RemoveWhenLeft() {
    // Compares squared lengths to avoid a square root: 100 m becomes 10000.
    const float r2 = SphereRadius * SphereRadius;
    while (true) {
        GameObject* player = _player.Get();
        // If the car's object is gone there is no distance to wait for, and the obstacle is
        // removed at once.
        if (!player) break;
        const Vec3 d = player->transform.position() - transform()->position();
        if (glm::dot(d, d) > r2) break;
        co_await NextFrame();
    }
    Runtime::Get().Destroy(gameObject());
}

}  // namespace TarnGame::Game
