// The connectivity request against a local HTTP server (the machine has no outside network).
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/net/WebRequest.h"
#include "support/LocalHttpServer.h"

using namespace TarnEngine;
using TarnTest::LocalServer;

namespace {

// Polls up to 500 times, 10 ms apart, so it gives up after about 5 s. The last isDone call counts
// a request that finished during the final sleep.
bool WaitDone(const std::shared_ptr<WebRequest>& r) {
    for (int i = 0; i < 500 && !r->isDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return r->isDone();
}

}  // namespace

TEST(WebRequests, LocalServerUpAnswersWithoutError) {
    LocalServer server(200);
    auto r = WebRequest::Get(server.Url(), 5);
    ASSERT_TRUE(WaitDone(r));
    EXPECT_FALSE(r->hasError()) << r->error();
    EXPECT_EQ(r->statusCode(), 200);
}

TEST(WebRequests, ServerErrorStatusAndRefusedConnectionAreErrors) {
    {
        // A status outside success is an error, yet the code the server sent stays readable.
        LocalServer server(503);
        auto r = WebRequest::Get(server.Url(), 5);
        ASSERT_TRUE(WaitDone(r));
        EXPECT_TRUE(r->hasError());
        EXPECT_EQ(r->statusCode(), 503);
    }
    int port;
    {
        LocalServer gone(200);  // take a free port, then close it
        port = std::stoi(gone.Url().substr(17));
    }
    auto r = WebRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/", 2);
    ASSERT_TRUE(WaitDone(r));
    EXPECT_TRUE(r->hasError());
}

TEST(WebRequests, NonWebSchemesFailWithoutNetwork) {
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/", "gopher://x", ""}) {
        auto r = WebRequest::Get(url);
        // Checked without waiting: a refused scheme must be finished when Get returns.
        EXPECT_TRUE(r->isDone());
        EXPECT_TRUE(r->hasError()) << url;
    }
    EXPECT_FALSE(OpenUrl("file:///etc/passwd"));
}
