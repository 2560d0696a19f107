#pragma once
// Marks the next menu visit as the first of a launch when the application quits.
#include "flow/PrefsKeys.h"
#include "platform/core/Component.h"
#include "platform/prefs/PlayerPrefs.h"

namespace TarnGame::Ads {

class OfferCheck : public TarnEngine::ComponentT<OfferCheck> {
public:
    static constexpr const char* MenuEnterKey = PrefsKeys::OfferEnter.data();

    void OnApplicationQuit() override { TarnEngine::PlayerPrefs::SetInt(MenuEnterKey, 1); }
};

}  // namespace TarnGame::Ads
