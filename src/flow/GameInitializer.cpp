/*
 * Plays the pictures in order from one routine, which starts each fade as a separate routine and
 * doesn't wait for it. One picture's fade-out therefore overlaps the next one's fade-in.
 */
#include "flow/GameInitializer.h"

#include "platform/core/Time.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"

namespace TarnGame::Scenes {
using namespace TarnEngine;

Routine GameInitializer::Slideshow() {
    if (_animator) _animator->SetTrigger(kBeginAnimation);
    for (size_t i = 0; i < backgroundImages.size(); ++i) {
        StartRoutine(Fade(backgroundImages[i], i == 0 ? 0.4f : 0.0f, 1.0f));
        // Keep this at least as long as a fade, or both fades write the same picture at once.
        co_await WaitForSeconds(_imageDuration);
        StartRoutine(Fade(backgroundImages[i], 1.0f, 0.0f));
    }
    // With no pictures this fires without any wait.
    OnInitialized.Fire();
}

Routine GameInitializer::Fade(Image* image, float fromAlpha, float toAlpha) {
    if (!image) co_return;
    Ref<Image> ref(image);
    Color start = image->color, target = image->color;
    start.a = fromAlpha;
    target.a = toAlpha;
    float elapsed = 0;
    // Tested before each step, so the last colour written always has t = 1.
    while (elapsed <= _fadeDuration) {
        // With a 0.4 s fade and 0.15 s frames, elapsed runs 0.15, 0.30, 0.45, and the last is
        // clamped to t = 1.
        elapsed += Time::deltaTime();
        float t = Mathf::Clamp01(_fadeDuration > 0 ? elapsed / _fadeDuration : 1.0f);
        if (!ref) co_return;
        ref->color = Color(start.r + (target.r - start.r) * t, start.g + (target.g - start.g) * t,
                           start.b + (target.b - start.b) * t, start.a + (target.a - start.a) * t);
        co_await NextFrame();
    }
}

}  // namespace TarnGame::Scenes
