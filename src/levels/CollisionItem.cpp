/*
 * Counts the player's hits on obstacles and fails the level when too many add up. Each obstacle
 * keeps its own cool-down flag, while the tally sits in the ParkingManager, so hits on different
 * obstacles add up without waiting for each other. A counted hit updates the tally and the stored
 * total, plays sounds, starts the cool-down, refreshes the texts and then tests the limit.
 */
#include "levels/CollisionItem.h"

#include "flow/PrefsKeys.h"
#include "levels/GameplayEvents.h"
#include "levels/ParkingManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Light.h"
#include "platform/ui/Text.h"

namespace TarnGame::Game {
using namespace TarnEngine;

void CollisionItem::Start() {
    // A manager assigned beforehand wins over the tag lookup; with neither, hits are ignored.
    if (triggerManager) return;
    if (GameObject* m = Runtime::Get().FindWithTag("Manager"))
        triggerManager = m->GetComponent<ParkingManager>();
}

void CollisionItem::OnCollisionEnter(const Collision& collision) {
    if (CanCollid || !collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
    ParkingManager* manager = triggerManager.Get();
    if (!manager) return;  // the level already failed (the manager is gone) or never had one
    manager->CollisionCount += 1;
    PlayerPrefs::SetInt(std::string(PrefsKeys::TotalCollisions),
                        PlayerPrefs::GetInt(std::string(PrefsKeys::TotalCollisions), 0) + 1);
    if (AudioSource* alarm = manager->AlarmSound.Get()) alarm->Play();
    OnCounted();
    // One line per counted hit, so two runs of the same script can be compared.
    Log::Info("Obstacle hit " + std::to_string(manager->CollisionCount) + ": " + gameObject()->name);
    // Set before the routine starts, so further contacts with this obstacle are ignored until
    // CoolDown clears the flag.
    CanCollid = true;
    StartRoutine(CoolDown());
    for (auto& t : manager->CollistionCountText)
        if (Text* text = t.Get()) text->text = std::to_string(manager->CollisionCount);
    // With 3 allowed, counts 1 to 3 pass and the next one, 4 > 3, fails the level.
    if (manager->CollisionCount > AllowedCollisions) {
        if (GameObject* failed = manager->FailedMenu.Get()) failed->SetActive(true);
        if (GameObject* controls = manager->Controller.Get()) controls->SetActive(false);
        if (Rigidbody* body = manager->_carBody.Get()) body->SetIsKinematic(true);
        PlayerPrefs::SetInt(std::string(PrefsKeys::TotalFailed),
                            PlayerPrefs::GetInt(std::string(PrefsKeys::TotalFailed), 0) + 1);
        // Without its manager the level cannot end any other way; every obstacle holds it
        // weakly, so later hits find it gone.
        Runtime::Get().Destroy(manager);
        triggerManager.Reset();
        Log::Info("Level failed: " + std::to_string(manager->CollisionCount) + " hits");
        GameplayEvents::SendLevelFailed();
    }
}

Routine CollisionItem::CoolDown() {
    co_await WaitForSeconds(CoolDownSeconds);
    CanCollid = false;
}

void CollisionItemCar::OnCounted() {
    if (AudioSource* a = _audio.Get()) a->Play();
}

// The flag flips before the first write, so the lights start lit: at the default delay, 1 s lit,
// then 1 s dark. The loop has no exit of its own.
Routine CollisionItemCar::Alarm() {
    bool on = false;
    while (true) {
        on = !on;
        for (auto& l : AlarmLights)
            if (Light* light = l.Get()) light->SetEnabled(on);
        co_await WaitForSeconds(AlarmDelay);
    }
}

}  // namespace TarnGame::Game
