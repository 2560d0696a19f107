/*
 * Forwards the three kinds of hub event to the product-analytics SDK, turning their parameters
 * into its property map on the way. Awake only registers the singleton; Initialize configures the
 * SDK first and subscribes second, so no hub event is forwarded ahead of the Init call. After that
 * each raise runs the matching Log method until OnDestroy unsubscribes. The _initialized flag
 * guards the pause, quit and destroy hooks, so an instance that was not set up leaves the shared
 * SDK alone.
 */
#include "analytics/AmplitudeService.h"

#include "analytics/AnalyticsEvents.h"
#include "analytics/AnalyticsSettings.h"
#include "platform/sdk/AnalyticsProviders.h"

namespace TarnGame::Menu {
using Analytics::AnalyticsEvents;
using TarnEngine::AnalyticsProperties;
using TarnEngine::AnalyticsProviders;

void AmplitudeService::Awake() {
    RegisterSingleton();
}

void AmplitudeService::Initialize() {
    if (IsDuplicate()) {
        // A duplicate hands the call to the live instance, so a caller holding the wrong copy
        // still gets the service started. The test against this keeps the call from recursing
        // without end.
        if (AmplitudeService* live = Instance(); live && live != this) live->Initialize();
        return;
    }
    if (_initialized) return;
    _initialized = true;
    SetupAmplitude();
    SubscribeToEvents();
}

void AmplitudeService::SetupAmplitude() {
    Analytics::AnalyticsSettings settings = Analytics::AnalyticsSettings::Load();
    TarnEngine::ProductAnalytics& sdk = AnalyticsProviders::Product();
    // The server, logging and session options are set ahead of Init so that they are in place when
    // the SDK starts. An empty URL leaves the SDK's own server choice untouched.
    if (!settings.productServerUrl.empty()) sdk.SetServerUrl(settings.productServerUrl);
    sdk.SetLogging(true);
    sdk.TrackSessionEvents(true);
    sdk.Init(ApiKey.empty() ? settings.productApiKey : ApiKey);
}

void AmplitudeService::SubscribeToEvents() {
    // The handlers capture this, so the ids are kept for UnsubscribeFromEvents; a handler that
    // outlived the object would use a dangling pointer.
    _single = AnalyticsEvents::OnSingleEventTriggered.Subscribe(
        [this](const std::string& n) { LogSingleEvent(n); });
    _parametrised = AnalyticsEvents::OnParametrisedEventTriggered.Subscribe(
        [this](const std::string& n, const std::optional<std::string>& p,
               const std::optional<std::string>& v) { LogParametrisedEvent(n, p, v); });
    _multiple = AnalyticsEvents::OnMultipleParametrisedEventTriggered.Subscribe(
        [this](const std::string& n, const Analytics::EventParams& p) {
            LogMultipleParametrisedEvent(n, p);
        });
}

void AmplitudeService::UnsubscribeFromEvents() {
    AnalyticsEvents::OnSingleEventTriggered.Unsubscribe(_single);
    AnalyticsEvents::OnParametrisedEventTriggered.Unsubscribe(_parametrised);
    AnalyticsEvents::OnMultipleParametrisedEventTriggered.Unsubscribe(_multiple);
    _single = _parametrised = _multiple = 0;
}

void AmplitudeService::OnDestroy() {
    // Initialize returns early on a duplicate without setting the flag, so destroying that copy
    // does not shut down the SDK under the live instance.
    if (!_initialized) return;
    UnsubscribeFromEvents();
    AnalyticsProviders::Product().Shutdown();
}

void AmplitudeService::OnApplicationPause(bool paused) {
    if (_initialized) AnalyticsProviders::Product().ApplicationPaused(paused);
}

void AmplitudeService::OnApplicationQuit() {
    if (_initialized) AnalyticsProviders::Product().Shutdown();
}

void AmplitudeService::LogSingleEvent(const std::string& name) {
    AnalyticsProviders::Product().LogEvent(name);
}

void AmplitudeService::LogParametrisedEvent(const std::string& name,
                                            const std::optional<std::string>& parameterName,
                                            const std::optional<std::string>& parameterValue) {
    AnalyticsProviders::Product().LogEvent(name, ParametrisedProperties(name, parameterName, parameterValue));
}

void AmplitudeService::LogMultipleParametrisedEvent(const std::string& name,
                                                    const Analytics::EventParams& properties) {
    AnalyticsProviders::Product().LogEvent(name, ToProperties(properties));
}

AnalyticsProperties AmplitudeService::ParametrisedProperties(
    const std::string& name, const std::optional<std::string>& parameterName,
    const std::optional<std::string>& parameterValue) {
    // No parameter name: the event's own name is the key; no value: the key is the value.
    std::string key = parameterName.value_or(name);
    // For an event "Pause" with neither part the map is {Pause: Pause}. With only the parameter
    // name "ButtonName" it is {ButtonName: ButtonName}, and adding the value "Close" makes it
    // {ButtonName: Close}.
    std::string value = parameterValue.value_or(key);
    return AnalyticsProperties{{key, value}};
}

AnalyticsProperties AmplitudeService::ToProperties(const Analytics::EventParams& params) {
    AnalyticsProperties out;
    for (const auto& entry : params) {
        const auto& key =
            entry.first;  // named references: clang before 16 cannot capture structured bindings
        const auto& value = entry.second;
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                // Has to be if constexpr: the lambda is compiled once per alternative, and v.name
                // would not compile for a type without that member. The other alternatives keep
                // their own type when passed to Set.
                if constexpr (std::is_same_v<V, Analytics::EnumMember>)
                    out.Set(key, v.name);
                else
                    out.Set(key, v);
            },
            value.storage());
    }
    return out;
}

}  // namespace TarnGame::Menu
