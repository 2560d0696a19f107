#pragma once
// The collection animation of a claimed spin prize: a ring of icons bursts out of the prize
// and flies one by one to the spin counter. Each arrival reports how far the flight has got
// (1/N, 2/N ... 1) and the last one completes the animation. With no icons authored it
// completes at once, so a spin is always counted.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace TarnEngine {
class GameObject;
}

namespace TarnGame::Configs {

struct QueueCollectionAnimationData {
    int SpawnCollectiblesNumber = 6;                      // N, icons per animation
    float PossibleAngleDeviation = 12;                    // degrees of random spread
    float DisintegrateDistance = 150;                     // canvas units of the burst
    float DisintegrateDistanceDeviation = 30;             // canvas units
    float DisintegrateDurationPerCollectible = 0.25f;     // seconds
    float PauseBetweenCollectibleDisintegration = 0.04f;  // seconds
    float MoveToTargetDuration = 0.45f;                   // seconds
    float PauseBetweenCollectiblesMoving = 0.07f;         // seconds
    TarnEngine::Color iconColor{1, 0.8f, 0.25f, 1};
};

}  // namespace TarnGame::Configs

namespace TarnGame::Menu {

class QueueCollectionAnimation : public TarnEngine::ComponentT<QueueCollectionAnimation> {
public:
    Configs::QueueCollectionAnimationData _animationData;       // authored
    TarnEngine::Ref<TarnEngine::GameObject> _collectibleStart;  // authored: where the icons start

    TarnEngine::Event<> OnComplete;
    TarnEngine::Event<float> OnCollectibleReachedTarget;

    void StartAnimation(TarnEngine::GameObject* target);
    bool Running() const { return _running; }

private:
    TarnEngine::Routine Run(TarnEngine::Ref<TarnEngine::GameObject> target);
    void Arrived(int i, int n, TarnEngine::GameObject* icon);
    bool _running = false;
};

}  // namespace TarnGame::Menu
