/*
 * Finds out whether the site answers and tells the game through an event. The address is resolved
 * once, on first use, and kept with the offline switch in file-level variables shared by all
 * callers. CheckInternet reads both while its routine runs, so SetSite and SetForcedOffline must
 * come before it to count.
 */
#include "flow/InternetConnection.h"

#include <cstdlib>
#include <memory>

#include "platform/core/Application.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"
#include "platform/net/WebRequest.h"

namespace TarnGame {
namespace {
std::string g_site;
bool g_siteLoaded = false;
bool g_offline = false;
}  // namespace

std::string InternetConnection::Site() {
    if (!g_siteLoaded) {
        g_siteLoaded = true;
        g_site = kDefaultSite;
        std::string path = TarnEngine::Application::AssetPath("settings/game.json");
        if (auto json = TarnEngine::LoadJsonFile(path)) {
            if (json->is_object())
                g_site = TarnEngine::JsonString(*json, "site", g_site, path, false);
            else
                TarnEngine::Log::Error(path + ": must be an object with the field 'site'; using " + g_site);
        }
        // Applied last, so a non-empty variable beats the file; an empty one counts as unset.
        if (const char* env = std::getenv("TARN_SITE"); env && *env) g_site = env;  // tests, support
    }
    return g_site;
}

void InternetConnection::SetSite(const std::string& url) {
    g_site = url;
    // Without this the first Site() would load the settings and overwrite the address just set.
    g_siteLoaded = true;
}

void InternetConnection::SetForcedOffline(bool offline) {
    g_offline = offline;
}

TarnEngine::Routine InternetConnection::CheckInternet() {
    // Stays true when forced offline or when Get returns no request, so both count as no
    // connection.
    bool failed = true;
    // Kept at the routine's top scope and polled through a raw pointer: the request lives
    // exactly as long as this routine's frame.
    std::shared_ptr<TarnEngine::WebRequest> request;
    if (!g_offline) request = TarnEngine::WebRequest::Get(Site());
    if (request) {
        TarnEngine::WebRequest* pending = request.get();
        co_await TarnEngine::WaitUntil([pending] { return pending->isDone(); });
        failed = request->hasError();
        if (failed) TarnEngine::Log::Info("Connectivity check failed: " + request->error());
    }
    co_await TarnEngine::WaitForSeconds(2.0);
    co_await TarnEngine::EndOfFrame();
    if (failed)
        GameInitializerUIEvents::SendNoConnection();
    else
        GameInitializerUIEvents::SendHasConnection();
}

}  // namespace TarnGame
