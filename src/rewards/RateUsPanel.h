#pragma once
// The rate-us panel: five star buttons, submit and back. A star fills the row up to it; submit
// (with a star chosen) hides the panel, stores the rating durably, thanks the player, sends
// "RateWindow" with the stars given and, for the top two ratings, opens the store page. Back
// closes the panel ("NoThanks") and puts the row back to the stored rating. A stored rating
// fills the row whenever the panel is shown again.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/Sprite.h"

namespace TarnEngine {
class Button;
class GameObject;
}  // namespace TarnEngine
namespace TarnGame::Analytics {
class RatePopUpAnalytics;
}

namespace TarnGame::Menu {

class LinkButton;
class RateUsAnimation;
class RateUsPersistentData;

class RateUsPanel : public TarnEngine::ComponentT<RateUsPanel> {
public:
    std::vector<TarnEngine::Ref<TarnEngine::Button>> stars;  // authored, left to right
    TarnEngine::SpritePtr goldStar, defaultStar;
    TarnEngine::Color goldColor{1, 1, 1, 1}, defaultColor{1, 1, 1, 1};  // tints of the two sprites
    TarnEngine::Ref<TarnEngine::Button> submitButton, _backButton;
    TarnEngine::Ref<TarnEngine::GameObject> thankYouText;
    TarnEngine::Ref<Analytics::RatePopUpAnalytics> _ratePopUpAnalytics;

    void Start() override;
    void OnStarButtonClick(int index);
    void ResetTheStars();
    void SubmitButtonClicked();

    int Rating() const { return _rating; }
    bool ShouldGoToStore() const { return _shouldGoToStore; }

private:
    void Fill(int upTo);  // stars 0..upTo gold, the rest default; -1 none
    int StoredRating() const;

    TarnEngine::Ref<RateUsPersistentData> _persistentData;
    TarnEngine::Ref<LinkButton> _linkButton;
    TarnEngine::Ref<RateUsAnimation> _rateUsAnimation;
    bool _shouldGoToStore = false;
    int _rating = -1;
};

}  // namespace TarnGame::Menu
