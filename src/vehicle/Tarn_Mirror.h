#pragma once
// A rear-view mirror's camera: it looks back from the mirror into a small picture that the
// mirror's glass shows, mirrored left to right (its projection flipped, so its face culling is
// flipped too). It draws only while the car can be driven, something renders and the player's
// view is close enough to see the glass (an in-car view): a second view of the scene is too dear
// to draw every frame for a mirror a few pixels wide.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class Camera;
}

namespace TarnGame {

class Tarn_CarController;

class Tarn_Mirror : public TarnEngine::ComponentT<Tarn_Mirror> {
public:
    float viewDistance = 3;  // m from the main camera to the mirror within which it draws

    // Whether the mirror's camera should draw now.
    bool Wanted() const;

    void Awake() override;
    void Update() override;

private:
    TarnEngine::Ref<TarnEngine::Camera> _cam;
    TarnEngine::Ref<Tarn_CarController> _carController;
};

}  // namespace TarnGame
