#pragma once
// The "+$N" popup of a collected dollar pickup: on GameplayEvents::DollarsCollected it shows
// _valueTemplate with the amount for _textScreenTime (scaled) seconds, then flies the value
// panel toward the top-right corner (500 px a second) while fading it (alpha falls by twice the
// frame time a frame); at alpha <= 0.1 it hides and resets the panel for the next pickup.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace TarnEngine {
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
}  // namespace TarnEngine

namespace TarnGame::Game {

class GameplayEvents;

class CollectibleText : public TarnEngine::ComponentT<CollectibleText> {
public:
    TarnEngine::GameObject* _mainPanel = nullptr;
    TarnEngine::Ref<TarnEngine::Text> _valueText;
    std::string _valueTemplate = "+${0}";
    float _textScreenTime = 1.0f;  // s
    TarnEngine::Ref<TarnEngine::RectTransform> _valuePanel;
    TarnEngine::Ref<TarnEngine::CanvasGroup> _valueGroup;
    bool _playAnimation = false;  // the fly-off is under way

    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void SetCollectible(int amount);

private:
    TarnEngine::Routine ShowThenFly();
    TarnEngine::Vec2 _startPosition{0};
    TarnEngine::Vec2 _endPosition{960, 540};  // canvas units from the centre: the top-right corner
    TarnEngine::SubscriptionId _sub = 0;
    TarnEngine::Ref<GameplayEvents> _hub;
};

}  // namespace TarnGame::Game
