// The spin's collection animation (the ring of icons, the progress it reports, no icons at
// all) and the reward tables file: what it refuses, and the tables the game then falls back on.
#include <gtest/gtest.h>

#include <vector>

#include "platform/app/HeadlessHarness.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "rewards/QueueCollectionAnimation.h"
#include "scenes/RewardsContent.h"

using namespace TarnEngine;
using namespace TarnGame;

// Each case runs in its own harness with an empty scene and follows one animation from start to
// finish. With zero or a negative number of icons the animation must still report a full ratio and
// complete once, so a listener waiting for the end is never left hanging.
TEST(QueueCollection, FourIconsReportQuartersThenComplete) {
    struct Case {
        int icons;
        std::vector<float> expected;
    } cases[] = {{4, {0.25f, 0.5f, 0.75f, 1.0f}}, {1, {1.0f}}, {0, {1.0f}}, {-3, {1.0f}}};
    for (const Case& c : cases) {
        HeadlessHarness h;
        h.LoadScene("Empty");
        GameObject* go = GameObject::Create("Collection");
        auto* q = go->AddComponent<Menu::QueueCollectionAnimation>();
        // The icon count and deviation are set before StartAnimation, which creates the icons from
        // them.
        q->_animationData.SpawnCollectiblesNumber = c.icons;
        // No random spread, so the angles checked below can be compared with exact multiples of
        // 90.
        q->_animationData.PossibleAngleDeviation = 0;
        GameObject* target = GameObject::Create("Target");
        target->transform.SetPosition({300, 200, 0});
        std::vector<float> ratios;
        int completes = 0;
        bool lastBeforeComplete = false;
        // Both subscriptions come before the start, so reports made at once, for instance when
        // there are no icons to wait for, are not missed.
        q->OnCollectibleReachedTarget.Subscribe([&](float r) { ratios.push_back(r); });
        // Records at the moment of completion whether the full ratio had already been reported,
        // which pins the order of the two events and not just their number.
        q->OnComplete.Subscribe([&] {
            ++completes;
            lastBeforeComplete = !ratios.empty() && ratios.back() == 1.0f;
        });
        q->StartAnimation(target);
        if (c.icons == 4) {
            // The icons point round the ring: 90, 180, 270 and 360 degrees.
            std::vector<float> angles;
            // Read before any frame runs, while the icons are still children of the animation's
            // object.
            for (Transform* child : go->transform.children()) angles.push_back(child->eulerAngles().z);
            // Stops the test here on a wrong count, since the lines below index into the list.
            ASSERT_EQ(angles.size(), 4u);
            EXPECT_NEAR(angles[0], 90, 0.1f);
            EXPECT_NEAR(angles[2], 270, 0.1f);
        }
        h.RunFor(3);
        // Exact float comparison works because quarters have exact binary values.
        EXPECT_EQ(ratios, c.expected) << c.icons;
        EXPECT_EQ(completes, 1) << c.icons;
        EXPECT_TRUE(lastBeforeComplete) << c.icons;
        EXPECT_TRUE(go->transform.children().empty()) << c.icons;  // every icon destroyed on arrival
    }
}

// Starts from one valid text, then breaks a single value at a time and expects Parse to fail and
// the log to give the path of the bad field.
TEST(RewardsContentFile, RefusesBadTablesAndNamesTheField) {
    const std::string good = R"({"daily":{"countdown":{"hours":24},"days":[{"kind":"dollars","amount":100},
        {"kind":"car","car":2,"dollarsIfOwned":50}]},"spin":{"freeSpinHours":24,"pieces":[
        {"kind":"dollars","amount":10,"threshold":0.5},{"kind":"nothing","threshold":1}],
        "guaranteedCars":[{"spins":3,"car":1}]}})";
    Scenes::RewardsContent c;
    // The 4 is the number of cars the tables may refer to: car 2 passes here, while car 9 is
    // refused below.
    ASSERT_TRUE(Scenes::RewardsContent::Parse(good, "good.json", 4, c));
    ASSERT_EQ(c.days.size(), 2u);
    EXPECT_EQ(c.days[1].kind, Scenes::DayPrize::Kind::Car);
    EXPECT_EQ(c.days[1].dollarsIfOwned, 50);
    ASSERT_EQ(c.pieces.size(), 2u);
    // The file's "nothing" becomes the None reward, and its threshold is what ends up in Weight.
    EXPECT_EQ(c.pieces[1].RewardType, Menu::Rewards::None);
    EXPECT_FLOAT_EQ(c.pieces[0].Weight, 0.5f);
    ASSERT_EQ(c.guaranteed.size(), 1u);
    EXPECT_EQ(c.guaranteed[0].OpenAtSpins, 3);

    // A replacement from the first text to the second, and the field path the log must mention.
    // Each result is still well-formed JSON, so the refusal comes from the value and not from the
    // syntax; the empty pieces case, for example, moves the old entries under another key.
    struct Case {
        const char* from;
        const char* to;
        const char* mentions;
    } cases[] = {
        {R"("car":2,)", R"("car":9,)", "daily.days[1].car"},            // past the roster
        {R"("amount":100)", R"("amount":-5)", "daily.days[0].amount"},  // negative pay
        {R"("hours":24})", R"("hours":0})", "daily.countdown"},         // claimable every frame
        {R"("threshold":0.5)", R"("threshold":1.5)", "spin.pieces[0].threshold"},
        {R"({"kind":"nothing","threshold":1})", R"({"kind":"jackpot","threshold":1})", "spin.pieces[1].kind"},
        {R"("pieces":[)", R"("pieces":[],"x":[)", "spin.pieces"},  // no pieces: nothing to land on
        {R"("spins":3)", R"("spins":0)", "spin.guaranteedCars[0].spins"},
        {R"("freeSpinHours":24)", R"("freeSpinHours":"daily")", "spin.freeSpinHours"},
    };
    for (const Case& k : cases) {
        // A new copy each time keeps earlier damage out, so the field named in the log is the one
        // just broken.
        std::string text = good;
        const size_t at = text.find(k.from);
        // If the valid text is edited and a pattern no longer matches, the case stops here instead
        // of parsing undamaged text.
        ASSERT_NE(at, std::string::npos) << k.from;
        text.replace(at, std::string(k.from).size(), k.to);
        // Created anew for every case, so a message from an earlier one can't satisfy the check.
        LogCapture logs;
        Scenes::RewardsContent out;
        EXPECT_FALSE(Scenes::RewardsContent::Parse(text, "bad.json", 4, out)) << k.to;
        EXPECT_TRUE(logs.Contains(k.mentions)) << k.to;
    }
    // The shipped file reads, and the fallback tables are complete.
    HeadlessHarness h;
    // The shipped file and the built-in tables go through the same checks, so changing the number
    // of days, pieces or guaranteed cars in one means changing the other and the counts here.
    for (const Scenes::RewardsContent& t :
         {Scenes::RewardsContent::Load(Application::AssetPath("settings/rewards.json"), 8),
          Scenes::RewardsContent::Defaults()}) {
        EXPECT_EQ(t.days.size(), 7u);
        EXPECT_EQ(t.pieces.size(), 6u);
        EXPECT_EQ(t.guaranteed.size(), 2u);
    }
}
