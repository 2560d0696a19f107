#pragma once
// Authored show / hide of the banner, reaching the facade at the moment of the call.
#include "platform/core/Component.h"

namespace TarnGame::Ads {

class ShowBigBanner : public TarnEngine::ComponentT<ShowBigBanner> {
public:
    void ShowBannner();  // (sic) the authored events bind this name
    void HideBanner();
};

}  // namespace TarnGame::Ads
