// The scenes' CAMERA buttons: each steps its views in order (the first view again after the
// last), shows one at a time, and the drag-to-look orbit turns only while it is shown, at its
// radius round what it watches; the chase views sit near that car.
#include <gtest/gtest.h>

#include "controls/CameraMove.h"
#include "controls/CameraSwitch.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/UiTestDriver.h"

namespace TarnTest {
namespace {

using namespace TarnEngine;
using namespace TarnGame;

struct ViewsCase {
    const char* scene;
    const char* button;
};
class SceneViews : public ::testing::TestWithParam<ViewsCase> {};

TEST_P(SceneViews, TheCameraButtonStepsChaseOrbitAndBack) {
    HeadlessHarness h;
    h.LoadScene(GetParam().scene);
    h.RunFor(0.5);
    Runtime& rt = h.runtime();
    auto* views = rt.FindObjectOfType<CameraSwitch>();
    ASSERT_NE(views, nullptr);
    ASSERT_EQ(views->cameras.size(), 3u);
    auto* orbit = views->cameras[2]->GetComponent<CameraMove>();
    ASSERT_NE(orbit, nullptr);
    // Twice round: the orbit finds what it watches when it is first shown.
    for (int shown : {1, 2, 0, 1, 2, 0}) {
        ASSERT_TRUE(UiTest::Click(rt, GetParam().button)) << shown;
        h.RunFor(0.6);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(views->cameras[i]->activeSelf(), i == shown) << shown << " " << i;
        EXPECT_EQ(orbit->canDrag, shown == 2) << shown;
        if (!orbit->target) {
            EXPECT_EQ(shown, 1) << "the orbit has been shown: it watches something";
            continue;
        }
        const Vec3 watched = orbit->target->position();
        EXPECT_LT(glm::distance(views->cameras[shown]->transform.position(), watched), 20) << shown;
        if (shown == 2)
            EXPECT_NEAR(glm::distance(orbit->transform()->position(), watched + Vec3(0, orbit->yOffset, 0)),
                        orbit->distance, 0.05f);
    }
}
INSTANTIATE_TEST_SUITE_P(Scenes, SceneViews,
                         ::testing::Values(ViewsCase{"FreeMode", "FreeDriveCanvas/CameraButton"},
                                           ViewsCase{"DamageGallery", "DamageCanvas/CameraButton"}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace TarnTest
