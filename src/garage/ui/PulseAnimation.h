#pragma once
// Draws attention by pulsing an image's scale: up to _pulseScale and back to 1, each over
// _pulseDuration seconds, forever.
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

    void Start() override;
    void OnDestroy() override;
    TarnEngine::SequencePtr sequence() const { return _sequence; }

private:
    TarnEngine::SequencePtr _sequence;
};

}  // namespace TarnGame::UI
