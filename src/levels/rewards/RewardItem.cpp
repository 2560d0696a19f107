/*
 * Shows a card's two sides and handles its taking. A click runs ReceiveItem, which stops the
 * pulse, turns the card face up, switches its button off and then announces the change through
 * StateChanged. ShowParts chooses the visible side while SetItemUnlocked changes the icon and the
 * state, so a full turn needs both. One handle, _animationSequence, holds the pulse and is killed
 * before another starts.
 */
#include "levels/rewards/RewardItem.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/tween/Tweens.h"

namespace TarnGame {
using namespace TarnEngine;

// ---- Item ----

void Item::Awake() {
    if (!ItemButton) ItemButton = gameObject()->GetComponent<Button>();
    if (Text* t = _rewardText.Get()) t->text = _itemData.Reward;
}

void Item::ShowParts(bool unlocked) {
    if (GameObject* l = _lockedPart.Get()) l->SetActive(!unlocked);
    if (GameObject* u = _unlockedPart.Get()) u->SetActive(unlocked);
}

void Item::SetItemVisible(bool isVisible) {
    if (Image* i = _item.Get()) i->gameObject()->SetActive(isVisible);
}

void Item::SetItemUnlocked(bool isUnlocked, bool notify) {
    _isUnlocked = isUnlocked;
    if (Image* i = _item.Get()) {
        const SpritePtr& s = isUnlocked ? _itemData.UnlockedIcon : _itemData.LockedIcon;
        if (s) i->sprite = s;
    }
    if (notify) StateChanged.Raise(isUnlocked);
}

void Item::SetItemHidden(const SpritePtr& hiddenSprite) {
    if (Image* i = _item.Get(); i && hiddenSprite) i->sprite = hiddenSprite;
}

// ---- RewardItem ----

void RewardItem::Awake() {
    // Must run first: it finds ItemButton, which the listener below is attached to.
    Item::Awake();
    if (Button* b = ItemButton.Get()) _clickListener = b->onClick.AddListener([this] { ReceiveItem(); });
}

void RewardItem::OnDestroy() {
    if (Button* b = ItemButton.Get()) b->onClick.RemoveListener(_clickListener);
    // The pulse loops endlessly on this card's transform, so it must end with the card.
    if (_animationSequence) _animationSequence->Kill();
}

void RewardItem::SetItemActive(bool interactable) {
    if (Button* b = ItemButton.Get()) b->SetInteractable(interactable);
}

bool RewardItem::IsClickable() const {
    Button* b = ItemButton.Get();
    return b && b->interactable();
}

void RewardItem::ReceiveItem() {
    if (Received) return;
    // Set before StateChanged is raised, because LevelRewards answers that event by changing the
    // back of cards not yet Received.
    Received = true;
    if (Button* b = ItemButton.Get()) b->colors.disabled = Color(1, 1, 1, 1);  // a taken card does not dim
    if (_animationSequence) _animationSequence->Kill();                        // a face-up card stands still
    transform()->SetLocalScale(Vec3(1));
    ShowItem();
    SetItemActive(false);
    SetItemUnlocked(true);
    _itemReceived.Invoke();
}

void RewardItem::ShowItem() {
    ShowParts(true);
}

void RewardItem::HideItem() {
    _itemHidden.Invoke();
    StartPulsingAnimation();
    ShowParts(false);
}

void RewardItem::SetLockedIcon() {
    SetItemHidden(_lockedIcon);
}

void RewardItem::FlipDown() {
    // Icon and state only: the visible part stays as it is, and no StateChanged goes out.
    SetItemUnlocked(false, false);
}

void RewardItem::StartPulsingAnimation() {
    if (_animationSequence) _animationSequence->Kill();
    Transform* t = transform();
    // The tween is relative, so it must start from 1: begun again at 1.05 it would swing up to
    // 1.13 instead of 1.08.
    t->SetLocalScale(Vec3(1));
    _animationSequence = Tweens::ScaleTo(t, Vec3(_scaleOffset, _scaleOffset, 0), _animationDuration);
    _animationSequence->SetRelative(true)->SetLoops(-1, LoopType::Yoyo);
}

void RewardItem::StopAnimation() {
    if (_animationSequence) _animationSequence->Kill();
    _animationSequence.reset();
    transform()->SetLocalScale(Vec3(1));
    _stopAnimation.Invoke();
}

}  // namespace TarnGame
