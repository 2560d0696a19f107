/*
 * Keeps the chosen star index in PlayerPrefs under one key, so it outlives the scene.
 */
#include "rewards/RateUsPersistentData.h"

#include "flow/PrefsKeys.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace TarnGame::Menu {
using namespace TarnEngine;

void RateUsPersistentData::SaveStarRating(int rating) {
    // A failed write is logged and not returned, so the caller carries on as after a success.
    if (!PlayerPrefs::SetIntDurable(STAR_RATED, rating))
        Log::Error("Rate-us: the rating could not be stored");
}

int RateUsPersistentData::GetStarRating() const {
    return PlayerPrefs::GetInt(STAR_RATED, -1);
}

void RateUsPersistentData::DeleteStarRating() {
    PlayerPrefs::DeleteKey(STAR_RATED);
}

}  // namespace TarnGame::Menu
