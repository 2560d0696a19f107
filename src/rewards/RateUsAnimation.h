#pragma once
// Brings the rate-us panel in and out: the dark background fades in (alpha
// darkBackgroundInitialAlpha / 255 of black at full fade) and the panel slides to its shown
// position; hiding slides it back and fades out. The background's canvas group decides whether
// the panel takes taps: none while hidden or on its way out.
#include "garage/ui/IPopUpAction.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/tween/Sequence.h"

namespace TarnEngine {
class CanvasGroup;
class GameObject;
}  // namespace TarnEngine
namespace TarnGame::Analytics {
class RatePopUpAnalytics;
}

namespace TarnGame::Menu {

class RateUsAnimation : public TarnEngine::ComponentT<RateUsAnimation>, public IPopUpAction {
public:
    static constexpr float InitialAlpha = 0;
    static constexpr float FullAlpha = 1;

    TarnEngine::Ref<TarnEngine::GameObject> fadingOutBackground;  // authored
    float darkBackgroundInitialAlpha = 185;                       // 0..255
    float timeOfFadingOut = 0.5f;                                 // seconds
    TarnEngine::Ref<TarnEngine::GameObject> panelToOpen;          // authored
    float rateUsPanelAppearTime = 0.5f;                           // seconds
    TarnEngine::Vec2 rateUsPanelMovePosition{0, 0};               // shown anchored position
    TarnEngine::Ref<Analytics::RatePopUpAnalytics> _ratePopUpAnalytics;

    void Awake() override;
    void OnDestroy() override;
    void OpenPopUp() override;
    void HidePopUp() override;
    void ClosePopUp() override;

    bool IsOpen() const { return _open; }
    TarnEngine::CanvasGroup* canvasGroup() const { return _canvasGroup.Get(); }

private:
    void Run(TarnEngine::SequencePtr s);
    TarnEngine::Vec2 _rateUsInitialPosition{0, 0};  // the hidden position
    TarnEngine::Ref<TarnEngine::CanvasGroup> _canvasGroup;
    TarnEngine::SequencePtr _running;
    bool _open = false;
};

}  // namespace TarnGame::Menu
