/*
 * Turns occupancy changes of single volumes into one report for the whole spot. A volume's
 * Triggered event, or Update when a trailer is set, leads to Refresh, which compares AllOccupied
 * with _wasComplete and fires only on the change from incomplete to complete.
 */
#include "levels/ParkingCheckpoint.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "vehicle/TruckTrailer.h"

namespace TarnGame::Game {
using namespace TarnEngine;

// The builder fills the volume lists after creation, so the subscriptions wait for Start.
void ParkingCheckpoint::Start() {
    _triggersAmount = static_cast<int>(_triggers.size() + _frontBackTriggers.size());
    if (_triggersAmount == 0) Log::Error("ParkingCheckpoint on " + gameObject()->name + " has no volumes");
    Subscribe();
    // Catches volumes that were occupied before the subscriptions existed.
    Refresh();
}

void ParkingCheckpoint::Subscribe() {
    // Dropping old subscriptions first keeps a repeated call from registering a volume twice.
    Unsubscribe();
    auto add = [this](SpotVolume* v) {
        if (!v) return;
        _subs.emplace_back(v, v->Triggered.Subscribe([this](bool) { Refresh(); }));
    };
    for (auto& t : _triggers) add(t.Get());
    for (auto& t : _frontBackTriggers) add(t.Get());
}

void ParkingCheckpoint::Unsubscribe() {
    for (auto& [v, id] : _subs)
        if (SpotVolume* live = v.Get()) live->Triggered.Unsubscribe(id);
    _subs.clear();
}

void ParkingCheckpoint::Update() {
    if (_trailer) Refresh();
}

bool ParkingCheckpoint::AllOccupied() const {
    // With no volumes both loops would pass and report an empty spot as filled.
    if (_triggersAmount == 0) return false;
    if (_trailer && !_trailer->attached) return false;
    // A null entry counts as unoccupied, so it keeps the spot from completing.
    for (auto& t : _triggers)
        if (!t || !t->Occupied()) return false;
    for (auto& t : _frontBackTriggers)
        if (!t || !t->Occupied()) return false;
    return true;
}

void ParkingCheckpoint::Refresh() {
    int occupied = 0;
    for (auto& t : _triggers) occupied += (t && t->Occupied()) ? 1 : 0;
    for (auto& t : _frontBackTriggers) occupied += (t && t->Occupied()) ? 1 : 0;
    _triggeredTriggers = occupied;
    bool complete = AllOccupied();
    if (complete && !_wasComplete) {
        // Set before firing, so a listener that leads back into Refresh cannot trigger a second
        // report.
        _wasComplete = true;
        FireCheckpointPassed();
        return;
    }
    _wasComplete = complete;
}

void ParkingCheckpoint::OnDestroy() {
    Unsubscribe();
}

}  // namespace TarnGame::Game
