#pragma once
// Gives the player car of a stunt scene its stunt detectors and distance counter: the car is
// spawned when the level activates (and again after a car switch), so each new player car is
// fitted on the frame it appears.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace TarnGame {
class Tarn_CarController;
}

namespace TarnGame::Game {

class StuntCarFitter : public TarnEngine::ComponentT<StuntCarFitter> {
public:
    std::string gameScene;  ///< scene name the distance counter counts in ("" : the active scene)
    void Update() override;
    // Adds what is missing to `car`; safe to call again.
    void Fit(Tarn_CarController* car) const;

private:
    TarnEngine::Ref<Tarn_CarController> _fitted;
};

}  // namespace TarnGame::Game
