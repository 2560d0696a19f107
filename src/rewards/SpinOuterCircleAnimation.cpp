#include "rewards/SpinOuterCircleAnimation.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace TarnGame::Menu {
using namespace TarnEngine;

void SpinOuterCircleAnimation::OnEnable() {
    // Routines stop with the object; a window shown again starts the loop it should show.
    if (_spinning)
        Spin();
    else
        Idle();
}

void SpinOuterCircleAnimation::Idle() {
    _spinning = false;
    StartSwitchingSprites(_idleSprites, _idleColors, _gapBetweenIdleSpriteChange);
}

void SpinOuterCircleAnimation::Spin() {
    _spinning = true;
    StartSwitchingSprites(_spinSprites, _spinColors, _gapBetweenSpinSpriteChange);
}

void SpinOuterCircleAnimation::StartSwitchingSprites(const std::vector<SpritePtr>& sprites,
                                                     const std::vector<Color>& colors, float gap) {
    _running.Stop();
    if (!gameObject()->activeInHierarchy()) return;
    _running = StartRoutine(Loop(sprites, colors, gap));
}

Routine SpinOuterCircleAnimation::Loop(std::vector<SpritePtr> sprites, std::vector<Color> colors, float gap) {
    const size_t n = sprites.empty() ? colors.size() : sprites.size();
    if (n == 0) co_return;
    // A gap of 0 would show every look in one frame, forever: at least one frame each.
    const float wait = std::max(gap, 0.0f);
    for (size_t i = 0;; i = (i + 1) % n) {
        if (Image* rim = _outerCircleImage.Get()) {
            if (!sprites.empty()) {
                rim->sprite = sprites[i];
                rim->SetNativeSize();
            } else {
                rim->color = colors[i];
            }
        }
        if (wait > 0)
            co_await WaitForSeconds(wait);
        else
            co_await NextFrame();
    }
}

}  // namespace TarnGame::Menu
