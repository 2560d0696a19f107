// The browser address each opener request becomes, and the recorder that stands in for the
// browser in tests and headless runs.
#include <gtest/gtest.h>

#include "platform/net/UrlOpener.h"

using namespace TarnEngine;

TEST(UrlOpeners, StoreLinksBecomeTheStoreWebPageAndOddAddressesAreRefused) {
    struct Case {
        const char* url;
        const char* address;  // "" refused
    };
    const Case cases[] = {
        {"market://details?id=com.tarn.game", "https://play.google.com/store/apps/details?id=com.tarn.game"},
        {"https://example.org/tarn", "https://example.org/tarn"},
        {"http://example.org/", "http://example.org/"},
        {"market://details?id=", ""},                     // no id
        {"market://details?id=com.tarn;rm -rf", ""},      // not a package id
        {"market://details?id=com.tarn&referrer=x", ""},  // more than the id
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(SystemUrlOpener::BrowserAddress(c.url), c.address) << c.url;
    SystemUrlOpener system;
    EXPECT_FALSE(system.Open("file:///etc/passwd"));
}

TEST(UrlOpeners, TheRecorderIsCurrentUntilStartUpChoosesAndKeepsWhatItOpened) {
    UrlOpener::Use(nullptr);
    RecordingUrlOpener* rec = RecordingUrlOpener::CurrentRecorder();
    ASSERT_NE(rec, nullptr);
    EXPECT_TRUE(UrlOpener::OpenCurrent("market://details?id=com.tarn.game"));
    EXPECT_TRUE(UrlOpener::OpenCurrent("https://example.org/"));
    EXPECT_EQ(rec->opened(),
              (std::vector<std::string>{"market://details?id=com.tarn.game", "https://example.org/"}));
    UrlOpener::Use(std::make_unique<SystemUrlOpener>());
    EXPECT_EQ(RecordingUrlOpener::CurrentRecorder(), nullptr);
    UrlOpener::Use(nullptr);
}
