/*
 * Hands an address to the current UrlOpener: the authored link, unless it is empty, or the rating
 * page built from packageId at each call.
 */
#include "garage/menu/LinkButton.h"

#include "platform/core/Log.h"
#include "platform/net/UrlOpener.h"

namespace TarnGame::Menu {
using namespace TarnEngine;

void LinkButton::Open() {
    if (_link.empty()) {
        Log::Error("LinkButton on '" + name() + "': no link set; nothing opened");
        return;
    }
    UrlOpener::OpenCurrent(_link);
}

void LinkButton::OpenRatePage() {
    UrlOpener::OpenCurrent(RatePageUrl());
}

}  // namespace TarnGame::Menu
