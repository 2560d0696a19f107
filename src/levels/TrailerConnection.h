#pragma once
// The one-shot hitch of an old-style trailer: a trigger at the trailer's coupler that waits for
// the player's "Connect_Trigger" (the tow hitch on the simple car). On that contact, in order:
// the level's checkpoint chain above the hitch moves on, the trailer's joint takes the player's
// body and the trailer goes under the player's car, the hitch sound plays, the trailer turns
// active, the scene's camera manager shows camera 0 again and may switch, the car's brake and
// reverse lamps 0 and 1 become the trailer's, the car's turn-signal guide blinks the trailer's
// indicators; then the hitch removes itself, so it happens once. Every other collider is ignored.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class AudioSource;
class Collider;
class GameObject;
class Light;
class Rigidbody;
}  // namespace TarnEngine

namespace TarnGame::Game {

class TrailerConnection : public TarnEngine::ComponentT<TrailerConnection> {
public:
    static constexpr const char* kTriggerName = "Connect_Trigger";  // the car's side of the hitch

    TarnEngine::Ref<TarnEngine::GameObject> cJoint;  // carries the joint and the Trailer
    std::string connectionName;                      // not read
    TarnEngine::Ref<TarnEngine::AudioSource> connectionSound;
    TarnEngine::Ref<TarnEngine::Rigidbody> player;  // the "Player" object's body
    // The trailer's lamps, left then right.
    std::vector<TarnEngine::Ref<TarnEngine::Light>> brakeLights, reverseLights, flashLights;

    bool hitched() const { return _hitched; }

    void Start() override;
    void OnTriggerEnter(TarnEngine::Collider* other) override;

private:
    void FindPlayer();
    bool _hitched = false;
};

}  // namespace TarnGame::Game
