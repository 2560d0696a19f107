/*
 * Offers a city level when the player's car drives into the trigger. Start builds the key and
 * either destroys the whole point or arms the collider. OnTriggerEnter then sends one prompt
 * carrying that key and a callback that fires _levelStarted.
 */
#include "levels/LevelPoint.h"

#include "flow/SceneEvents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "vehicle/Tarn_CarController.h"

namespace TarnGame::Scenes {
using namespace TarnEngine;

void LevelPoint::Start() {
    Transform* parent = transform()->parent();
    _hash = parent ? std::to_string(parent->GetSiblingIndex()) : "0";
    if (PlayerPrefs::GetInt(_hash, 0) != 0) {
        Runtime::Get().Destroy(parent ? parent->gameObject() : gameObject());
        return;
    }
    if (auto* c = gameObject()->GetComponent<Collider>()) c->SetIsTrigger(true);
}

void LevelPoint::OnTriggerEnter(Collider* other) {
    if (_entered || !other) return;
    Transform* root = other->transform()->root();
    // The player's car only: traffic driving through must not offer the player a level.
    if (!root->gameObject()->GetComponent<Tarn_CarController>() || root->gameObject()->tag != "Player")
        return;
    // Not cleared in this class, so a second collider of the car or a later pass sends no further
    // prompt.
    _entered = true;
    Log::Info("On Trigger ENTER " + _levelType + " " +
              (_carSpawnPosition ? _carSpawnPosition->gameObject()->name : "none") + ", " +
              std::to_string(_level) + ", " + std::to_string(_reward) + ", " + gameObject()->name);
    // The prompt keeps this callback until the offer is taken, so it holds a Ref and does nothing
    // if the point is gone by then.
    SceneEvents::SendLevelPrompt(
        _levelType, _carSpawnPosition, _level, _reward,
        [self = Ref<LevelPoint>(this)] {
            if (LevelPoint* p = self.Get()) p->_levelStarted.Invoke();
        },
        _hash);
}

void LevelPoint::OnLevelFinished() {
    Transform* parent = transform()->parent();
    Runtime::Get().Destroy(parent ? parent->gameObject() : gameObject());
}

}  // namespace TarnGame::Scenes
