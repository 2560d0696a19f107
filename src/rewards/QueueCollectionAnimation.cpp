/*
 * Plays the flight of collected icons as a coroutine. Run creates the icons hidden, bursts them
 * outward one by one, then sends them to the target, and each landing goes through Arrived, which
 * reports progress and finishes the animation on the last index.
 */
#include "rewards/QueueCollectionAnimation.h"

#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/tween/Tweens.h"

namespace TarnGame::Menu {
using namespace TarnEngine;

void QueueCollectionAnimation::StartAnimation(GameObject* target) {
    const int n = _animationData.SpawnCollectiblesNumber;
    if (n < 1) {
        // No icons still means full progress followed by completion, so listeners waiting for
        // either are not left hanging.
        OnCollectibleReachedTarget.Raise(1.0f);
        OnComplete.Raise();
        return;
    }
    _running = true;
    StartRoutine(Run(Ref<GameObject>(target)));
}

void QueueCollectionAnimation::Arrived(int i, int n, GameObject* icon) {
    OnCollectibleReachedTarget.Raise(static_cast<float>(i + 1) / static_cast<float>(n));
    if (i == n - 1) {
        // Cleared before OnComplete is raised, so a handler sees Running as false and can start
        // another animation.
        _running = false;
        OnComplete.Raise();
    }
    if (icon) Destroy(icon);
}

Routine QueueCollectionAnimation::Run(Ref<GameObject> target) {
    const Configs::QueueCollectionAnimationData& d = _animationData;
    // The count is copied because the coroutine spans many frames: the loops, the icon list and
    // the progress fractions must all use the same number.
    const int n = d.SpawnCollectiblesNumber;
    GameObject* startGo = _collectibleStart.Get();
    const Vec3 start = startGo ? startGo->transform.position() : transform()->position();
    std::vector<Ref<GameObject>> icons;
    for (int i = 0; i < n; ++i) {
        Image* icon = UiFactory::CreatePanel("Collectible", gameObject(), {0.5f, 0.5f}, {0, 0}, {44, 44},
                                             d.iconColor, 22);
        icon->raycastTarget = false;
        GameObject* go = icon->gameObject();
        go->transform.SetPosition(start);
        // Spreads the icons evenly and adds a random deviation: 6 icons get 60, 120 and so on up
        // to 360 degrees, each shifted by at most 12 with the default data.
        const float angle = 360.0f / static_cast<float>(n) * static_cast<float>(i + 1) +
                            Random::Range(-d.PossibleAngleDeviation, d.PossibleAngleDeviation);
        go->transform.SetEulerAngles({0, 0, angle});
        go->SetActive(false);
        icons.emplace_back(go);
    }
    // The burst: each icon along its own up direction.
    for (Ref<GameObject>& ref : icons) {
        if (GameObject* go = ref.Get()) {
            go->SetActive(true);
            const float distance = d.DisintegrateDistance + Random::Range(-d.DisintegrateDistanceDeviation,
                                                                          d.DisintegrateDistanceDeviation);
            const float a = go->transform.localEulerAngles().z * Mathf::Deg2Rad;
            // The up direction after a turn of a around z: 0 degrees gives (0, 1), and 90 degrees
            // gives (-1, 0), to the left.
            const Vec3 up(-std::sin(a), std::cos(a), 0);
            Tweens::LocalMoveTo(&go->transform, go->transform.localPosition() + up * distance,
                                d.DisintegrateDurationPerCollectible);
        }
        co_await WaitForSeconds(d.PauseBetweenCollectibleDisintegration);
    }
    // The flight, one after the other, to where the target is when each starts.
    for (int i = 0; i < n; ++i) {
        GameObject* go = icons[static_cast<size_t>(i)].Get();
        GameObject* to = target.Get();
        // A lost icon or target counts as arrived at once, so the progress and the completion are
        // still reported.
        if (!go || !to) {
            Arrived(i, n, go);
        } else {
            Ref<GameObject> self(go);
            Tweens::MoveTo(&go->transform, to->transform.position(), d.MoveToTargetDuration)
                ->OnComplete([this, i, n, self] { Arrived(i, n, self.Get()); });
        }
        // The pause is shorter than a flight, so flights overlap: with the defaults, six icons
        // leave 0.07 s apart and the last lands about 0.35 + 0.45 = 0.8 s after the first leaves.
        co_await WaitForSeconds(d.PauseBetweenCollectiblesMoving);
    }
}

}  // namespace TarnGame::Menu
