#pragma once
// The product-analytics sink: forwards every hub event to the product-analytics SDK. A
// persistent singleton; a second copy (the initializer scene entered again) destroys itself.
// The boot flow calls Initialize(); events raised before that are lost.
#include <optional>
#include <string>

#include "analytics/EventParams.h"
#include "platform/core/Event.h"
#include "platform/core/PersistentSingleton.h"
#include "platform/sdk/AnalyticsProperties.h"

namespace TarnGame::Menu {

class AmplitudeService : public TarnEngine::PersistentSingleton<AmplitudeService> {
public:
    // Authored API key; empty takes the settings' key. Never logged.
    std::string ApiKey;

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Sets up the SDK and subscribes to the hub, once per run: a second call (or a call on a
    // duplicate) neither sets up nor subscribes again, so no event is sent twice.
    void Initialize();
    bool IsInitialized() const { return _initialized; }

    void LogSingleEvent(const std::string& name);
    void LogParametrisedEvent(const std::string& name, const std::optional<std::string>& parameterName,
                              const std::optional<std::string>& parameterValue);
    void LogMultipleParametrisedEvent(const std::string& name, const Analytics::EventParams& properties);

    // The property map an event is logged with (enumeration members by name).
    static TarnEngine::AnalyticsProperties ParametrisedProperties(
        const std::string& name, const std::optional<std::string>& parameterName,
        const std::optional<std::string>& parameterValue);
    static TarnEngine::AnalyticsProperties ToProperties(const Analytics::EventParams& params);

private:
    void SetupAmplitude();
    void SubscribeToEvents();
    void UnsubscribeFromEvents();

    bool _initialized = false;
    TarnEngine::SubscriptionId _single = 0, _parametrised = 0, _multiple = 0;
};

}  // namespace TarnGame::Menu
