/*
 * Swaps a star's image between its lit and unlit look and passes its number on to MenuUIEvents.
 */
#include "rewards/Star.h"

#include "garage/menu/MenuUIEvents.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace TarnGame::Menu {
using namespace TarnEngine;

void Star::Start() {
    _image = gameObject()->GetComponent<Image>();
    Show(_active);
}

void Star::SendNumber() {
    MenuUIEvents::SendStarChanged(_starNumber);
}

void Star::Show(bool active) {
    _active = active;
    // Show may run before Start, so the image is looked up here too; Start then reapplies the
    // state kept in _active.
    if (!_image) _image = gameObject()->GetComponent<Image>();
    if (Image* img = _image.Get()) {
        img->sprite = active ? _activeStar : _defaultStar;
        img->color = active ? _activeColor : _defaultColor;
    }
}

}  // namespace TarnGame::Menu
