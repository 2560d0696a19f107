#pragma once
// The rate-us panel's stored rating: the chosen star index (0-based) under "STAR_RATED",
// written durably at once; -1 when none is stored.
#include <string>

#include "flow/PrefsKeys.h"
#include "platform/core/Component.h"

namespace TarnGame::Menu {

class RateUsPersistentData : public TarnEngine::ComponentT<RateUsPersistentData> {
public:
    const std::string STAR_RATED{PrefsKeys::StarRated};

    void SaveStarRating(int rating);
    int GetStarRating() const;
    void DeleteStarRating();
};

}  // namespace TarnGame::Menu
