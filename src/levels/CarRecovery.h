#pragma once
// Gets a stuck player back into the level and says why: a car that lies on its side or roof,
// nearly at rest, for flipSeconds is put back on its spawn point; so is one that enters a death
// zone (the spawner does that part). Either way a notice tells the player what happened for
// noticeSeconds. Scaled time: a paused game neither counts nor hides the notice.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class GameObject;
class Text;
}  // namespace TarnEngine

namespace TarnGame::Game {

class InstantiateCar;

class CarRecovery : public TarnEngine::ComponentT<CarRecovery> {
public:
    static constexpr const char* OutOfBoundsText = "OUT OF BOUNDS - BACK TO THE START";
    static constexpr const char* FlippedText = "FLIPPED OVER - BACK TO THE START";

    float flipSeconds = 2.0f;    // s on its side or roof before the car is put back
    float uprightLimit = 0.35f;  // the car's up · world up below this counts as not on its wheels
    float restSpeed = 2.5f;      // m/s: a car still faster than this may yet roll back
    float noticeSeconds = 2.5f;  // s the notice stays
    TarnEngine::Ref<InstantiateCar> _spawner;
    TarnEngine::Ref<TarnEngine::GameObject> _notice;  // shown with its Text set, then hidden
    TarnEngine::Ref<TarnEngine::Text> _noticeText;

    static inline TarnEngine::Event<> OnFlipped;  // the car was put back after a flip

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void ShowNotice(const std::string& text);

private:
    float _flippedFor = 0;
    double _noticeUntil = -1;
    TarnEngine::SubscriptionId _deathZone = 0;
};

}  // namespace TarnGame::Game
