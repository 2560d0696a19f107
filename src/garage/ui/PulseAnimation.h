#pragma once
// Draws attention by pulsing an image's scale: up to _pulseScale and back to 1, each over
// _pulseDuration seconds, forever (or while SetPulsing holds it on).
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/tween/Sequence.h"

namespace TarnEngine {
class Image;
}

namespace TarnGame::UI {

class PulseAnimation : public TarnEngine::ComponentT<PulseAnimation> {
public:
    TarnEngine::Ref<TarnEngine::Image> _targetImage;  // null: the image on this object
    float _pulseDuration = 1;
    float _pulseScale = 1.2f;

    bool _playOnStart = true;

    void Start() override;
    void OnDestroy() override;
    // Pulsing from the start of a beat, or still at scale 1.
    void SetPulsing(bool on);
    bool IsPulsing() const { return _sequence && _sequence->IsPlaying(); }
    TarnEngine::SequencePtr sequence() const { return _sequence; }

private:
    TarnEngine::SequencePtr _sequence;
};

}  // namespace TarnGame::UI
