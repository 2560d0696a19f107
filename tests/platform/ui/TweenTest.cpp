/*
 * Creates tweens, lets the fixture run frames of 1/64 s, and checks where the targets are and
 * which callbacks have fired. A tween moves only when a frame runs, so the order of creating,
 * advancing and checking is what each test is about. Checks part way through allow some tolerance,
 * while end values are often compared exactly because a finished tween must land on its target.
 * The easing table tests a plain function and needs no runtime, and the last test leaves the tween
 * system out on purpose.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/core/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/tween/Tweens.h"

using namespace TarnEngine;

namespace TarnTest {
namespace {

struct EaseCase {
    Ease ease;
    float t, expected;
};

// Needs no fixture: EvaluateEase depends on nothing but its arguments.
class EaseAt : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseAt, ChosenPoints) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-4) << static_cast<int>(c.ease) << " at " << c.t;
}

// InOutQuad is two half curves: 2 * 0.25 * 0.25 = 0.125 on the way in and 1 - 0.125 = 0.875 at the
// mirrored point. The In curves mirror the Out ones, so InBounce at 0.5 is 1 - 0.765625 =
// 0.234375. The Back curves leave the 0 to 1 range in between, so callers must not expect a
// clamped result, while a time past the end, such as 1.5, gives the end value.
INSTANTIATE_TEST_SUITE_P(
    Table, EaseAt,
    ::testing::Values(EaseCase{Ease::Linear, 0.3f, 0.3f}, EaseCase{Ease::InQuad, 0.5f, 0.25f},
                      EaseCase{Ease::OutQuad, 0.5f, 0.75f}, EaseCase{Ease::InOutQuad, 0.25f, 0.125f},
                      EaseCase{Ease::InOutQuad, 0.75f, 0.875f}, EaseCase{Ease::InSine, 0.5f, 1 - 0.7071068f},
                      EaseCase{Ease::OutSine, 0.5f, 0.7071068f}, EaseCase{Ease::InOutSine, 0.5f, 0.5f},
                      EaseCase{Ease::InOutSine, 0.25f, 0.1464466f}, EaseCase{Ease::OutBounce, 0.2f, 0.3025f},
                      EaseCase{Ease::OutBounce, 0.5f, 0.765625f}, EaseCase{Ease::InBounce, 0.5f, 0.234375f},
                      EaseCase{Ease::OutBack, 0.5f, 1.0876975f}, EaseCase{Ease::InBack, 0.5f, -0.0876975f},
                      EaseCase{Ease::InOutBack, 0.5f, 0.5f}, EaseCase{Ease::OutBounce, 1, 1},
                      EaseCase{Ease::InBack, 0, 0}, EaseCase{Ease::InOutBounce, 1.5f, 1}));

class Tweening : public UiFixture {
protected:
    GameObject* Obj(const char* name = "Obj") { return GameObject::Create(name); }
};

TEST_F(Tweening, ScaleReachesItsEndAfterItsDuration) {
    GameObject* go = Obj();
    auto t = Tweens::ScaleTo(&go->transform, 2.0f, 0.5f);
    // 16 frames, exactly half the duration, so the scale is half way from 1 to 2.
    Seconds(0.25);
    EXPECT_NEAR(go->transform.localScale().x, 1.5f, 1e-3);
    Seconds(0.25);
    EXPECT_EQ(go->transform.localScale(), Vec3(2, 2, 2));
    EXPECT_FALSE(t->IsActive());  // completed tweens are killed
}

// On the sequence's clock the move runs from 0 to 1 s, its callback fires at 1 s, the interval
// lasts until 1.5 s and the return move until 2.5 s.
TEST_F(Tweening, SequenceChainsTweensIntervalsAndCallbacks) {
    GameObject* go = Obj();
    std::vector<std::string> calls;
    auto seq = Tweens::NewSequence();
    seq->Append(Tweens::LocalMoveX(&go->transform, 10, 1))
        ->AppendCallback([&] {
            // The cast truncates, so "x=10" appears only if the move has been put exactly on its
            // end before the callback runs.
            calls.push_back("after move at x=" + std::to_string(int(go->transform.localPosition().x)));
        })
        ->AppendInterval(0.5f)
        ->Append(Tweens::LocalMoveX(&go->transform, 0, 1))
        ->InsertCallback(0.25f, [&] { calls.push_back("quarter"); });
    seq->OnComplete([&] { calls.push_back("done"); });
    Seconds(0.5);
    EXPECT_NEAR(go->transform.localPosition().x, 5, 0.2);
    EXPECT_EQ(calls, (std::vector<std::string>{"quarter"}));
    Seconds(1.0);  // 1.5 s: in the interval
    EXPECT_NEAR(go->transform.localPosition().x, 10, 1e-3);
    Seconds(0.5);  // 2.0 s: half way back
    EXPECT_NEAR(go->transform.localPosition().x, 5, 0.2);
    // Runs a little past the end at 2.5 s, so the completion callback has certainly fired.
    Seconds(0.6);
    EXPECT_NEAR(go->transform.localPosition().x, 0, 1e-3);
    EXPECT_EQ(calls, (std::vector<std::string>{"quarter", "after move at x=10", "done"}));
    EXPECT_FLOAT_EQ(seq->Duration(), 2.5f);
}

TEST_F(Tweening, WorldAndLocalMovesAndRelativeEnds) {
    GameObject* parent = Obj("Parent");
    parent->transform.SetLocalPosition({10, 0, 0});
    parent->transform.SetLocalScale({2, 2, 2});
    GameObject* world = GameObject::Create("World", parent);
    GameObject* local = GameObject::Create("Local", parent);
    GameObject* nudged = GameObject::Create("Nudged", parent);
    nudged->transform.SetLocalPosition({1, 1, 0});
    // The parent is at x = 10 with scale 2, so this world target is local ((20 - 10) / 2, 4 / 2) =
    // (5, 2). The same numbers used as a local target land at world (10 + 20 * 2, 4 * 2) = (50,
    // 8).
    Tweens::MoveTo(&world->transform, {20, 4, 0}, 0.5f);       // world target under a scaled parent
    Tweens::LocalMoveTo(&local->transform, {20, 4, 0}, 0.5f);  // in the parent's space
    // Relative makes the end value an offset from the start: (1, 1) + (3, 0) = (4, 1).
    Tweens::LocalMoveTo(&nudged->transform, {3, 0, 0}, 0.5f)->SetRelative();
    Seconds(0.5);
    EXPECT_NEAR(glm::distance(world->transform.position(), Vec3(20, 4, 0)), 0, 1e-4);
    EXPECT_NEAR(glm::distance(world->transform.localPosition(), Vec3(5, 2, 0)), 0, 1e-4);
    EXPECT_NEAR(glm::distance(local->transform.position(), Vec3(50, 8, 0)), 0, 1e-4);
    EXPECT_NEAR(glm::distance(nudged->transform.localPosition(), Vec3(4, 1, 0)), 0, 1e-4);
}

TEST_F(Tweening, InsertedTweensPlayAlongsideTheChain) {
    GameObject* go = Obj();
    auto seq = Tweens::NewSequence();
    seq->Append(Tweens::LocalMoveX(&go->transform, 10, 1))
        ->Insert(0.5f, Tweens::ScaleTo(&go->transform, 3.0f, 1))  // starts half way through the move
        ->Append(Tweens::LocalMoveY(&go->transform, 4, 1));       // after everything so far (1.5 s)
    EXPECT_FLOAT_EQ(seq->Duration(), 2.5f);
    Seconds(0.5);
    EXPECT_NEAR(go->transform.localScale().x, 1, 1e-3);
    Seconds(0.5);
    EXPECT_NEAR(go->transform.localPosition().x, 10, 1e-3);
    // The scale has run for 0.5 s of its 1 s, so it is half way from 1 to 3, while the y move has
    // yet to start.
    EXPECT_NEAR(go->transform.localScale().x, 2, 1e-3);
    EXPECT_NEAR(go->transform.localPosition().y, 0, 1e-3);
    Seconds(1);  // 2 s: the scale is done, the y move half way
    EXPECT_NEAR(go->transform.localScale().x, 3, 1e-3);
    EXPECT_NEAR(go->transform.localPosition().y, 2, 1e-3);
}

// A plain kill leaves the value where it is and runs only the kill callback; a kill with true
// first puts the value on its end and runs the completion callback.
TEST_F(Tweening, KillMidwayStopsWhereItIsAndCompleteJumpsToTheEnd) {
    GameObject* a = Obj("A");
    GameObject* b = Obj("B");
    int completed = 0, killed = 0;
    auto ta =
        Tweens::LocalMoveX(&a->transform, 10, 1)->OnComplete([&] { ++completed; })->OnKill([&] { ++killed; });
    auto tb = Tweens::LocalMoveX(&b->transform, 10, 1)->OnComplete([&] { ++completed; });
    Seconds(0.5);
    ta->Kill();
    tb->Kill(true);
    float stopped = a->transform.localPosition().x;
    Seconds(1);
    EXPECT_NEAR(stopped, 5, 0.2);
    // Exact comparison on purpose: after the kill nothing may write to the target again, not even
    // by a rounding error.
    EXPECT_EQ(a->transform.localPosition().x, stopped);
    EXPECT_EQ(b->transform.localPosition().x, 10);
    EXPECT_EQ(completed, 1);  // only the completed one
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(ta->IsActive());
    ta->Restart();  // inert once killed
    Seconds(0.5);
    EXPECT_EQ(a->transform.localPosition().x, stopped);
}

TEST_F(Tweening, TimeScaleZeroStopsScaledTweensOnly) {
    GameObject* scaled = Obj("Scaled");
    GameObject* real = Obj("Real");
    Tweens::LocalMoveX(&scaled->transform, 10, 1);
    // Puts this tween on unscaled time, so the zero time scale set below does not hold it.
    Tweens::LocalMoveX(&real->transform, 10, 1)->SetUpdate(true);
    Time::SetTimeScale(0);
    Seconds(0.5);
    EXPECT_EQ(scaled->transform.localPosition().x, 0);
    EXPECT_NEAR(real->transform.localPosition().x, 5, 0.2);
    // The time scale is static state, so it is put back here; the held tween then continues from 0
    // and has played only half its length at the end.
    Time::SetTimeScale(1);
    Seconds(0.5);
    EXPECT_NEAR(scaled->transform.localPosition().x, 5, 0.2);
    EXPECT_EQ(real->transform.localPosition().x, 10);
}

// One leg lasts 1 s for all three, so the whole seconds elapsed give the leg and the remainder
// gives the place within it.
TEST_F(Tweening, LoopsRestartYoyoAndIncremental) {
    GameObject* r = Obj("R");
    GameObject* y = Obj("Y");
    GameObject* inc = Obj("I");
    int steps = 0;
    Tweens::LocalMoveX(&r->transform, 10, 1)->SetLoops(3, LoopType::Restart)->OnStepComplete([&] {
        ++steps;
    });
    Tweens::LocalMoveX(&y->transform, 10, 1)->SetLoops(-1, LoopType::Yoyo);
    Tweens::LocalMoveX(&inc->transform, 10, 1)->SetLoops(-1, LoopType::Incremental);
    Seconds(1.5);
    EXPECT_NEAR(r->transform.localPosition().x, 5, 0.2);
    EXPECT_NEAR(y->transform.localPosition().x, 5, 0.2);     // on the way back
    EXPECT_NEAR(inc->transform.localPosition().x, 15, 0.2);  // second leg continues
    Seconds(0.25);
    EXPECT_NEAR(y->transform.localPosition().x, 2.5f, 0.2);
    // At 3.75 s the yoyo is three quarters through its fourth leg, a backward one, so x = 10 - 7.5
    // = 2.5. The incremental one has gained 10 on each of three legs plus 7.5.
    Seconds(2);                                     // 3.75 s
    EXPECT_EQ(r->transform.localPosition().x, 10);  // three loops, then done
    // The step callback counts the last loop too, not just the turns between loops.
    EXPECT_EQ(steps, 3);
    EXPECT_NEAR(y->transform.localPosition().x, 2.5f, 0.2);
    EXPECT_NEAR(inc->transform.localPosition().x, 37.5f, 0.3);
}

TEST_F(Tweening, RotateFastTakesTheShortWayAndFullTurnsSpin) {
    GameObject* fast = Obj("Fast");
    GameObject* spin = Obj("Spin");
    fast->transform.SetLocalEulerAngles({0, 0, 350});
    Tweens::LocalRotateTo(&fast->transform, {0, 0, 10}, 1);  // +20 degrees through 0
    Tweens::LocalRotateTo(&spin->transform, {0, 0, 720}, 1, RotateMode::FastBeyond360);
    Seconds(0.5);
    // Compared as an angle difference because a hair below zero reads as nearly 360. Going the
    // long way round would give 180 here.
    EXPECT_NEAR(Mathf::DeltaAngle(0, fast->transform.localEulerAngles().z), 0, 0.5);
    EXPECT_NEAR(Mathf::DeltaAngle(0, spin->transform.localEulerAngles().z), 0, 0.5);  // one full turn (360)
    // At one full turn the spinning object looks as if it had never moved, so a second look is
    // needed: 0.625 * 720 = 450, which shows as 90.
    Seconds(0.125);
    EXPECT_NEAR(spin->transform.localEulerAngles().z, 90, 0.6);
}

TEST_F(Tweening, FadesImageTextAndGroup) {
    GameObject* canvas = MakeCanvas();
    Image* img = Box("Img", canvas, {100, 100}, {10, 10});
    Text* txt = UiFactory::CreateText("Txt", canvas, "hi", 20);
    auto* group = canvas->AddComponent<CanvasGroup>();
    Tweens::Fade(img, 0, 1);
    Tweens::Fade(txt, 0.5f, 1);
    // InQuad has covered only 0.25 of the way at half time, so alpha is 0.75 where the linear
    // image fade is at 0.5.
    Tweens::Fade(group, 0, 1)->SetEase(Ease::InQuad);
    Seconds(0.5);
    EXPECT_NEAR(img->color.a, 0.5f, 0.02);
    EXPECT_NEAR(txt->color.a, 0.75f, 0.02);
    EXPECT_NEAR(group->alpha, 0.75f, 0.02);
}

TEST_F(Tweening, ValueTweensCallUpdateAndRoundInts) {
    float f = 0;
    int n = 0, updates = 0;
    // Value tweens know no object: they get the start through the first function and write through
    // the second, so the captured locals must outlive the frames run here.
    Tweens::To([&] { return f; }, [&](const float& v) { f = v; }, 100, 1)->OnUpdate([&] { ++updates; });
    Tweens::ToInt([&] { return n; }, [&](int v) { n = v; }, 3, 1);
    Seconds(0.5);
    EXPECT_NEAR(f, 50, 2);
    EXPECT_EQ(n, 2);  // 1.5 rounds away from zero
    Seconds(0.6);
    EXPECT_EQ(f, 100);
    EXPECT_EQ(n, 3);
    // The test runs 32 + 38 = 70 frames, but the tween lasts 64 of them; the update callback stops
    // with it.
    EXPECT_EQ(updates, 64);  // every frame until it completed
}

TEST_F(Tweening, DestroyedTargetStopsTheTweenSafely) {
    GameObject* go = Obj();
    int completed = 0;
    auto t = Tweens::ScaleTo(&go->transform, 2.0f, 1)->OnComplete([&] { ++completed; });
    auto seq = Tweens::NewSequence();
    seq->Append(Tweens::LocalMoveX(&go->transform, 5, 1));
    Seconds(0.25);
    runtime.Destroy(go);
    // Long enough for both tweens to have finished had they lived, so a count of zero completions
    // means they were dropped and not merely still running.
    Seconds(1);
    EXPECT_FALSE(t->IsActive());
    EXPECT_FALSE(seq->IsActive());
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(systems.tweens.ActiveCount(), 0);
}

TEST_F(Tweening, KillByTargetReachesIntoSequences) {
    GameObject* a = Obj("A");
    GameObject* b = Obj("B");
    auto seq = Tweens::NewSequence();
    // The interval keeps the scale tween from having started, so the search must also find tweens
    // still waiting inside a sequence.
    seq->AppendInterval(0.1f)->Append(Tweens::ScaleTo(&a->transform, 2.0f, 1));
    auto other = Tweens::ScaleTo(&b->transform, 2.0f, 1);
    EXPECT_TRUE(Tweens::IsTweening(&a->transform));
    // Killing the nested tween takes its whole sequence down, and that counts as one; the tween on
    // the other object stays.
    EXPECT_EQ(Tweens::Kill(&a->transform), 1);
    EXPECT_FALSE(seq->IsActive());
    EXPECT_TRUE(other->IsActive());
}

TEST_F(Tweening, DelayPauseAndRestart) {
    GameObject* go = Obj();
    auto t = Tweens::LocalMoveX(&go->transform, 10, 1)->SetDelay(0.5f);
    // A finished tween is normally killed and can't be restarted, so this is what makes the
    // Restart below possible.
    t->SetAutoKill(false);
    // Uses up the delay alone; the target must not have moved yet.
    Seconds(0.5);
    EXPECT_EQ(go->transform.localPosition().x, 0);
    Seconds(0.5);
    EXPECT_NEAR(go->transform.localPosition().x, 5, 0.2);
    t->Pause();
    Seconds(1);
    EXPECT_NEAR(go->transform.localPosition().x, 5, 0.2);
    t->Play();
    // Only 0.5 s of the move was left, since the paused second did not count.
    Seconds(0.6);
    EXPECT_EQ(go->transform.localPosition().x, 10);
    EXPECT_TRUE(t->IsComplete());
    t->Restart(false);  // no delay this time
    // No frame has run since the restart: the start value is written back at once.
    EXPECT_EQ(go->transform.localPosition().x, 0);
    Seconds(0.5);
    EXPECT_NEAR(go->transform.localPosition().x, 5, 0.2);
}

TEST_F(Tweening, YoyoSequenceFiresCallbacksBothWays) {
    GameObject* go = Obj();
    std::vector<std::string> calls;
    auto seq = Tweens::NewSequence();
    seq->Append(Tweens::LocalMoveX(&go->transform, 10, 1))->InsertCallback(0.5f, [&] {
        calls.push_back("mid");
    });
    // The second loop plays backwards, passing the callback again at 1.5 s and ending at x = 0.
    seq->SetLoops(2, LoopType::Yoyo);
    Seconds(2.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"mid", "mid"}));
    EXPECT_EQ(go->transform.localPosition().x, 0);
}

TEST(TweenWithoutSystem, LogsOnceAndStaysInert) {
    Runtime runtime;
    // Must be in place before the first tween is created, because creation is what logs the
    // message.
    LogCapture logs;
    GameObject* go = GameObject::Create("Obj");
    auto a = Tweens::ScaleTo(&go->transform, 2.0f, 0.1f);
    auto b = Tweens::ScaleTo(&go->transform, 3.0f, 0.1f);
    // Five times the tweens' duration, so any tween that did play would have changed the scale.
    runtime.Frame(0.5);
    EXPECT_EQ(go->transform.localScale(), Vec3(1, 1, 1));
    EXPECT_EQ(logs.Count("A tween was created but no TweenSystem is running; tweens will not play"), 1);
}

}  // namespace
}  // namespace TarnTest
