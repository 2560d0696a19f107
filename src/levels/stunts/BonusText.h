#pragma once
// Dollars for long stunts: every scoring moment of a drift or jump above 10 points adds to the
// bonus, shown as "+N"; when the stunt stops the label flies to the top-right corner, fading,
// and the bonus is paid through the currency bus. Paid per scoring second (15 dollars a
// second), so the pay is the same at any frame rate: 61 frames at 30 fps show and pay 30.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace TarnEngine {
class Text;
class CanvasGroup;
}  // namespace TarnEngine

namespace TarnGame::Game {

class CarBestDrift;
class CarBestJump;

class BonusText : public TarnEngine::ComponentT<BonusText> {
public:
    static constexpr float DollarsPerScoringSecond = 15;
    static constexpr float MinimumScore = 10;  ///< a stunt pays from this score on
    static constexpr float FlySpeed = 500;     ///< canvas units per second toward _moveTo

    TarnEngine::Ref<TarnEngine::Text> _text;
    TarnEngine::Ref<TarnEngine::CanvasGroup> _group;
    TarnEngine::Vec3 _moveTo{0};
    float bonus = 0;  ///< scoring seconds × 30: whole frames at 30 fps, so bonus / 2 is dollars

    int Dollars() const { return static_cast<int>(bonus) / 2; }
    bool IsPlayingAnim() const { return _isPlayingAnim; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SetBonus(float score, float dt);
    void PlayAnim();
    void Disable();

private:
    void Bind();
    TarnEngine::Ref<CarBestDrift> _drift;
    TarnEngine::Ref<CarBestJump> _jump;
    TarnEngine::SubscriptionId _driftScore = 0, _jumpScore = 0, _driftStop = 0, _jumpStop = 0;
    TarnEngine::Vec2 _startPos{0};
    bool _isPlayingAnim = false;
};

}  // namespace TarnGame::Game
