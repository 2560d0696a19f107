// The connectivity check raises exactly one event, 2 s (and one frame) after the request ends.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "flow/InternetConnection.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "support/LocalHttpServer.h"

using namespace TarnEngine;
using namespace TarnGame;

namespace {
// An empty component that only gives the check's coroutine something to run on.
struct Host : Component {};

struct Outcome {
    int has = 0, no = 0;
    // Stays -1 if no event came.
    double at = -1;
};

// Runs one check to its event and reports what arrived. The site is static state and stays set
// afterwards, so each call sets it anew; forced offline is put back to false.
Outcome RunCheck(const std::string& site, bool offline = false) {
    Runtime rt;
    InternetConnection::SetSite(site);
    InternetConnection::SetForcedOffline(offline);
    Outcome o;
    auto a = GameInitializerUIEvents::OnHasConnection.Subscribe([&] {
        ++o.has;
        o.at = Time::time();
    });
    auto b = GameInitializerUIEvents::OnNoConnection.Subscribe([&] {
        ++o.no;
        o.at = Time::time();
    });
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    host->StartRoutine(InternetConnection::CheckInternet());
    // The request runs in real time on a worker thread; frames are 0.1 s of game time.
    for (int i = 0; i < 400 && o.has + o.no == 0; ++i) {
        // At most 400 turns: 40 s of game time, but at least 2 s of real time for the worker
        // thread to answer.
        rt.Frame(0.1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    for (int i = 0; i < 30; ++i) rt.Frame(0.1);  // nothing more arrives
    // Both handlers capture the local o by reference, so they must be gone before it is.
    GameInitializerUIEvents::OnHasConnection.Unsubscribe(a);
    GameInitializerUIEvents::OnNoConnection.Unsubscribe(b);
    InternetConnection::SetForcedOffline(false);
    return o;
}
}  // namespace

TEST(ConnectivityCheck, LocalServerUpRaisesHasConnectionOnce) {
    TarnTest::LocalServer server(200);
    Outcome o = RunCheck(server.Url());
    EXPECT_EQ(o.has, 1);
    EXPECT_EQ(o.no, 0);
    EXPECT_GE(o.at, 2.0) << "2 s wait after the request";
}

TEST(ConnectivityCheck, ServerDownOrForcedOfflineRaisesNoConnectionOnce) {
    int port;
    {
        TarnTest::LocalServer gone(200);
        // The text before the port is 17 characters long; stoi then reads the digits and stops at
        // the slash. Leaving the block destroys the server, so nothing should answer on that port.
        port = std::stoi(gone.Url().substr(17));
    }
    Outcome down = RunCheck("http://127.0.0.1:" + std::to_string(port) + "/");
    EXPECT_EQ(down.no, 1);
    EXPECT_EQ(down.has, 0);
    Outcome offline = RunCheck("http://127.0.0.1:1/", true);
    EXPECT_EQ(offline.no, 1);
    EXPECT_NEAR(offline.at, 2.0, 0.11) << "no request: 2 s and one frame";
}
