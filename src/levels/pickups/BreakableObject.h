#pragma once
// A prop held in place by a breakable joint (a box stack, a fence panel): no gravity until the
// joint breaks, then it falls and tumbles, and unless _destroyDelay is infinite it is removed
// _destroyDelay (scaled) seconds later.
#include <limits>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace TarnGame::Game {

class BreakableObject : public TarnEngine::ComponentT<BreakableObject> {
public:
    float _destroyDelay = 6;  // s; infinity keeps the broken prop

    bool broken() const { return _broken; }

    void Start() override;
    void OnJointBreak(float breakForce) override;

private:
    TarnEngine::Routine DestroyLater();
    bool _broken = false;
};

}  // namespace TarnGame::Game
