#pragma once
// Brings the shop panel in and out. Opening: the background fades in, both rows slide along
// their local x from their "from" places to where they were built, then the back and settings
// buttons appear and the panel takes taps. Closing: the buttons go, the rows slide back, the
// background fades out, and the panel lets taps through. Seconds; canvas units.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/tween/Sequence.h"

namespace TarnEngine {
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace TarnEngine

namespace TarnGame::Menu {

class ShopAnimations : public TarnEngine::ComponentT<ShopAnimations> {
public:
    float backgroundFadeInTime = 0.3f;
    float backgroundFadeOutTime = 0.3f;
    float rowEnterTime = 0.9f;
    float rowExitTime = 0.6f;
    TarnEngine::Ref<TarnEngine::RectTransform> topRow, bottomRow;
    TarnEngine::Ref<TarnEngine::GameObject> backgroundImage;  // its canvas group fades the whole panel
    // Anchored positions; the "to" x values are taken from where the rows were built.
    TarnEngine::Vec2 moveTopRowFrom{0, 0}, moveBottomRowFrom{0, 0};
    TarnEngine::Vec2 moveTopRowTo{0, 0}, moveBottomRowTo{0, 0};
    TarnEngine::Ref<TarnEngine::GameObject> backButton, settingsButton;

    void Awake() override;
    void OnDestroy() override;
    void OpenShop();
    void CloseShop();
    bool IsOpen() const { return _open; }
    TarnEngine::CanvasGroup* canvasGroup() const { return _canvasGroup.Get(); }

private:
    void Run(TarnEngine::SequencePtr s);
    void ShowButtons(bool shown);
    TarnEngine::Ref<TarnEngine::CanvasGroup> _canvasGroup;
    TarnEngine::SequencePtr _running;
    bool _open = false;
};

}  // namespace TarnGame::Menu
