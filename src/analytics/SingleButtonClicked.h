#pragma once
// A button that sends the event name set on it in the scene, without parameters. An empty
// name is a content fault: reported with the object's name, and nothing is sent.
#include <string>

#include "analytics/AnalyticsEvents.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace TarnGame::Analytics {

class SingleButtonClicked : public TarnEngine::ComponentT<SingleButtonClicked> {
public:
    void SendSingleButtonClickedEvent(const std::string& eventName) {
        if (eventName.empty()) {
            TarnEngine::Log::Warning("SingleButtonClicked on '" +
                                     (gameObject() ? gameObject()->name : std::string()) +
                                     "': no event name set; nothing sent");
            return;
        }
        AnalyticsEvents::SendSingleEventTriggered(eventName);
    }
};

}  // namespace TarnGame::Analytics
