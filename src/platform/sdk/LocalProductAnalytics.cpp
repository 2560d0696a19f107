/*
 * Journals product analytics calls and tracks periods of use. Settings may be changed before Init,
 * but events need Init first and are dropped after Shutdown. Init starts a period,
 * ApplicationPaused ends or restarts it, and Shutdown ends the last one. TrackSessionEvents must
 * precede Init for the first SessionStart line to appear, since the flag is read when the period
 * starts.
 */
#include "platform/sdk/LocalProductAnalytics.h"

#include "platform/core/Log.h"

namespace TarnEngine {

LocalProductAnalytics::LocalProductAnalytics() : _journal("product", kFileName) {}

void LocalProductAnalytics::SetServerUrl(const std::string& url) {
    _serverUrlSet = !url.empty();
    _journal.Write("SetServerUrl", {{"serverUrlSet", _serverUrlSet}});
}

void LocalProductAnalytics::SetLogging(bool enabled) {
    _logging = enabled;
    _journal.Write("SetLogging", {{"enabled", enabled}});
}

void LocalProductAnalytics::TrackSessionEvents(bool enabled) {
    _trackSessions = enabled;
    _journal.Write("TrackSessionEvents", {{"enabled", enabled}});
}

void LocalProductAnalytics::Init(const std::string& apiKey) {
    if (_initialized) {
        // Qualified because the member function Log hides the logger class of the same name in
        // here.
        TarnEngine::Log::Warning("Product analytics: Init called again; ignored");
        return;
    }
    _initialized = true;
    _shutDown = false;
    _journal.Write("Init", {{"apiKeySet", !apiKey.empty()}, {"serverUrlSet", _serverUrlSet}});
    StartSession();
}

void LocalProductAnalytics::LogEvent(const std::string& name) {
    Log(name, nullptr);
}
void LocalProductAnalytics::LogEvent(const std::string& name, const AnalyticsProperties& properties) {
    Log(name, &properties);
}

void LocalProductAnalytics::Log(const std::string& name, const AnalyticsProperties* properties) {
    if (!_initialized || _shutDown) {
        TarnEngine::Log::Warning("Product analytics: event '" + name + "' logged before Init; dropped");
        return;
    }
    nlohmann::ordered_json payload;
    payload["event"] = name;
    // A null pointer, from the overload without properties, leaves the key out altogether.
    if (properties) payload["properties"] = ToJson(*properties);
    _journal.Write("LogEvent", std::move(payload));
    if (_logging) TarnEngine::Log::Info("Product analytics: " + name);
}

void LocalProductAnalytics::ApplicationPaused(bool paused) {
    if (!_initialized || _shutDown) return;
    if (paused)
        EndSession();
    else if (!_inSession) {
        // A resume without a pause before it is ignored. NewSession goes first so that the
        // SessionStart line is written after the journal has switched.
        _journal.NewSession();
        StartSession();
    }
}

void LocalProductAnalytics::Shutdown() {
    if (!_initialized || _shutDown) return;
    EndSession();
    _shutDown = true;
}

void LocalProductAnalytics::StartSession() {
    _inSession = true;
    if (_trackSessions) _journal.Write("SessionStart", nlohmann::ordered_json::object());
}

void LocalProductAnalytics::EndSession() {
    // Makes repeated ends harmless: a pause followed by Shutdown writes one SessionEnd, not two.
    // The state is kept even with tracking off.
    if (!_inSession) return;
    _inSession = false;
    if (_trackSessions) _journal.Write("SessionEnd", nlohmann::ordered_json::object());
}

}  // namespace TarnEngine
