/*
 * Tilts the object with a tween sequence held in one slot, which the endless shake and the single
 * stroke share. Starting either kills the one before, and Stop and ContinueShake act on whichever
 * sequence the slot holds.
 */
#include "garage/ui/ShakeUI.h"

#include "platform/core/Transform.h"
#include "platform/ui/tween/Tweens.h"

namespace TarnGame::UI {
using namespace TarnEngine;

void ShakeUI::Awake() {
    if (_shakeOnAwake) StartShake();
}

void ShakeUI::OnDestroy() {
    if (_sequence) _sequence->Kill();
}

void ShakeUI::StartShake() {
    if (_sequence) _sequence->Kill();  // one shake at a time
    Transform* t = transform();
    _sequence = Tweens::NewSequence();
    _sequence->AppendInterval(_pauseBetweenShakes)
        ->Append(Tweens::LocalRotateTo(t, Vec3(0, 0, _rotateByFirstStroke), _shakeDuration))
        ->Append(Tweens::LocalRotateTo(t, Vec3(0, 0, 0), _shakeBackDuration)->SetEase(Ease::OutBounce));
    // With the defaults a loop lasts 2 + 0.1 + 0.5 = 2.6 s, and the first tilt comes only after
    // the 2 s pause.
    _sequence->SetLoops(-1, LoopType::Restart);
}

void ShakeUI::ShakeOnce() {
    // Also ends an endless shake, which does not resume by itself after the stroke.
    if (_sequence) _sequence->Kill();
    Transform* t = transform();
    _sequence = Tweens::NewSequence();
    _sequence->Append(Tweens::LocalRotateTo(t, Vec3(0, 0, _rotateByFirstStroke), _shakeDuration))
        ->Append(Tweens::LocalRotateTo(t, Vec3(0, 0, 0), _shakeBackDuration)->SetEase(Ease::OutBounce));
    _sequence->SetTarget(this, this);
}

void ShakeUI::Stop() {
    // Pausing alone could leave the object tilted in mid-stroke.
    transform()->SetLocalRotation(Quaternion::Identity());
    if (_sequence) _sequence->Pause();
}

void ShakeUI::ContinueShake() {
    if (_sequence) _sequence->Restart();
}

}  // namespace TarnGame::UI
