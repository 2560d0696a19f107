/*
 * Start builds a single endless scale sequence, and SetPulsing pauses or restarts that one instead
 * of building another. The _playOnStart flag carries a request made before the sequence exists.
 */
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
    // With the defaults a beat lasts 2 s, 1 to 1.2 and back to 1, so each restart joins without a
    // jump.
    _sequence->SetLoops(-1, LoopType::Restart);
    if (!_playOnStart) SetPulsing(false);
}

void PulseAnimation::SetPulsing(bool on) {
    _playOnStart = on;  // before Start: what Start does
    if (!_sequence) return;
    if (on) {
        // A pulse already running is left alone, so repeated calls don't throw it back to the
        // start of a beat.
        if (!_sequence->IsPlaying()) _sequence->Restart();
        return;
    }
    _sequence->Pause();
    // A pause can land mid-beat, say at 1.13, so the scale is reset by hand.
    if (Image* img = _targetImage.Get()) img->transform()->SetLocalScale(Vec3(1));
}

void PulseAnimation::OnDestroy() {
    if (_sequence) _sequence->Kill();
}

}  // namespace TarnGame::UI
