#pragma once
// The wheel's rim lights: it steps through its idle looks slowly while the wheel rests and
// through its spin looks quickly while it turns, over and over. A look is a sprite, or a tint
// of the rim image when no sprites are authored. Gaps in scaled seconds.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/Sprite.h"

namespace TarnEngine {
class Image;
}

namespace TarnGame::Menu {

class SpinOuterCircleAnimation : public TarnEngine::ComponentT<SpinOuterCircleAnimation> {
public:
    std::vector<TarnEngine::SpritePtr> _idleSprites, _spinSprites;  // authored, may be empty
    std::vector<TarnEngine::Color> _idleColors, _spinColors;        // authored, used without sprites
    TarnEngine::Ref<TarnEngine::Image> _outerCircleImage;           // authored
    float _gapBetweenIdleSpriteChange = 0.6f;                       // seconds
    float _gapBetweenSpinSpriteChange = 0.1f;                       // seconds

    void Idle();
    void Spin();
    // Stops the running loop and starts one over these looks.
    void StartSwitchingSprites(const std::vector<TarnEngine::SpritePtr>& sprites,
                               const std::vector<TarnEngine::Color>& colors, float gap);
    bool Spinning() const { return _spinning; }

    void OnEnable() override;

private:
    TarnEngine::Routine Loop(std::vector<TarnEngine::SpritePtr> sprites,
                             std::vector<TarnEngine::Color> colors, float gap);
    TarnEngine::RoutineHandle _running;
    bool _spinning = false;
};

}  // namespace TarnGame::Menu
