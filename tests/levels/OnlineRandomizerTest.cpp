// The players-online counter: seeded walks stay inside the range, and a range narrower than
// the smallest step ends clamped after the bounded redraws instead of spinning.
#include <gtest/gtest.h>

#include "levels/OnlineRandomizer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

using namespace TarnEngine;
using namespace TarnGame::Game;

TEST(OnlineRandomizer, WalksStayInRangeAndNarrowRangesClamp) {
    Runtime rt;
    GameObject* go = GameObject::Create("Online");
    auto* r = go->AddComponent<OnlineRandomizer>();
    r->_randomizeSometimes = false;
    for (std::uint32_t seed : {1u, 7u, 99u}) {
        r->Seed(seed);
        r->Start();
        for (int i = 0; i < 500; ++i) {
            r->Redraw();
            ASSERT_GE(r->currentOnline(), 100) << seed << " step " << i;
            ASSERT_LE(r->currentOnline(), 200) << seed << " step " << i;
        }
    }
    r->_minimumOnline = 150;
    r->_maximumOnline = 152;  // every step of 5..10 leaves it
    r->Start();
    r->Redraw();
    EXPECT_GE(r->currentOnline(), 150);
    EXPECT_LE(r->currentOnline(), 152);
}
