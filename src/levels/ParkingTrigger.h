#pragma once
// One volume of a parking spot. It keeps the set of qualifying colliders inside it, so it is
// occupied while at least one of them is (two colliders of the car in one volume, or a
// collider destroyed inside, cannot fool the count). Triggered(isStaying) reports every
// qualifying enter and exit.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class Collider;
}

namespace TarnGame::Game {

class ParkingManager;

// The occupancy bookkeeping both kinds of volume share.
class SpotVolume : public TarnEngine::Component {
public:
    TarnEngine::Event<bool> Triggered;

    bool Occupied() const;
    int OccupantCount() const;
    void OnTriggerEnter(TarnEngine::Collider* other) override;
    void OnTriggerExit(TarnEngine::Collider* other) override;
    void OnDisable() override;

protected:
    virtual bool Accepts(const std::string& tag) const = 0;

private:
    void Prune() const;
    mutable std::vector<TarnEngine::Ref<TarnEngine::Collider>> _inside;
};

// A body volume: the car ("Player") or its trailer ("Trailer"); in a trailer spot each volume
// takes only the one it is for (onlyTag).
class ParkingTrigger : public TarnEngine::ComponentT<ParkingTrigger, SpotVolume> {
public:
    int tNum = 0;
    TarnEngine::Ref<ParkingManager> tManager;
    std::string onlyTag;  // empty: either

protected:
    bool Accepts(const std::string& tag) const override {
        return onlyTag.empty() ? tag == "Player" || tag == "Trailer" : tag == onlyTag;
    }
};

enum class TriggerType { Front = 0, Back = 1 };

// An end volume: the marker collider at the car's nose ("Front") or tail ("Back").
class TriggerFrontBack : public TarnEngine::ComponentT<TriggerFrontBack, SpotVolume> {
public:
    TarnEngine::Ref<ParkingManager> manager;
    TriggerType triggerType = TriggerType::Front;

protected:
    bool Accepts(const std::string& tag) const override {
        return tag == (triggerType == TriggerType::Front ? "Front" : "Back");
    }
};

}  // namespace TarnGame::Game
