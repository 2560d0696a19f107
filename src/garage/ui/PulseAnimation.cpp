#include "garage/ui/PulseAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/tween/Tweens.h"

namespace TarnGame::UI {
using namespace TarnEngine;

void PulseAnimation::Start() {
    if (!_targetImage) _targetImage = gameObject()->GetComponent<Image>();
    Image* img = _targetImage.Get();
    if (!img) {
        Log::Error("PulseAnimation on '" + name() + "': no image to pulse");
        return;
    }
    Transform* t = img->transform();
    _sequence = Tweens::NewSequence();
    _sequence->Append(Tweens::ScaleTo(t, _pulseScale, _pulseDuration))
        ->Append(Tweens::ScaleTo(t, 1.0f, _pulseDuration));
    _sequence->SetLoops(-1, LoopType::Restart);
}

void PulseAnimation::OnDestroy() {
    if (_sequence) _sequence->Kill();
}

}  // namespace TarnGame::UI
