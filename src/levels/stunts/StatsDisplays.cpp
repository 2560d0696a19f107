/*
 * Writes the distances and the speed into text labels and a slider, skipping widgets that are
 * unset. The travelled distance is shown at start and then, if asked for, on each change event.
 * The dashboard is filled when UpdateDashboard is called, and the speed is polled every frame.
 */
#include "levels/stunts/StatsDisplays.h"

#include <cmath>

#include "levels/stunts/CarMetrics.h"
#include "levels/stunts/CarStuntSources.h"
#include "levels/stunts/Stats.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace TarnGame::Game {
using namespace TarnEngine;

void TraveledDistancePresenter::Show(float metres) {
    if (Text* t = _text.Get()) t->text = Format(_template, metres / 1000.0f);
}

void TraveledDistancePresenter::Start() {
    Show(Stats::TravelDistance());
    if (_updateStats) _sub = Stats::TravelDistanceChanged.Subscribe([this](float m) { Show(m); });
}

// The event is static and outlives this object, and the handler captures this, so the subscription
// has to end here.
void TraveledDistancePresenter::OnDestroy() {
    Stats::TravelDistanceChanged.Unsubscribe(_sub);
}

void DashboardStats::UpdateDashboard() {
    const CarMetrics* m = CarMetrics::Instance;
    const float drive = m ? m->DroveDistance() : Stats::TravelDistance();
    const float drift = m ? m->DriftDistance() : Stats::DriftDistance();
    const float jump = m ? m->JumpDistance() : Stats::JumpDistance();
    if (Text* t = _driveText.Get()) t->text = Format(_driveTemplate, drive / 1000.0f);
    if (Text* t = _driftText.Get()) t->text = Format(_driftTemplate, drift / 1000.0f);
    if (Text* t = _jumpText.Get()) t->text = Format(_jumpTemplate, jump / 1000.0f);
}

void SpeedStats::Start() {
    if (Slider* s = _speedSlider.Get()) s->SetRange(0, static_cast<float>(_maxSpeed));
}

void SpeedStats::Update() {
    // The search repeats each frame while the reference is empty. It starts at the player's root,
    // so the source is found wherever it sits in that hierarchy.
    if (!_vehicle)
        if (GameObject* p = Runtime::Get().FindWithTag("Player"))
            _vehicle = p->transform.root()->gameObject()->GetComponentInChildren<CarStuntSources>();
    const CarStuntSources* v = _vehicle.Get();
    // Speed is negative in reverse, so -30 km/h fills the bar and reads as 30.
    const float speed = v ? std::abs(v->SpeedKmh()) : 0.0f;
    if (Slider* s = _speedSlider.Get()) s->SetValue(speed);
    // Halves round to even, as the readout always has.
    if (Text* t = _speedText.Get())
        t->text = Format(_speedTemplate, static_cast<long long>(std::nearbyint(speed)));
}

}  // namespace TarnGame::Game
