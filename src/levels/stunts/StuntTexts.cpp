// The two stunt labels bind to the player car's detectors; the car is spawned after the HUD is
// built (when the level activates), so each looks for it until found.
#include "levels/stunts/CarBestDrift.h"
#include "levels/stunts/CarBestJump.h"
#include "levels/stunts/DriftText.h"
#include "levels/stunts/JumpText.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace TarnGame::Game {
using namespace TarnEngine;

namespace {
template <typename Detector>
Detector* FindOnPlayer() {
    GameObject* player = Runtime::Get().FindWithTag("Player");
    return player ? player->GetComponentInParent<Detector>() : nullptr;
}

template <typename Label, typename Detector>
void BindLabel(Label& label, Ref<Detector>& bound, Detector* d, Event<float>& changed, Event<bool>& record,
               Event<>& stopped, SubscriptionId& c, SubscriptionId& r, SubscriptionId& s) {
    bound = d;
    c = changed.Subscribe([&label](float v) { label.OnScore(v); });
    r = record.Subscribe([&label](bool b) { label.OnRecord(b); });
    s = stopped.Subscribe([&label] { label.OnStopped(); });
}
}  // namespace

void DriftText::Start() { Show(false); }
void DriftText::Update() {
    if (_bound) return;
    CarBestDrift* d = _drift ? _drift.Get() : FindOnPlayer<CarBestDrift>();
    if (d) Bind(d);
}
void DriftText::Bind(CarBestDrift* d) {
    BindLabel(*this, _bound, d, d->OnDriftChanged, d->BeatedBestDrift, d->OnDriftStopped, _changed, _record, _stopped);
}
void DriftText::OnDestroy() {
    if (CarBestDrift* d = _bound.Get()) {
        d->OnDriftChanged.Unsubscribe(_changed);
        d->BeatedBestDrift.Unsubscribe(_record);
        d->OnDriftStopped.Unsubscribe(_stopped);
    }
}

void JumpText::Start() { Show(false); }
void JumpText::Update() {
    if (_bound) return;
    CarBestJump* j = _jump ? _jump.Get() : FindOnPlayer<CarBestJump>();
    if (j) Bind(j);
}
void JumpText::Bind(CarBestJump* j) {
    BindLabel(*this, _bound, j, j->OnJumpChanged, j->BeatedBestJump, j->OnJumpStopped, _changed, _record, _stopped);
}
void JumpText::OnDestroy() {
    if (CarBestJump* j = _bound.Get()) {
        j->OnJumpChanged.Unsubscribe(_changed);
        j->BeatedBestJump.Unsubscribe(_record);
        j->OnJumpStopped.Unsubscribe(_stopped);
    }
}

}  // namespace TarnGame::Game
