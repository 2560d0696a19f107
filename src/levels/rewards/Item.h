#pragma once
// A card: an icon image, a reward text, a locked part (the back) and an unlocked part (the
// face), and the button that takes it. Turning it face up or down can announce the new state.
#include "levels/rewards/ShopItemData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/Sprite.h"

namespace TarnEngine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace TarnEngine

namespace TarnGame {

class Item : public TarnEngine::Component {
public:
    ShopItemData _itemData;
    TarnEngine::Ref<TarnEngine::Image> _item;
    TarnEngine::Ref<TarnEngine::Text> _rewardText;
    TarnEngine::Ref<TarnEngine::GameObject> _lockedPart;
    TarnEngine::Ref<TarnEngine::GameObject> _unlockedPart;
    TarnEngine::Ref<TarnEngine::Button> ItemButton;  // taken from the card's object on creation

    TarnEngine::Event<bool> StateChanged;  // isUnlocked

    void SetItemVisible(bool isVisible);
    void SetItemUnlocked(bool isUnlocked, bool notify = true);
    void SetItemHidden(const TarnEngine::SpritePtr& hiddenSprite);
    bool IsUnlocked() const { return _isUnlocked; }

    void Awake() override;

protected:
    void ShowParts(bool unlocked);
    bool _isUnlocked = false;
};

}  // namespace TarnGame
