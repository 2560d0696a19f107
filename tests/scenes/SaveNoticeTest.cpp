// The on-screen notice that this session's progress cannot be saved: every game run carries it;
// it is shown once over whatever scene is open when the store cannot write, closed by OK or by
// itself, and never for a healthy store.
#include <gtest/gtest.h>

#include <fstream>

#include "flow/SaveNotice.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestDriver.h"
#include "support/TestSupport.h"

using namespace TarnEngine;
using namespace TarnGame;

namespace {

constexpr const char* kPanel = "SaveNotice/SaveNoticeCanvas/SaveNotice";

struct NoticeRig {
    HeadlessHarness h;
    TarnTest::TempDir dir;
    PreferenceStore broken;
    SaveNotice* notice = nullptr;
    explicit NoticeRig(bool healthy) {
        if (!healthy) {
            // A data "directory" that is a file: nothing can be saved this session.
            const std::string file = (dir.path() / "not-a-dir").string();
            std::ofstream(file) << "x";
            broken.Open(file);
            PlayerPrefs::Use(&broken);
        }
        h.LoadScene("Empty");
        GameObject* go = h.runtime().Find("SaveNotice");
        notice = go ? go->GetComponent<SaveNotice>() : nullptr;
    }
    ~NoticeRig() { PlayerPrefs::Use(h.app().prefs()); }
    std::string Title() {
        GameObject* title = h.runtime().Find(std::string(kPanel) + "/Title");
        return title ? title->GetComponent<Text>()->text : "";
    }
};

TEST(SaveNotice, AHealthyStoreShowsNothing) {
    NoticeRig r(true);
    ASSERT_NE(r.notice, nullptr);  // the game creates it at start
    r.h.RunFor(1);
    EXPECT_FALSE(r.notice->IsShown());
    EXPECT_EQ(r.h.runtime().Find(kPanel), nullptr);
}

TEST(SaveNotice, ShownOnceAcrossScenesClosedByOkThenNeverAgain) {
    NoticeRig r(false);
    ASSERT_NE(r.notice, nullptr);
    r.h.RunFor(0.1);
    ASSERT_TRUE(r.notice->IsShown());
    EXPECT_EQ(r.Title(), "Progress cannot be saved");
    EXPECT_NE(r.notice->ShownReason().find("cannot be used"), std::string::npos);
    r.h.LoadScene("Garage");  // the notice stays over the next scene
    r.h.RunFor(0.5);
    EXPECT_TRUE(r.notice->IsShown());
    ASSERT_TRUE(UiTest::Click(r.h.runtime(), std::string(kPanel) + "/OkButton"));
    r.h.RunFor(0.1);
    EXPECT_FALSE(r.notice->IsShown());
    r.h.LoadScene("Empty");
    r.h.RunFor(20);
    EXPECT_FALSE(r.notice->IsShown());  // once per session
}

TEST(SaveNotice, ClosesItselfAfterItsTime) {
    NoticeRig r(false);
    r.h.RunFor(0.1);
    ASSERT_TRUE(r.notice && r.notice->IsShown());
    r.h.RunFor(r.notice->showSeconds - 1);
    EXPECT_TRUE(r.notice->IsShown());
    r.h.RunFor(1.2);
    EXPECT_FALSE(r.notice->IsShown());
}

}  // namespace
