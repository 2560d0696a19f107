// The boot screen offline, as a new player meets it: the no-connection popup waits until the
// consent question is answered, Retry says that it checks and what came back, a loading sign
// fills, and the garage follows the short slideshow.
#include <gtest/gtest.h>

#include "flow/InternetConnection.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/sdk/AdMediation.h"
#include "platform/sdk/ConsentProvider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestDriver.h"

using namespace TarnEngine;
using namespace TarnGame;

namespace {

constexpr const char* kPopup = "ConnectionCanvas/RetryConnectionPopup";
const std::string kRetry = std::string(kPopup) + "/Retry";

TEST(BootScreen, OfflineRetryWaitsForConsentAndAnswersEveryPress) {
    AdMediation::Use(nullptr);
    ConsentProvider::Use(nullptr);
    HeadlessHarness h;  // the player answers the consent dialog
    InternetConnection::SetForcedOffline(true);
    Runtime& rt = h.runtime();
    h.LoadScene("GameInitializer");
    auto shown = [&](const std::string& path) {
        GameObject* go = rt.Find(path);
        return go && go->activeInHierarchy();
    };
    auto text = [&](const std::string& path) {
        GameObject* go = rt.Find(path);
        Text* t = go ? go->GetComponent<Text>() : nullptr;
        return t ? t->text : std::string("<missing>");
    };
    ASSERT_TRUE(h.RunUntil([&] { return rt.Find("LocalConsent/Dialog/Accept") != nullptr; }, 3));
    h.RunFor(5);  // a check would long have failed by now
    EXPECT_FALSE(shown(kPopup)) << "nothing under the consent dialog";
    EXPECT_TRUE(shown("LoadingCanvas/Loading"));
    ASSERT_TRUE(UiTest::Click(rt, "LocalConsent/Dialog/Accept"));
    ASSERT_TRUE(h.RunUntil([&] { return shown(kPopup); }, 5));
    EXPECT_EQ(text(std::string(kPopup) + "/Caption"), "No internet connection");
    EXPECT_GT(rt.Find("LoadingCanvas/Loading/Track/Fill")->GetComponent<Image>()->fillAmount(), 0.0f);

    ASSERT_TRUE(UiTest::Click(rt, kRetry));
    EXPECT_EQ(text(kRetry + "/Text"), "Checking...");
    EXPECT_FALSE(rt.Find(kRetry)->GetComponent<Button>()->interactable()) << "one check at a time";
    ASSERT_TRUE(h.RunUntil([&] { return text(kRetry + "/Text") == "Retry"; }, 5));
    EXPECT_EQ(text(std::string(kPopup) + "/Caption"), "Still no internet connection");
    EXPECT_TRUE(rt.Find(kRetry)->GetComponent<Button>()->interactable());

    // Offline, the boot still goes on to the garage, shortly after the slideshow.
    ASSERT_TRUE(h.RunUntil([&] { return rt.ActiveScene().name() == "Garage"; }, 15));
    EXPECT_TRUE(h.logs().Errors().empty()) << h.logs().Errors()[0];
    InternetConnection::SetForcedOffline(false);
}

}  // namespace
