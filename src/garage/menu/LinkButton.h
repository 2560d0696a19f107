#pragma once
// Opens an address through the current URL opener (a setting: the browser on desktop, a
// recorder headless and in tests): its authored link, or the store page of the game itself.
#include <string>

#include "platform/core/Component.h"

namespace TarnGame::Menu {

class LinkButton : public TarnEngine::ComponentT<LinkButton> {
public:
    static constexpr const char* StoreDeepLink = "market://details?id=";
    // The application's package identifier (assets/store.json sets it at start-up).
    static inline std::string packageId = "com.tarn.game";

    std::string _link;  // authored

    void Open();
    void OpenRatePage();
    static std::string RatePageUrl() { return StoreDeepLink + packageId; }
};

}  // namespace TarnGame::Menu
