#pragma once
// The connectivity check and its two static events.
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Routine.h"

namespace TarnGame {

class GameInitializerUIEvents {
public:
    static inline TarnEngine::Event<> OnNoConnection;
    static inline TarnEngine::Event<> OnHasConnection;
    static void SendNoConnection() { OnNoConnection.Raise(); }
    static void SendHasConnection() { OnHasConnection.Raise(); }
};

class InternetConnection {
public:
    // The address the check requests: $TARN_SITE, else the "site" of assets/settings/game.json,
    // else the built-in default (an HTTPS address).
    static std::string Site();
    static void SetSite(const std::string& url);
    // --network down: the check fails at once without a request.
    static void SetForcedOffline(bool offline);

    // GET Site, wait for it, wait 2 s, wait for the end of the frame, then raise exactly one of
    // OnNoConnection / OnHasConnection. Run it with StartRoutine.
    static TarnEngine::Routine CheckInternet();

    static constexpr const char* kDefaultSite = "https://example.com/";
};

}  // namespace TarnGame
