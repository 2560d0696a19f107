#pragma once
// A knock-over obstacle (a cone, a bin, a barrier): when the player's car ("Player" collider)
// hits it, its particles burst and, unless one is still playing, the next of its sounds plays
// (in list order, wrapping to the first after the last). Once hit, it is removed when the
// player is more than SphereRadius metres away, so nothing knocked over lies around for the
// next pass. The distance is checked each frame only after a hit, instead of a trigger sphere
// of that size around every obstacle of the city.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace TarnEngine {
class AudioClip;
class AudioSource;
class GameObject;
class ParticleSystem;
}  // namespace TarnEngine

namespace TarnGame::Game {

class CollidableObject : public TarnEngine::ComponentT<CollidableObject> {
public:
    static constexpr std::string_view CollideTag = "Player";
    static constexpr float SphereRadius = 100;  // m

    std::vector<std::shared_ptr<TarnEngine::AudioClip>> _sounds;

    void Start() override;
    void OnCollisionEnter(const TarnEngine::Collision& collision) override;
    void PlayParticles();

    int soundIndex() const { return _soundIndex; }
    bool isPlayingSound() const { return _isPlayingSound; }
    bool wasCollision() const { return _wasCollision; }

private:
    TarnEngine::Routine HoldSound(float seconds);
    TarnEngine::Routine RemoveWhenLeft();

    TarnEngine::Ref<TarnEngine::AudioSource> _soundSource;
    TarnEngine::Ref<TarnEngine::ParticleSystem> _particles;
    TarnEngine::Ref<TarnEngine::GameObject> _player;  // the car that hit it
    int _soundIndex = 0;
    bool _isPlayingSound = false;
    bool _wasCollision = false;
};

}  // namespace TarnGame::Game
