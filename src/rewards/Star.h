#pragma once
// One star of the star pop-up: its button announces its number on OnStarChanged; the pop-up
// then lights the stars up to it. Sprites and tints are authored.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/Sprite.h"

namespace TarnEngine {
class Image;
}

namespace TarnGame::Menu {

class Star : public TarnEngine::ComponentT<Star> {
public:
    TarnEngine::SpritePtr _defaultStar, _activeStar;
    TarnEngine::Color _defaultColor{1, 1, 1, 1}, _activeColor{1, 1, 1, 1};
    int _starNumber = 0;  // 1 for the leftmost

    void Start() override;
    void SendNumber();
    void Show(bool active);
    bool IsActive() const { return _active; }

private:
    TarnEngine::Ref<TarnEngine::Image> _image;
    bool _active = false;
};

}  // namespace TarnGame::Menu
