// Picking a piece by its cumulative threshold, and the turn that lands on it.
#include <gtest/gtest.h>

#include "platform/app/HeadlessHarness.h"
#include "platform/core/GameObject.h"
#include "rewards/SpinRotation.h"

using namespace TarnEngine;
using namespace TarnGame::Menu;

namespace {
// Makes wheel pieces from cumulative thresholds, not separate chances: 0.5, 0.8, 1.0 gives shares
// of 0.5, 0.3 and 0.2. Index is the list size before the piece is added, so it records wheel
// order.
std::vector<WheelPiece> Pieces(std::initializer_list<float> weights) {
    std::vector<WheelPiece> out;
    for (float w : weights) {
        WheelPiece p;
        p.Weight = w;
        p.Index = static_cast<int>(out.size());
        out.push_back(p);
    }
    return out;
}
}  // namespace

TEST(SpinRotation, PickTable) {
    struct Case {
        std::vector<WheelPiece> pieces;
        float r;
        // The piece's place on the wheel, not its rank by weight. A threshold includes its own
        // value, so 0.5 still picks piece 0 and 0.50001 moves on. An empty wheel also answers 0.
        int expected;
    } cases[] = {
        {Pieces({0.5f, 0.8f, 1.0f}), 0.0f, 0},
        {Pieces({0.5f, 0.8f, 1.0f}), 0.5f, 0},
        {Pieces({0.5f, 0.8f, 1.0f}), 0.50001f, 1},
        {Pieces({0.5f, 0.8f, 1.0f}), 1.0f, 2},
        {Pieces({0.3f, 0.6f, 0.9f}), 0.95f, 0},  // above every threshold: piece 0
        {Pieces({1.0f, 0.2f, 0.6f}), 0.1f, 1},   // walked by weight, not by wheel order
        {Pieces({0.5f, 0.5f}), 0.4f, 0},         // ties keep wheel order
        {{}, 0.5f, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpinRotation::GetRandomPieceIndex(c.pieces, c.r), c.expected) << c.r;
}

TEST(SpinRotation, SixPiecesLandingOnPieceTwoTurnsFourTimesBackIn7Seconds) {
    HeadlessHarness h;
    h.LoadScene("Empty");
    GameObject* wheel = GameObject::Create("Wheel");
    SpinRotation rotation(wheel, 3.0f, Pieces({0.1f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}));
    // Six pieces take 60 degrees each, so piece 2 sits at 120. Four full turns back subtract 1440,
    // giving -1320.
    EXPECT_FLOAT_EQ(rotation.EndAngle(2), 120.0f - 1440.0f);
    // No piece has index -1, so it shows that the callback has not run yet.
    int landed = -1;
    rotation.WheelRotate(2, [&](const WheelPiece& p) { landed = p.Index; });
    h.RunFor(6.5);
    EXPECT_EQ(landed, -1);
    EXPECT_TRUE(rotation.Spinning());
    h.RunFor(1.0);
    EXPECT_EQ(landed, 2);
    // -1320 degrees and 120 degrees are the same direction, and the angle is read back in its
    // positive form.
    EXPECT_NEAR(wheel->transform.localEulerAngles().z, 120.0f, 0.01f);
}
