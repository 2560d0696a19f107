/*
 * Runs the rating flow from star tap to submit or back. Start fetches the helper components, shows
 * any stored rating and wires the buttons; a tap then changes only _rating, _shouldGoToStore and
 * the look of the row. SubmitButtonClicked turns that choice into a stored rating, an analytics
 * event and perhaps the store page, while back drops it and reads the stored one again.
 * Throughout, -1 stands for no rating.
 */
#include "rewards/RateUsPanel.h"

#include <string>

#include "analytics/RatePopUpAnalytics.h"
#include "garage/menu/LinkButton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "rewards/RateUsAnimation.h"
#include "rewards/RateUsPersistentData.h"

namespace TarnGame::Menu {
using namespace TarnEngine;

void RateUsPanel::Start() {
    // Must come before StoredRating, which reads through this component and gives -1 without it.
    _persistentData = gameObject()->GetOrAddComponent<RateUsPersistentData>();
    _linkButton = gameObject()->GetOrAddComponent<LinkButton>();
    _rateUsAnimation = Runtime::Get().FindObjectOfType<RateUsAnimation>();
    _rating = StoredRating();
    if (_rating != -1) Fill(_rating);
    if (GameObject* thanks = thankYouText.Get()) thanks->SetActive(_rating != -1);
    for (size_t i = 0; i < stars.size(); ++i)
        if (Button* b = stars[i].Get())
            b->onClick.AddListener([this, i] { OnStarButtonClick(static_cast<int>(i)); });
    if (Button* b = submitButton.Get()) b->onClick.AddListener([this] { SubmitButtonClicked(); });
    if (Button* b = _backButton.Get())
        b->onClick.AddListener([this] {
            if (RateUsAnimation* a = _rateUsAnimation.Get()) a->ClosePopUp();
            ResetTheStars();
        });
}

// The stored index, or -1. A value outside the row (a damaged store, a row made shorter) is
// reported and read as no rating, so the panel asks again instead of showing nonsense.
int RateUsPanel::StoredRating() const {
    RateUsPersistentData* data = _persistentData.Get();
    const int stored = data ? data->GetStarRating() : -1;
    // With five stars, -1 and 0..4 pass; 5 or -2 is replaced by -1.
    if (stored < -1 || stored >= static_cast<int>(stars.size())) {
        Log::Warning("Rate-us: stored rating " + std::to_string(stored) + " is outside 0.." +
                     std::to_string(static_cast<int>(stars.size()) - 1) + "; read as not rated");
        return -1;
    }
    return stored;
}

void RateUsPanel::Fill(int upTo) {
    for (size_t i = 0; i < stars.size(); ++i) {
        Button* b = stars[i].Get();
        Image* img = b ? b->gameObject()->GetComponent<Image>() : nullptr;
        if (!img) continue;
        // Inclusive: upTo 2 makes stars 0, 1 and 2 gold, and -1 makes none gold.
        const bool gold = static_cast<int>(i) <= upTo;
        img->sprite = gold ? goldStar : defaultStar;
        img->color = gold ? goldColor : defaultColor;
    }
}

void RateUsPanel::OnStarButtonClick(int index) {
    Fill(index);
    _rating = index;
    const int count = static_cast<int>(stars.size());
    // The last two indexes, so 3 and 4 in a row of five.
    _shouldGoToStore = index == count - 1 || index == count - 2;
}

void RateUsPanel::ResetTheStars() {
    const int stored = StoredRating();
    Fill(stored);
    _rating = stored;
    // Only a star tap sets this again, so a rating put back from the store does not open the page
    // by itself.
    _shouldGoToStore = false;
}

void RateUsPanel::SubmitButtonClicked() {
    if (_rating == -1) return;
    if (RateUsAnimation* a = _rateUsAnimation.Get()) a->HidePopUp();
    if (RateUsPersistentData* data = _persistentData.Get()) data->SaveStarRating(_rating);
    if (GameObject* thanks = thankYouText.Get()) thanks->SetActive(true);
    // The index is 0-based and the event carries stars: index 4 is sent as 5.
    if (auto* a = _ratePopUpAnalytics.Get()) a->SendEventRated(_rating + 1);
    if (_shouldGoToStore)
        if (LinkButton* link = _linkButton.Get()) link->OpenRatePage();
}

}  // namespace TarnGame::Menu
