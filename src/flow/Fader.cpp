/*
 * Runs fades as routines that step the image's alpha once per frame. Start plays the opening
 * fade-out, and each change-car event plays a fade-in followed by a fade-out. Awake subscribes to
 * that event and OnDestroy must unsubscribe, because the handler captures this.
 */
#include "flow/Fader.h"

#include "flow/SceneEvents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

namespace TarnGame::Scenes {
using namespace TarnEngine;

void Fader::Awake() {
    _subscription = SceneEvents::OnChangeCarAction.Subscribe([this] { ProcessFading(); });
}

void Fader::OnDestroy() {
    SceneEvents::OnChangeCarAction.Unsubscribe(_subscription);
    _subscription = 0;
}

void Fader::Start() {
    StartRoutine(Fade(1, 0, speedOfFadingOut));
}

void Fader::ProcessFading() {
    if (!gameObject()->activeInHierarchy()) return;  // routines cannot run on an inactive object
    StartRoutine(FadeInThenOut());
}

Routine Fader::FadeInThenOut() {
    co_await Fade(0, 1, speedOfFadingIn);
    co_await Fade(1, 0, speedOfFadingOut);
}

Routine Fader::Fade(float fromAlpha, float toAlpha, float speed) {
    if (!imageToFade) co_return;
    Ref<Image> image(imageToFade);
    // Only a finished fade-out clears the flag, so it stays set between the two halves of a car
    // switch.
    _fading = true;
    if (toAlpha > fromAlpha) image->raycastTarget = true;  // block touches while it covers
    Color start = image->color, target = image->color;
    start.a = fromAlpha;
    target.a = toAlpha;
    float elapsed = 0;
    while (elapsed < fadeDuration) {
        elapsed += Time::deltaTime() * speed;
        float t = Mathf::Clamp01(fadeDuration > 0 ? elapsed / fadeDuration : 1.0f);
        // The image may be destroyed while the routine waits, so it is checked again after each
        // frame.
        if (!image) co_return;
        image->color = Color(start.r, start.g, start.b, start.a + (target.a - start.a) * t);
        co_await NextFrame();
    }
    if (!image) co_return;
    // Sets the end alpha even when a zero duration skips the loop.
    image->color = target;
    if (toAlpha < fromAlpha) {
        image->raycastTarget = false;
        _fading = false;
    }
}

}  // namespace TarnGame::Scenes
