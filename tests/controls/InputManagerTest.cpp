// The driving-input layer on fake devices: the shared record per control, the command events,
// nothing before the first read, the touch-control path, per-frame deltas and the shipped map.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "controls/InputManager.h"
#include "platform/core/Application.h"
#include "platform/core/Runtime.h"
#include "platform/input/FakeInput.h"
#include "platform/input/InputAction.h"
#include "platform/input/InputActionAsset.h"
#include "platform/input/InputSystem.h"
#include "vehicle/Settings.h"

namespace TarnTest {
namespace {

using namespace TarnEngine;
using namespace TarnGame;

// Shared ground for the tests of InputManager, whose state is static and would otherwise carry
// over from one test to the next. Each test starts with fresh settings, touch controls off and no
// action maps, and makes its own first GetInputs() call.
class InputManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::SetAssetsPath(std::string(TARN_SOURCE_DIR) + "/assets");
        auto s = std::make_unique<Settings>(
            Settings::LoadFromFile(Application::AssetPath("settings/vehicle_settings.json")));
        s->mobileControllerEnabled = false;
        // Hands the settings over to the shared instance. They are in place before any test reads
        // input, and a test can still change them through Settings::Instance().
        Settings::SetInstance(std::move(s));
        InputManager::Reset();
        runtime.AddSystem(&input);
    }
    // The maps are dropped first, while the input system is still registered and the settings
    // still exist. The system is then taken out of the runtime before either member is destroyed.
    void TearDown() override {
        InputManager::Reset();
        runtime.RemoveSystem(&input);
        Settings::SetInstance(nullptr);
    }
    // Moves time on by whole frames of 1/60 second, during which changes from FakeInput reach the
    // actions.
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) runtime.Frame(1.0 / 60);
    }
    Runtime runtime;
    InputSystem input;
};

// One row of the table: act operates a control, field picks the value to look at, and expected is
// what it should be. Rows for the keyboard and mouse ignore the pad they are given.
struct RecordCase {
    const char* name;
    std::function<void(SDL_JoystickID pad)> act;
    // Returns float for any field, so the gear row converts its value with a cast.
    std::function<float(const Inputs&)> field;
    float expected;
};

// Adds the table parameter to the fixture, so each row gets its own settings, maps and runtime.
class InputRecord : public InputManagerTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(InputRecord, EachControlLandsInItsField) {
    InputManager::GetInputs();  // creates and enables the maps
    // The pad is present in all rows, including those that use just the keyboard or mouse, so
    // these also show that an idle pad does not disturb the result.
    const SDL_JoystickID pad = FakeInput::AddGamepad();
    Frames();
    GetParam().act(pad);
    // Exactly one frame between the action and the read. Mouse movement lasts for a single frame,
    // so a second one would turn the orbit row's 2 into 0.
    Frames();
    const Inputs& in = InputManager::GetInputs();
    EXPECT_NEAR(GetParam().field(in), GetParam().expected, 1e-4f) << GetParam().name;
}

// Most rows expect the plain control value. Two are less obvious: one wheel notch up arrives as
// -0.12, with its sign turned round, and the "no shifter" row does nothing at all, to pin down
// what gearInput holds when no gear is selected.
INSTANTIATE_TEST_SUITE_P(
    Table, InputRecord,
    ::testing::Values(
        RecordCase{"W", [](auto) { FakeInput::KeyDown(SDL_SCANCODE_W); },
                   [](const Inputs& i) { return i.throttleInput; }, 1},
        RecordCase{"A and D",
                   [](auto) {
                       // Both keys feed one steering value from opposite sides, so together they
                       // give 0.
                       FakeInput::KeyDown(SDL_SCANCODE_A);
                       FakeInput::KeyDown(SDL_SCANCODE_D);
                   },
                   [](const Inputs& i) { return i.steerInput; }, 0},
        RecordCase{"S with W: brake",
                   [](auto) {
                       // Unlike the steering keys, S and W feed separate fields and do not cancel
                       // out. This row checks that the brake is 1 and the next one, with the same
                       // keys, that the throttle is 1 as well.
                       FakeInput::KeyDown(SDL_SCANCODE_S);
                       FakeInput::KeyDown(SDL_SCANCODE_W);
                   },
                   [](const Inputs& i) { return i.brakeInput; }, 1},
        RecordCase{"S with W: throttle",
                   [](auto) {
                       FakeInput::KeyDown(SDL_SCANCODE_S);
                       FakeInput::KeyDown(SDL_SCANCODE_W);
                   },
                   [](const Inputs& i) { return i.throttleInput; }, 1},
        RecordCase{"left arrow", [](auto) { FakeInput::KeyDown(SDL_SCANCODE_LEFT); },
                   [](const Inputs& i) { return i.steerInput; }, -1},
        RecordCase{"space", [](auto) { FakeInput::KeyDown(SDL_SCANCODE_SPACE); },
                   [](const Inputs& i) { return i.handbrakeInput; }, 1},
        RecordCase{"F", [](auto) { FakeInput::KeyDown(SDL_SCANCODE_F); },
                   [](const Inputs& i) { return i.boostInput; }, 1},
        RecordCase{"pad right trigger 0.4",
                   [](auto p) { FakeInput::GamepadAxis(p, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.4f); },
                   [](const Inputs& i) { return i.throttleInput; }, 0.4f},
        RecordCase{"pad left trigger 0.7",
                   [](auto p) { FakeInput::GamepadAxis(p, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.7f); },
                   [](const Inputs& i) { return i.brakeInput; }, 0.7f},
        RecordCase{"mouse 8 px right",
                   [](auto) {
                       // Eight pixels become 2, a quarter per pixel. The test of per-frame deltas
                       // further down uses the same ratio.
                       FakeInput::MouseMove({8, 0});
                   },
                   [](const Inputs& i) { return i.orbitX; }, 2},
        RecordCase{"mouse wheel one notch", [](auto) { FakeInput::MouseWheel(1); },
                   [](const Inputs& i) { return i.scroll.y; }, -0.12f},
        RecordCase{"no shifter: gear", [](auto) {},
                   [](const Inputs& i) { return static_cast<float>(i.gearInput); }, -2}),
    [](const auto& info) {
        // Test names may hold just letters, digits and underscores, so other characters are
        // replaced: "S with W: brake" becomes "S_with_W__brake". Two row names must not become
        // equal this way, because names have to be unique within the suite.
        std::string n = info.param.name;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

TEST_F(InputManagerTest, AWheelsAxesDriveSteeringAndPedals) {
    InputManager::GetInputs();
    const SDL_JoystickID wheel = FakeInput::AddJoystick("Logitech G920", 4, 20, 1);
    // The pedal axes run backwards: +1 is a released pedal and reads as 0, while -1 is a floored
    // one and reads as 1. They are set before the first frame so that the test starts with the
    // pedals up.
    for (int axis : {1, 2, 3}) FakeInput::JoystickAxis(wheel, axis, 1.0f);  // pedals up
    Frames();
    FakeInput::JoystickAxis(wheel, 0, 0.5f);   // wheel half right
    FakeInput::JoystickAxis(wheel, 1, -1.0f);  // throttle floored
    Frames();
    const Inputs& in = InputManager::GetInputs();
    // Half a turn of the axis comes through as half steering. The pedal left at +1 must read 0,
    // which shows that the reversal applies to the brake too.
    EXPECT_NEAR(in.steerInput, 0.5f, 1e-3f);
    EXPECT_NEAR(in.throttleInput, 1.0f, 1e-3f);
    EXPECT_NEAR(in.brakeInput, 0.0f, 1e-3f);
}

struct CommandCase {
    SDL_Scancode key;
    const char* expected;  // the one event the key raises
};

// Gives every key its own run of the fixture, so the "before the first read" part starts without
// maps each time.
class Commands : public InputManagerTest, public ::testing::WithParamInterface<CommandCase> {};

// Listens to the whole set of command events while pressing a single key. A key that raises a
// second event, or repeats its own while held, makes the recorded list longer than expected.
TEST_P(Commands, EachKeyRaisesExactlyItsEvent) {
    std::vector<std::string> raised;
    // The events are static and outlive the test, while the subscribed lambdas refer to local
    // variables. Each subscription therefore stores its own removal here, to be run at the end.
    std::vector<std::function<void()>> undo;
    // The name is captured by value because the parameter is gone by the time the event fires. The
    // event can be captured by reference, since those passed in are static members.
    auto watch = [&](Event<>& e, const char* name) {
        auto id = e.Subscribe([&raised, name] { raised.push_back(name); });
        undo.push_back([&e, id] { e.Unsubscribe(id); });
    };
    // Events that carry a bool are recorded with their state, "+" for true and "-" for false, so
    // press and release can be told apart.
    auto watchBool = [&](Event<bool>& e, const char* name) {
        auto id =
            e.Subscribe([&raised, name](bool s) { raised.push_back(std::string(name) + (s ? "+" : "-")); });
        undo.push_back([&e, id] { e.Unsubscribe(id); });
    };
    watch(InputManager::OnStartStopEngine, "engine");
    watch(InputManager::OnLowBeamHeadlights, "low");
    watch(InputManager::OnHighBeamHeadlights, "high");
    watch(InputManager::OnChangeCamera, "camera");
    watch(InputManager::OnIndicatorLeft, "left");
    watch(InputManager::OnIndicatorRight, "right");
    watch(InputManager::OnIndicatorHazard, "hazard");
    watch(InputManager::OnGearShiftUp, "up");
    watch(InputManager::OnGearShiftDown, "down");
    watchBool(InputManager::OnNGear, "neutral");
    watchBool(InputManager::OnSlowMotion, "slow");
    watch(InputManager::OnRecord, "record");
    watch(InputManager::OnReplay, "replay");
    watchBool(InputManager::OnLookBack, "look");
    watch(InputManager::OnTrailerDetach, "trailer");

    // Before the first read the maps do not exist: a press raises nothing.
    FakeInput::Tap(GetParam().key);
    // Enough frames for the tap to be dealt with, so the empty list is not just a matter of
    // looking too early.
    Frames(2);
    EXPECT_TRUE(raised.empty());

    InputManager::GetInputs();
    Frames();
    FakeInput::KeyDown(GetParam().key);
    // The key stays down for three frames, yet one event is expected.
    Frames(3);
    FakeInput::KeyUp(GetParam().key);
    Frames(2);
    // Held as std::string so that the comparisons below look at the text and not at pointer
    // values.
    const std::string e = GetParam().expected;
    std::vector<std::string> want{e};
    if (e == "neutral" || e == "slow" || e == "look")
        want = {e + "+", e + "-"};  // held commands report the release
    // Not a fatal check, so the subscriptions below are removed even when it fails.
    EXPECT_EQ(raised, want);
    for (auto& u : undo) u();
}

INSTANTIATE_TEST_SUITE_P(
    Keyboard, Commands,
    ::testing::Values(CommandCase{SDL_SCANCODE_I, "engine"}, CommandCase{SDL_SCANCODE_L, "low"},
                      CommandCase{SDL_SCANCODE_K, "high"}, CommandCase{SDL_SCANCODE_C, "camera"},
                      CommandCase{SDL_SCANCODE_Q, "left"}, CommandCase{SDL_SCANCODE_E, "right"},
                      CommandCase{SDL_SCANCODE_Z, "hazard"}, CommandCase{SDL_SCANCODE_LSHIFT, "up"},
                      CommandCase{SDL_SCANCODE_RCTRL, "down"}, CommandCase{SDL_SCANCODE_N, "neutral"},
                      CommandCase{SDL_SCANCODE_G, "slow"}, CommandCase{SDL_SCANCODE_R, "record"},
                      CommandCase{SDL_SCANCODE_P, "replay"}, CommandCase{SDL_SCANCODE_B, "look"},
                      CommandCase{SDL_SCANCODE_T, "trailer"}));

TEST_F(InputManagerTest, TouchControlsDriveThePedalsWhileTheKeysStillCommand) {
    // SetUp turned touch controls off. They are switched on here before the first read of the
    // input.
    Settings::Instance()->mobileControllerEnabled = true;
    int cameras = 0;
    auto id = InputManager::OnChangeCamera.Subscribe([&] { ++cameras; });
    // Creates the maps. Without this call the C key below would raise no event, even in touch
    // mode.
    InputManager::GetInputs();
    Frames();
    InputManager::mobileInputs.throttleInput = 0.6f;
    InputManager::mobileInputs.steerInput = -0.3f;
    InputManager::mobileInputs.clutchInput = 1;  // not taken from the touch record
    FakeInput::KeyDown(SDL_SCANCODE_S);          // the keyboard's pedals are ignored
    // Would give an orbitX of 2 in keyboard mode. The zero expected below shows that the orbit
    // values come from the touch record as well.
    FakeInput::MouseMove({8, 0});
    // Commands do not go through the touch record, so this key still changes the camera, once.
    FakeInput::Tap(SDL_SCANCODE_C);
    Frames();
    const Inputs& in = InputManager::GetInputs();
    EXPECT_FLOAT_EQ(in.throttleInput, 0.6f);
    EXPECT_FLOAT_EQ(in.steerInput, -0.3f);
    EXPECT_FLOAT_EQ(in.brakeInput, 0);
    EXPECT_FLOAT_EQ(in.clutchInput, 0);
    EXPECT_FLOAT_EQ(in.orbitX, 0);
    EXPECT_EQ(cameras, 1);
    // The subscriber counts in a local variable and must be gone before the test returns.
    InputManager::OnChangeCamera.Unsubscribe(id);
}

TEST_F(InputManagerTest, ReadsWithinAFrameAgreeAndDeltasEndWithTheFrame) {
    // Only the address is kept, to be compared after frames have run: callers may hold on to the
    // reference and see new values through it.
    const Inputs* first = &InputManager::GetInputs();
    Frames();
    FakeInput::MouseMove({8, -4});
    Frames();
    // Copies, not references. Two references would name the same shared record, and comparing them
    // would prove nothing.
    const Inputs a = InputManager::GetInputs();
    const Inputs b = InputManager::GetInputs();
    EXPECT_EQ(first, &InputManager::GetInputs());  // one shared record
    EXPECT_FLOAT_EQ(a.orbitX, 2);
    // Four pixels at a quarter each, with the sign kept, in contrast to the wheel.
    EXPECT_FLOAT_EQ(a.orbitY, -1);
    EXPECT_FLOAT_EQ(b.orbitX, a.orbitX);
    EXPECT_FLOAT_EQ(b.orbitY, a.orbitY);
    // A frame without mouse movement must bring the delta back to 0; otherwise the camera would go
    // on turning.
    Frames();
    EXPECT_FLOAT_EQ(InputManager::GetInputs().orbitX, 0);
}

TEST_F(InputManagerTest, TheShippedMapHasEveryActionTheGameReads) {
    // Reads the file from the assets folder, so a damaged or misplaced file is caught here.
    auto asset = InputActionAsset::LoadFile(Application::AssetPath(InputManager::kActionsFile));
    ASSERT_TRUE(asset) << "the shipped map must load without errors";
    int count = 0;
    // The list of names comes from InputManager itself, so an action added to it is checked
    // without changing this test.
    const char* const* names = InputManager::ActionNames(&count);
    // With a count of zero the loop below would pass without checking anything.
    ASSERT_GT(count, 0);
    for (int i = 0; i < count; ++i) EXPECT_NE(asset->FindAction(names[i]), nullptr) << names[i];
    // FindControlScheme answers with an index, where 0 is a valid result, so the test is for "not
    // negative" rather than "not zero".
    for (const char* scheme : {"Keyboard Mouse", "Gamepad", "G920", "Oculus Quest"})
        EXPECT_GE(asset->FindControlScheme(scheme), 0) << scheme;
}

}  // namespace
}  // namespace TarnTest
