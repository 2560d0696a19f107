/*
 * Keeps the latest star count from OnStarChanged and acts on it when the rating is submitted or
 * closed.
 */
#include "rewards/RateButton.h"

#include "analytics/RatePopUpAnalytics.h"
#include "garage/menu/LinkButton.h"
#include "garage/menu/MenuUIEvents.h"
#include "platform/net/UrlOpener.h"

namespace TarnGame::Menu {
using namespace TarnEngine;

void RateButton::Start() {
    _sub = MenuUIEvents::OnStarChanged.Subscribe([this](int n) { SetStars(n); });
}

void RateButton::OnDestroy() {
    MenuUIEvents::OnStarChanged.Unsubscribe(_sub);
}

void RateButton::CheckRateAttendance() {
    if (auto* a = _analytics.Get()) a->SendEventRated(_stars);
    // Four stars open the page, three only send the event; before a choice the count is 0.
    if (_stars > 3) OpenRatePage();
}

void RateButton::TriggerCloseEvent() {
    if (auto* a = _analytics.Get()) a->SendEventClosed();
}

void RateButton::OpenRatePage() {
    UrlOpener::OpenCurrent(LinkButton::RatePageUrl());
}

}  // namespace TarnGame::Menu
