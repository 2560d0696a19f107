#pragma once
// A short notice that a shop item was earned: ActivateNotify shows the reward's picture and
// the notice, which hides itself after _showTime real seconds (0 keeps it up until Hide).
// ClaimReward(car) adds the car to the garage without a purchase or a message.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/Sprite.h"

namespace TarnEngine {
class Image;
}

namespace TarnGame::Game {

class RewardNotify : public TarnEngine::ComponentT<RewardNotify> {
public:
    TarnEngine::Ref<TarnEngine::Image> _notifyImage;
    float _showTime = 3;  // s, real time

    void ActivateNotify(const TarnEngine::SpritePtr& sprite);
    static void ClaimReward(int carIndex);
    void Hide();

protected:
    void Show();

private:
    TarnEngine::Routine HideLater(int shown);
    int _shown = 0;  // counts showings, so an older timer does not hide a newer notice
};

}  // namespace TarnGame::Game
