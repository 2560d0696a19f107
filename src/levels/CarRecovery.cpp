/*
 * Watches the player's car for a lasting flip and runs the on-screen notice. A death zone event
 * only shows the notice, while Update hides it when due, times the flip and has the spawner return
 * the car.
 */
#include "levels/CarRecovery.h"

#include "levels/GameplayEvents.h"
#include "levels/InstantiateCar.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"

namespace TarnGame::Game {
using namespace TarnEngine;

void CarRecovery::Awake() {
    _deathZone = GameplayEvents::OnDeathZoneEnter.Subscribe([this] { ShowNotice(OutOfBoundsText); });
    if (GameObject* n = _notice.Get()) n->SetActive(false);
}

void CarRecovery::OnDestroy() {
    GameplayEvents::OnDeathZoneEnter.Unsubscribe(_deathZone);
    _deathZone = 0;
}

void CarRecovery::ShowNotice(const std::string& text) {
    if (Text* t = _noticeText.Get()) t->text = text;
    if (GameObject* n = _notice.Get()) n->SetActive(true);
    // A notice raised while another is up takes its place and gets the full time.
    _noticeUntil = Time::time() + noticeSeconds;
}

void CarRecovery::Update() {
    // A negative value means no notice is due to be hidden; one shown at 10 s goes at the first
    // frame from 12.5 s on.
    if (_noticeUntil >= 0 && Time::time() >= _noticeUntil) {
        _noticeUntil = -1;
        if (GameObject* n = _notice.Get()) n->SetActive(false);
    }
    GameObject* player = Runtime::Get().FindWithTag("Player");
    Rigidbody* body = player ? player->GetComponentInParent<Rigidbody>() : nullptr;
    if (!body || Time::deltaTime() <= 0) {
        _flippedFor = 0;
        return;
    }
    // The y of the up vector is the cosine of the tilt: 0.35 is about 70 degrees, a car on its
    // side gives 0 and one on its roof -1.
    const bool onItsWheels = body->transform()->up().y >= uprightLimit;
    if (onItsWheels || glm::length(body->velocity()) > restSpeed) {
        _flippedFor = 0;
        return;
    }
    _flippedFor += Time::deltaTime();
    if (_flippedFor < flipSeconds) return;
    // Cleared before the spawner check, so without a spawner the next try comes only after another
    // full flipSeconds.
    _flippedFor = 0;
    InstantiateCar* spawner = _spawner.Get();
    if (!spawner) return;
    spawner->ReturnCarToSpawn();
    ShowNotice(FlippedText);
    OnFlipped.Raise();
}

}  // namespace TarnGame::Game
