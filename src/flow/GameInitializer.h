#pragma once
// The loading screen: a slideshow of pictures that cross-fade, then a one-shot signal.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Signal.h"

namespace TarnEngine {
class Image;
class Animator;
}  // namespace TarnEngine

namespace TarnGame::Scenes {

class GameInitializer : public TarnEngine::Component {
public:
    TarnEngine::Animator* _animator = nullptr;         // gets "BeginAnimation" when the slideshow starts
    std::vector<TarnEngine::Image*> backgroundImages;  // shown in order
    float _fadeDuration = 0.4f;                        // seconds, each fade
    float _imageDuration = 6.0f;                       // seconds from a fade-in start to its fade-out start
    TarnEngine::Signal OnInitialized;                  // fired once the last picture starts fading out

    static constexpr const char* kBeginAnimation = "BeginAnimation";

    // Both only start the slideshow routine.
    void Initialize() { StartRoutine(Slideshow()); }
    void StartLoading() { StartRoutine(Slideshow()); }
    TarnEngine::Routine Slideshow();

private:
    TarnEngine::Routine Fade(TarnEngine::Image* image, float fromAlpha, float toAlpha);
};

}  // namespace TarnGame::Scenes
