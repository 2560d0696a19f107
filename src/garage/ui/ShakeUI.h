#pragma once
// Draws attention by shaking: wait _pauseBetweenShakes, tilt the local z to
// _rotateByFirstStroke degrees over _shakeDuration, swing back to 0 over _shakeBackDuration
// with a bounce; again and again. Seconds and degrees.
#include "platform/core/Component.h"
#include "platform/ui/tween/Sequence.h"

namespace TarnGame::UI {

class ShakeUI : public TarnEngine::ComponentT<ShakeUI> {
public:
    bool _shakeOnAwake = false;
    float _shakeDuration = 0.1f;
    float _shakeBackDuration = 0.5f;
    float _pauseBetweenShakes = 2;
    float _rotateByFirstStroke = 15;

    void Awake() override;
    void OnDestroy() override;
    void StartShake();
    void Stop();           // upright again, shaking paused
    void ContinueShake();  // from the start, pause included
    // One stroke and back at once (no pause), then upright and still: the answer to a tap on
    // something locked.
    void ShakeOnce();

    TarnEngine::SequencePtr sequence() const { return _sequence; }

private:
    TarnEngine::SequencePtr _sequence;
};

}  // namespace TarnGame::UI
