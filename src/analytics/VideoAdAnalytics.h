#pragma once
// A rewarded gate was used: "VideoAd" with "ScreeName" (sic, the wire key) = the screen.
#include <string>

#include "analytics/AnalyticsEvents.h"
#include "platform/core/Component.h"

namespace TarnGame::Analytics {

class VideoAdAnalytics : public TarnEngine::ComponentT<VideoAdAnalytics> {
public:
    void SendEventVideoAdClicked(const std::string& screen) {
        AnalyticsEvents::SendParametrisedEventTriggered(E::VideoAd, P::ScreeName, screen);
    }

private:
    using E = EventButtons;
    using P = EventParametersButtons;
};

}  // namespace TarnGame::Analytics
