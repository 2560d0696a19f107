// The screenshot scene of the local SDK screens: every screen sits in its frame, reachable by
// the pointer through the frame's scale, and comes back after it closes or is answered.
#include <gtest/gtest.h>

#include "platform/app/HeadlessHarness.h"
#include "platform/core/Runtime.h"
#include "platform/ui/UiTestDriver.h"

using namespace TarnEngine;

namespace {

TEST(AdsGallery, ShowsEveryScreenInItsFrameAndOpensThemAgain) {
    HeadlessHarness h;
    h.LoadScene("AdsGallery");
    h.RunFor(0.5);
    Runtime& rt = h.runtime();
    for (const char* path :
         {"Canvas/ConsentFrame/Dialog/Accept", "Canvas/InterstitialFrame/Interstitial/Close",
          "Canvas/RewardedFrame/Rewarded/Close", "Canvas/BannerFrame/Banner"}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(UiTest::IsReachable(rt, path));
    }
    EXPECT_EQ(rt.Find("LocalAds"), nullptr) << "the screens' own roots are dropped";
    EXPECT_EQ(rt.Find("LocalConsent"), nullptr);

    // Answering the dialog takes only the dialog away; the gallery opens a new one.
    ASSERT_TRUE(UiTest::Click(rt, "Canvas/ConsentFrame/Dialog/Accept"));
    h.RunFor(0.1);
    ASSERT_NE(rt.Find("Canvas/ConsentFrame/Game"), nullptr);
    EXPECT_NE(rt.Find("Canvas/ConsentFrame/Dialog"), nullptr);
    // The rewarded video closed early is replaced by a fresh one.
    ASSERT_TRUE(UiTest::Click(rt, "Canvas/RewardedFrame/Rewarded/Close"));
    h.RunFor(0.1);
    EXPECT_NE(rt.Find("Canvas/RewardedFrame/Rewarded/Progress/Fill"), nullptr);
}

}  // namespace
