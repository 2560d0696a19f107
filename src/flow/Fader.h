#pragma once
// Full-screen fade around a car switch: the scene opens from the image's colour to clear, and
// each change-car request fades to the colour and back. While the image is visible it
// catches the pointer, so touches are blocked from the start of the fade-in to the end of
// the fade-out.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

namespace TarnEngine {
class Image;
}

namespace TarnGame::Scenes {

class Fader : public TarnEngine::Component {
public:
    float fadeDuration = 3;  // progress units; elapsed grows by delta x speed
    TarnEngine::Image* imageToFade = nullptr;
    float speedOfFadingIn = 3;  // with the defaults each fade takes 1 s
    float speedOfFadingOut = 3;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ProcessFading();
    bool IsFading() const { return _fading; }

private:
    TarnEngine::Routine FadeInThenOut();
    TarnEngine::Routine Fade(float fromAlpha, float toAlpha, float speed);

    TarnEngine::SubscriptionId _subscription = 0;
    bool _fading = false;
};

}  // namespace TarnGame::Scenes
