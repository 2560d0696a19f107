#pragma once
// The static analytics hub. Gameplay and menu code raise events here; sinks subscribe. The hub
// knows no sink and keeps nothing: a raise with no subscriber is lost.
#include <optional>
#include <string>

#include "analytics/AnalyticsEnums.h"
#include "analytics/EventParams.h"
#include "platform/core/Event.h"
#include "platform/sdk/ImpressionData.h"

namespace TarnGame::Analytics {

class AnalyticsEvents {
public:
    // Subscribe / Unsubscribe on these; subscribers run in subscription order.
    static inline TarnEngine::Event<const std::string&> OnSingleEventTriggered;
    // event name, parameter name (optional), parameter value (optional)
    static inline TarnEngine::Event<const std::string&, const std::optional<std::string>&,
                                    const std::optional<std::string>&>
        OnParametrisedEventTriggered;
    static inline TarnEngine::Event<const std::string&, const EventParams&>
        OnMultipleParametrisedEventTriggered;
    static inline TarnEngine::Event<const TarnEngine::ImpressionData&> OnImpressionSuccessEvent;

    static void SendSingleEventTriggered(const std::string& eventName) {
        OnSingleEventTriggered.Raise(eventName);
    }
    static void SendParametrisedEventTriggered(
        const std::string& eventName, const std::optional<std::string>& parameterName = std::nullopt,
        const std::optional<std::string>& parameterValue = std::nullopt) {
        OnParametrisedEventTriggered.Raise(eventName, parameterName, parameterValue);
    }
    static void SendMultipleParametrisedEventTriggered(const std::string& eventName,
                                                       const EventParams& eventParams) {
        OnMultipleParametrisedEventTriggered.Raise(eventName, eventParams);
    }
    // Raised by the ad layer for every impression record.
    static void SendImpressionSuccessEvent(const TarnEngine::ImpressionData& impression) {
        OnImpressionSuccessEvent.Raise(impression);
    }

    // Vocabulary shorthands: the members are sent by name.
    static void SendSingleEventTriggered(EventButtons eventName) {
        SendSingleEventTriggered(ToString(eventName));
    }
    static void SendSingleEventTriggered(SingleEventButtons eventName) {
        SendSingleEventTriggered(ToString(eventName));
    }
    static void SendParametrisedEventTriggered(EventButtons eventName, EventParametersButtons parameterName,
                                               const std::string& parameterValue) {
        SendParametrisedEventTriggered(ToString(eventName), ToString(parameterName), parameterValue);
    }
    static void SendParametrisedEventTriggered(EventButtons eventName, EventParametersButtons parameterName,
                                               EventParametersButtons parameterValue) {
        SendParametrisedEventTriggered(ToString(eventName), ToString(parameterName),
                                       ToString(parameterValue));
    }
    static void SendMultipleParametrisedEventTriggered(EventButtons eventName,
                                                       const EventParams& eventParams) {
        SendMultipleParametrisedEventTriggered(ToString(eventName), eventParams);
    }
};

}  // namespace TarnGame::Analytics
