// The button tick: one per click of a live button in any scene, none for a greyed button, and
// one sound object per scene however many canvases it has.
#include <gtest/gtest.h>

#include "platform/app/HeadlessHarness.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiTestDriver.h"
#include "scenes/UiClickSound.h"

using namespace TarnEngine;
using namespace TarnGame;

namespace {

TEST(UiClick, ALiveButtonTicksOnceAndAGreyedOneNever) {
    AppOptions options;
    options.consent = "accept";
    HeadlessHarness h(options);
    h.LoadScene("Garage");
    h.RunFor(0.5);
    Runtime& rt = h.runtime();
    ASSERT_EQ(rt.FindObjectsOfType<UiClickSound>().size(), 1u);  // the garage has several canvases
    GameObject* sound = rt.Find(UiClickSound::ObjectName);
    ASSERT_NE(sound, nullptr);
    AudioSource* source = sound->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);

    struct Case {
        const char* path;
        bool live;
        int ticks;
    };
    const Case cases[] = {{"GarageCanvas/SelectRight", true, 1}, {"GarageCanvas/SelectRight", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.live ? " live" : " greyed"));
        h.RunFor(0.5);  // the last tick has ended
        ASSERT_EQ(source->playingOneShots(), 0);
        rt.Find(c.path)->GetComponent<Button>()->SetInteractable(c.live);
        UiTest::Click(rt, c.path);
        EXPECT_EQ(source->playingOneShots(), c.ticks);
    }
}

}  // namespace
