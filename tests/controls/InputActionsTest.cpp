// The typed wrapper over the driving action maps: receivers per map view on fake devices,
// scheme lookup and its cache, action lookup by name and identifier, binding filters by group
// and device class, and disposal.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "controls/InputActions.h"
#include "controls/InputManager.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/input/DefaultActionMaps.h"
#include "platform/input/FakeInput.h"
#include "platform/input/InputActionMap.h"
#include "platform/input/InputSystem.h"
#include "vehicle/Settings.h"

namespace TarnTest {
namespace {

using namespace TarnEngine;
using namespace TarnGame;

// Turns a phase into the lower-case word that the expected strings in the tests use. A phase
// outside the three named ones becomes "other", so an unexpected one shows up in a failed
// comparison as readable text.
const char* PhaseName(InputActionPhase p) {
    switch (p) {
        case InputActionPhase::Started:
            return "started";
        case InputActionPhase::Performed:
            return "performed";
        case InputActionPhase::Canceled:
            return "canceled";
        default:
            return "other";
    }
}

// Records "Handler:phase" for every call.
class VehicleReceiver : public IVehicleActions {
public:
    // Entries from the different handlers share this one vector in order of arrival. Comparing the
    // whole vector therefore also checks the order of the phases and that no other handler was
    // called.
    std::vector<std::string> calls;
    // Keeps just a string built from the handler name and the phase, so nothing of the context is
    // held after the callback returns.
    void Note(const char* handler, const InputContext& c) {
        calls.push_back(std::string(handler) + ":" + PhaseName(c.phase));
    }
    // The overrides pass their own name without the leading "On", and the tests spell their
    // expected strings the same way. The numbered gears keep the underscore, as in "_1stGear". A
    // changed literal here breaks comparisons such as "NGear:performed".
    void OnThrottle(const InputContext& c) override { Note("Throttle", c); }
    void OnBrake(const InputContext& c) override { Note("Brake", c); }
    void OnSteering(const InputContext& c) override { Note("Steering", c); }
    void OnHandbrake(const InputContext& c) override { Note("Handbrake", c); }
    void OnStartStopEngine(const InputContext& c) override { Note("StartStopEngine", c); }
    void OnLowBeamLights(const InputContext& c) override { Note("LowBeamLights", c); }
    void OnHighBeamLights(const InputContext& c) override { Note("HighBeamLights", c); }
    void OnIndicatorRight(const InputContext& c) override { Note("IndicatorRight", c); }
    void OnIndicatorLeft(const InputContext& c) override { Note("IndicatorLeft", c); }
    void OnIndicatorHazard(const InputContext& c) override { Note("IndicatorHazard", c); }
    void OnGearShiftUp(const InputContext& c) override { Note("GearShiftUp", c); }
    void OnGearShiftDown(const InputContext& c) override { Note("GearShiftDown", c); }
    void OnNOS(const InputContext& c) override { Note("NOS", c); }
    void OnTrailerDetach(const InputContext& c) override { Note("TrailerDetach", c); }
    void OnNGear(const InputContext& c) override { Note("NGear", c); }
    void On_1stGear(const InputContext& c) override { Note("_1stGear", c); }
    void On_2ndGear(const InputContext& c) override { Note("_2ndGear", c); }
    void On_3rdGear(const InputContext& c) override { Note("_3rdGear", c); }
    void On_4thGear(const InputContext& c) override { Note("_4thGear", c); }
    void On_5thGear(const InputContext& c) override { Note("_5thGear", c); }
    void On_6thGear(const InputContext& c) override { Note("_6thGear", c); }
    void OnRGear(const InputContext& c) override { Note("RGear", c); }
    void OnClutch(const InputContext& c) override { Note("Clutch", c); }
};

// The camera map's counterpart of the receiver above, with the same "Handler:phase" entries. Two
// of them can be alive in one test, and since the calls vector is a member, each shows separately
// whether it was reached.
class CameraReceiver : public ICameraActions {
public:
    std::vector<std::string> calls;
    void Note(const char* handler, const InputContext& c) {
        calls.push_back(std::string(handler) + ":" + PhaseName(c.phase));
    }
    void OnOrbit(const InputContext& c) override { Note("Orbit", c); }
    void OnChangeCamera(const InputContext& c) override { Note("ChangeCamera", c); }
    void OnLookBack(const InputContext& c) override { Note("LookBack", c); }
    void OnZoom(const InputContext& c) override { Note("Zoom", c); }
};

class InputActionsTest : public ::testing::Test {
protected:
    // The assets path points into the source tree, so the tests do not depend on the working
    // directory. Registering the input system is what lets Frames() carry fake device changes
    // through to the actions.
    void SetUp() override {
        Application::SetAssetsPath(std::string(TARN_SOURCE_DIR) + "/assets");
        runtime.AddSystem(&input);
    }
    // The runtime was given the address of a member that is destroyed before it (members go in
    // reverse order of declaration), so the system is taken out while both still exist.
    void TearDown() override { runtime.RemoveSystem(&input); }
    // Steps the runtime at a fixed 60 frames per second. A change made through FakeInput is
    // followed by at least one of these frames before a test looks at action values or callbacks.
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) runtime.Frame(1.0 / 60);
    }
    // Holds a key for a few frames and lets it go.
    void PressAndRelease(SDL_Scancode key) {
        // Press and release are put in separate frames, so the actions see a held key and then a
        // released one. Holding for three frames also shows that a held button does not repeat its
        // calls.
        FakeInput::KeyDown(key);
        Frames(3);
        FakeInput::KeyUp(key);
        Frames(2);
    }
    // Declared before the input system, so it is also destroyed after it.
    Runtime runtime;
    InputSystem input;
};

// One press gives exactly three entries although the key is down for three frames and the receiver
// was added twice. The second half runs the same press after removal and expects silence.
TEST_F(InputActionsTest, AVehicleReceiverSeesEveryPhaseOfAPressUntilRemoved) {
    InputActions actions;
    // The view is fetched once and used throughout. Its enabled() answers for the map itself, so
    // it changes from false to true on the same object once Enable() is called.
    auto vehicle = actions.Vehicle();
    EXPECT_FALSE(vehicle.enabled());
    vehicle.Enable();
    EXPECT_TRUE(vehicle.enabled());
    EXPECT_FALSE(actions.Camera().enabled());  // one map at a time
    VehicleReceiver r;
    vehicle.AddCallbacks(&r);
    vehicle.AddCallbacks(&r);  // a second add is ignored, not a second set of calls
    Frames();
    PressAndRelease(SDL_SCANCODE_I);
    const std::vector<std::string> want{"StartStopEngine:started", "StartStopEngine:performed",
                                        "StartStopEngine:canceled"};
    EXPECT_EQ(r.calls, want);

    vehicle.RemoveCallbacks(&r);
    // Removal does not touch what the receiver has recorded, so the list is emptied to leave room
    // just for calls made from here on.
    r.calls.clear();
    PressAndRelease(SDL_SCANCODE_I);
    // W belongs to a different action than I, which shows that removal covers more than the one
    // handler that had already been called.
    PressAndRelease(SDL_SCANCODE_W);
    EXPECT_TRUE(r.calls.empty());
    // Checks the action's own event, not just the receiver's silence: a subscription left behind
    // would still point to the receiver after it is gone.
    EXPECT_EQ(vehicle.StartStopEngine()->performed.SubscriberCount(), 0u);
}

// The first receiver must hear nothing once the second is set, even though it was added properly
// and never removed by name.
TEST_F(InputActionsTest, SetCallbacksReplacesEveryReceiverOfTheMap) {
    InputActions actions;
    // Enable() on the wrapper switches the maps on together, while Enable() on a view, as in the
    // test above, switches on just that map.
    actions.Enable();
    auto camera = actions.Camera();
    CameraReceiver first, second;
    camera.AddCallbacks(&first);
    camera.SetCallbacks(&second);
    Frames();
    PressAndRelease(SDL_SCANCODE_C);
    EXPECT_TRUE(first.calls.empty());
    const std::vector<std::string> want{"ChangeCamera:started", "ChangeCamera:performed",
                                        "ChangeCamera:canceled"};
    EXPECT_EQ(second.calls, want);

    camera.SetCallbacks(nullptr);  // detaches everyone
    second.calls.clear();
    // B drives Look Back, a different action than the C used above, so the check does not hang on
    // the one binding already tried.
    PressAndRelease(SDL_SCANCODE_B);
    EXPECT_TRUE(second.calls.empty());
}

// Walks a table of accessor results and checks that each is the action of the expected name in the
// expected map, owned by this wrapper.
TEST_F(InputActionsTest, EveryAccessorNamesItsActionInItsMap) {
    InputActions actions;
    auto v = actions.Vehicle();
    auto c = actions.Camera();
    auto o = actions.Optional();
    struct Case {
        InputAction* action;
        const char* map;
        const char* name;
    };
    // The names are those in the action data, and they do not follow from the accessors by one
    // rule: StartStopEngine() is "Start/Stop Engine", NGear() is "N Gear", but RGear() is "RGear"
    // and _1stGear() is "1stGear". The table has 30 rows, and the size check after the loop fails
    // when an action is added to the data without a row here.
    const Case cases[] = {
        {v.Throttle(), "Vehicle", "Throttle"},
        {v.Brake(), "Vehicle", "Brake"},
        {v.Steering(), "Vehicle", "Steering"},
        {v.Handbrake(), "Vehicle", "Handbrake"},
        {v.StartStopEngine(), "Vehicle", "Start/Stop Engine"},
        {v.LowBeamLights(), "Vehicle", "Low Beam Lights"},
        {v.HighBeamLights(), "Vehicle", "High Beam Lights"},
        {v.IndicatorRight(), "Vehicle", "Indicator Right"},
        {v.IndicatorLeft(), "Vehicle", "Indicator Left"},
        {v.IndicatorHazard(), "Vehicle", "Indicator Hazard"},
        {v.GearShiftUp(), "Vehicle", "Gear Shift Up"},
        {v.GearShiftDown(), "Vehicle", "Gear Shift Down"},
        {v.NOS(), "Vehicle", "NOS"},
        {v.TrailerDetach(), "Vehicle", "Trailer Detach"},
        {v.NGear(), "Vehicle", "N Gear"},
        {v._1stGear(), "Vehicle", "1stGear"},
        {v._2ndGear(), "Vehicle", "2ndGear"},
        {v._3rdGear(), "Vehicle", "3rdGear"},
        {v._4thGear(), "Vehicle", "4thGear"},
        {v._5thGear(), "Vehicle", "5thGear"},
        {v._6thGear(), "Vehicle", "6thGear"},
        {v.RGear(), "Vehicle", "RGear"},
        {v.Clutch(), "Vehicle", "Clutch"},
        {c.Orbit(), "Camera", "Orbit"},
        {c.ChangeCamera(), "Camera", "Change Camera"},
        {c.LookBack(), "Camera", "Look Back"},
        {c.Zoom(), "Camera", "Zoom"},
        {o.SlowMotion(), "Optional", "Slow Motion"},
        {o.Record(), "Optional", "Record"},
        {o.Replay(), "Optional", "Replay"},
    };
    for (const Case& k : cases) {
        // A fatal check, because the next lines dereference the pointer.
        ASSERT_NE(k.action, nullptr) << k.name;
        EXPECT_EQ(k.action->name(), k.name);
        EXPECT_EQ(k.action->actionMap()->name(), k.map) << k.name;
        EXPECT_TRUE(actions.Contains(k.action)) << k.name;
    }
    EXPECT_EQ(actions.actions().size(), std::size(cases));  // the accessors cover the whole file
    EXPECT_EQ(v.Get()->name(), "Vehicle");
    EXPECT_EQ(o.Get()->name(), "Optional");
    // The wrapper's flat binding list is compared with the sum over the actions, so a binding that
    // is dropped or listed twice changes the count.
    size_t bindingCount = 0;
    for (InputAction* a : actions.actions()) bindingCount += a->bindings.size();
    EXPECT_EQ(actions.bindings().size(), bindingCount);
}

// Each scheme accessor looks its scheme up by name the first time and answers from a stored index
// afterwards. The renames at the end tell the two apart. The test relies on the Gamepad scheme not
// being read before it is renamed, so a GamepadScheme() call added higher up would make the last
// check fail.
TEST_F(InputActionsTest, SchemesAreFoundByNameOnceAndThenByTheKeptIndex) {
    InputActions actions;
    const InputControlScheme* kbm = actions.KeyboardMouseScheme();
    ASSERT_NE(kbm, nullptr);
    EXPECT_EQ(kbm->name, "Keyboard Mouse");
    // The mouse is not among the required devices, despite the scheme's name.
    EXPECT_EQ(kbm->requiredDevices, std::vector<std::string>{"<Keyboard>"});
    ASSERT_NE(actions.G920Scheme(), nullptr);
    EXPECT_EQ(actions.G920Scheme()->name, "G920");
    ASSERT_NE(actions.OculusQuestScheme(), nullptr);
    EXPECT_EQ(actions.OculusQuestScheme()->bindingGroup, "Oculus Quest");
    EXPECT_EQ(actions.controlSchemes().size(), 4u);

    // Renamed after its first read, a scheme is still answered from the kept index; renamed
    // before it, the name lookup finds nothing.
    actions.asset()->controlSchemes[0].name = "Keys";
    actions.asset()->controlSchemes[1].name = "Pad";
    // Compares addresses: the accessor returns a pointer into the asset's own list, not a copy, so
    // the changed name is visible through it.
    EXPECT_EQ(actions.KeyboardMouseScheme(), &actions.asset()->controlSchemes[0]);
    // The failed lookup below logs an error, and this object is there to take it.
    LogCapture log;
    EXPECT_EQ(actions.GamepadScheme(), nullptr);
}

TEST_F(InputActionsTest, AMissingSchemeIsALoggedErrorNotACrash) {
    // The asset is built by hand from the built-in text, so that a scheme can be removed before
    // the wrapper sees it.
    auto asset = InputActionAsset::FromJsonText(BuiltInDrivingActions(), "test");
    ASSERT_TRUE(asset);
    // The schemes stand in the order Keyboard Mouse, Gamepad, G920, Oculus Quest, so index 2 is
    // the G920. Oculus Quest moves from 3 to 2, and the last check shows that it is still found,
    // because the lookup goes by name.
    asset->controlSchemes.erase(asset->controlSchemes.begin() + 2);  // no "G920"
    // The wrapper takes over the asset here, and the local variable must not be used afterwards.
    InputActions actions(std::move(asset));
    LogCapture log;
    EXPECT_EQ(actions.G920Scheme(), nullptr);
    // The repeated read is deliberate: the failure has to be remembered as well, or the count
    // below would be 2.
    EXPECT_EQ(actions.G920Scheme(), nullptr);
    EXPECT_EQ(log.Count("Input action map 'InputActions' has no control scheme 'G920'"),
              1);  // once, not per read
    EXPECT_NE(actions.OculusQuestScheme(), nullptr);
}

TEST_F(InputActionsTest, FindActionByNamePathOrIdentifier) {
    InputActions actions;
    InputAction* engine = actions.Vehicle().StartStopEngine();
    // This action's own name contains a slash, which makes it the hard case. With the map in
    // front, just the first slash separates map from action. Without it, "Start/Stop Engine" must
    // not be taken for an action "Stop Engine" in a map "Start".
    EXPECT_EQ(actions.FindAction("Vehicle/Start/Stop Engine"), engine);
    EXPECT_EQ(actions.FindAction("Start/Stop Engine"), engine);
    EXPECT_EQ(actions.FindAction("Camera/Zoom"), actions.Camera().Zoom());

    const std::string id = actions.ActionId(engine);
    // 36 is the length of an identifier in its usual text form, 8-4-4-4-12 digits with four
    // hyphens. The check is fatal because the next line indexes into the string.
    ASSERT_EQ(id.size(), 36u);
    EXPECT_EQ(id[14], '8');  // a name-derived identifier
    EXPECT_EQ(actions.FindAction(id), engine);
    std::string upper = id;
    // The cast to unsigned char is needed because std::toupper is undefined for negative values,
    // which a plain char can have.
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // Upper case and surrounding braces are both accepted and lead to the same action.
    EXPECT_EQ(actions.FindAction("{" + upper + "}"), engine);
    EXPECT_NE(actions.ActionId(actions.Vehicle().Throttle()), id);
    // A second wrapper has its own action objects with the same identifiers. The identifier can
    // thus be stored and used with another instance, while Contains() goes by the object and
    // rejects an action that belongs to another wrapper.
    InputActions again;  // the same on every load
    EXPECT_EQ(again.ActionId(again.Vehicle().StartStopEngine()), id);
    EXPECT_FALSE(actions.Contains(again.Vehicle().StartStopEngine()));
    EXPECT_EQ(actions.ActionId(again.Vehicle().StartStopEngine()), "");

    EXPECT_EQ(actions.FindAction("Vehicle/Warp Drive"), nullptr);
    // Well formed as an identifier but held by no action: having the right shape is not enough to
    // get a result.
    EXPECT_EQ(actions.FindAction("00000000-0000-8000-8000-000000000000"), nullptr);
    // Written as try and catch because the message is examined too: it has to contain the name
    // that was asked for.
    try {
        // The second argument turns a failed lookup from a null result into an exception. A
        // successful lookup is unaffected, as the last check shows.
        actions.FindAction("Vehicle/Warp Drive", true);
        FAIL() << "expected invalid_argument";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("Vehicle/Warp Drive"), std::string::npos) << e.what();
    }
    EXPECT_NO_THROW(actions.FindAction("Brake", true));
}

// FindBinding gives back two things, the action through the reference and the binding's position
// as the return value. Both are checked for hits and for misses.
TEST_F(InputActionsTest, FindBindingMatchesGroupPathAndName) {
    InputActions actions;
    struct Case {
        InputBindingMask mask;
        const char* action;  // null: nothing matches
    };
    // The mask fields are group, path and name, in that order. The given parts must hold together:
    // "<Keyboard>/c" finds Change Camera on its own but nothing when asked for in the G920 group.
    // The "wasd" row finds a binding by its name rather than by a control.
    const Case cases[] = {
        {{"", "<Keyboard>/c", ""}, "Change Camera"},
        {{"", "<keyboard>/W", ""}, "Throttle"},  // a composite part, any case
        {{"Gamepad", "<Gamepad>/buttonWest", ""}, "Look Back"},
        {{"Keyboard Mouse", "", "wasd"}, "Throttle"},
        {{"G920", "<Keyboard>/c", ""}, nullptr},
        {{"", "<Keyboard>/f12", ""}, nullptr},
    };
    for (const Case& k : cases) {
        // Starts from a non-null value that is never dereferenced, so the null check on a miss
        // proves that FindBinding wrote to the variable.
        InputAction* found = reinterpret_cast<InputAction*>(1);
        const int index = actions.FindBinding(k.mask, found);
        if (!k.action) {
            EXPECT_EQ(index, -1) << k.mask.path;
            EXPECT_EQ(found, nullptr) << k.mask.path;
            continue;
        }
        ASSERT_NE(found, nullptr) << k.mask.path;
        EXPECT_EQ(found->name(), k.action) << k.mask.path;
        ASSERT_GE(index, 0);
        // The index counts within the found action's own bindings, not within the wrapper's flat
        // list. Both bounds are fatal checks because the index is used just below.
        ASSERT_LT(index, static_cast<int>(found->bindings.size()));
        if (!k.mask.name.empty()) {
            EXPECT_EQ(found->bindings[index].name, k.mask.name);
        }
    }
}

// W and the left trigger are held down nearly to the end while the filters change around them. The
// values follow the filters after one frame, without any new input event.
TEST_F(InputActionsTest, BindingMaskAndDeviceListLimitWhichControlsCount) {
    InputActions actions;
    actions.Enable();
    const SDL_JoystickID pad = FakeInput::AddGamepad();
    Frames();
    FakeInput::KeyDown(SDL_SCANCODE_W);
    // Throttle comes from the keyboard and brake from the pad, so each filter can be seen to
    // silence one and keep the other.
    FakeInput::GamepadAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.7f);
    Frames();
    InputAction* throttle = actions.Vehicle().Throttle();
    InputAction* brake = actions.Vehicle().Brake();
    EXPECT_FLOAT_EQ(throttle->ReadValue<float>(), 1);
    EXPECT_NEAR(brake->ReadValue<float>(), 0.7f, 1e-4f);

    actions.SetBindingMask("Gamepad");
    EXPECT_EQ(actions.bindingMask(), "Gamepad");
    // The mask set on the wrapper must arrive at the asset.
    EXPECT_EQ(actions.asset()->bindingMask(), "Gamepad");
    Frames();
    EXPECT_FLOAT_EQ(throttle->ReadValue<float>(), 0);
    EXPECT_NEAR(brake->ReadValue<float>(), 0.7f, 1e-4f);

    actions.SetBindingMask("");
    // Now the pad is the one left out: W counts again at 1, and the brake falls to 0 although the
    // trigger is still held at 0.7.
    actions.SetDevices(std::vector<std::string>{"<Keyboard>"});
    // Fatal, because the optional is dereferenced on the next line.
    ASSERT_TRUE(actions.devices());
    EXPECT_EQ(*actions.devices(), std::vector<std::string>{"<Keyboard>"});
    Frames();
    EXPECT_FLOAT_EQ(throttle->ReadValue<float>(), 1);
    EXPECT_FLOAT_EQ(brake->ReadValue<float>(), 0);

    // An empty list and no list mean opposite things. The empty list admits no device, so even the
    // held W reads 0, while nullopt further down lifts the limit and brings both values back.
    actions.SetDevices(std::vector<std::string>{});  // no device at all
    Frames();
    EXPECT_FLOAT_EQ(throttle->ReadValue<float>(), 0);

    actions.SetDevices(std::nullopt);
    Frames();
    EXPECT_FLOAT_EQ(throttle->ReadValue<float>(), 1);
    EXPECT_NEAR(brake->ReadValue<float>(), 0.7f, 1e-4f);
    // The key and the pad are put back, and the extra frame lets the input system take in the
    // change before the fixture is torn down.
    FakeInput::KeyUp(SDL_SCANCODE_W);
    FakeInput::RemoveDevice(pad);
    Frames();
}

TEST_F(InputActionsTest, DisposeCancelsHeldActionsAndLeavesNothingBehind) {
    // Held by pointer so that the destructor can be run inside the test, after Dispose() has
    // already been called twice.
    auto actions = std::make_unique<InputActions>();
    actions->Enable();
    VehicleReceiver r;
    actions->Vehicle().AddCallbacks(&r);
    Frames();
    FakeInput::KeyDown(SDL_SCANCODE_N);
    Frames();
    // Fatal, since the cancel check below means something only if the key is known to be held at
    // this point.
    ASSERT_EQ(r.calls.back(), "NGear:performed");

    // No frame runs between this call and the next check, so the cancel has to be raised inside
    // Dispose() itself.
    actions->Dispose();
    EXPECT_EQ(r.calls.back(), "NGear:canceled");  // the held key is let go of, while still listened to
    EXPECT_TRUE(actions->disposed());
    EXPECT_EQ(actions->asset(), nullptr);
    // Views may still be asked for after disposal. They come back empty: their map and actions are
    // null and enabled() is false.
    EXPECT_EQ(actions->Vehicle().Get(), nullptr);
    EXPECT_EQ(actions->Vehicle().NGear(), nullptr);
    EXPECT_FALSE(actions->Vehicle().enabled());
    EXPECT_TRUE(actions->actions().empty());
    EXPECT_EQ(actions->FindAction("N Gear"), nullptr);
    // The throwing form keeps its promise on a disposed wrapper too, instead of returning null.
    EXPECT_THROW(actions->FindAction("N Gear", true), std::invalid_argument);
    EXPECT_EQ(actions->KeyboardMouseScheme(), nullptr);

    // Every call after disposal is inert, and the input system no longer updates its maps.
    const size_t seen = r.calls.size();
    actions->Enable();
    actions->Vehicle().Enable();
    actions->Vehicle().AddCallbacks(&r);
    actions->SetBindingMask("Gamepad");
    // The key has been down since before the disposal, so both its late release and a complete new
    // press are tried.
    FakeInput::KeyUp(SDL_SCANCODE_N);
    PressAndRelease(SDL_SCANCODE_N);
    EXPECT_EQ(r.calls.size(), seen);
    actions->Dispose();  // twice is fine
    actions.reset();
}

TEST_F(InputActionsTest, InputManagerBuildsTheWrapperOnFirstReadAndReadsThroughIt) {
    auto s = std::make_unique<Settings>(
        Settings::LoadFromFile(Application::AssetPath("settings/vehicle_settings.json")));
    // With touch controls off, the pedals are read from the keyboard, which the throttle checks
    // below depend on.
    s->mobileControllerEnabled = false;
    Settings::SetInstance(std::move(s));
    // InputManager keeps its state in static members, so anything a previous test left is dropped
    // before the null check.
    InputManager::Reset();
    EXPECT_EQ(InputManager::inputActions, nullptr);
    // Called for its side effect: the first read creates the wrapper and enables the three maps.
    InputManager::GetInputs();
    ASSERT_NE(InputManager::inputActions, nullptr);
    // Valid until the Reset() near the end, which clears the pointer. It must not be used after
    // that.
    InputActions& wrapper = *InputManager::inputActions;
    EXPECT_TRUE(wrapper.Vehicle().enabled());
    EXPECT_TRUE(wrapper.Camera().enabled());
    EXPECT_TRUE(wrapper.Optional().enabled());
    // The record follows the wrapper's own filter: masked to the pad, the keyboard's W is ignored.
    Frames();
    FakeInput::KeyDown(SDL_SCANCODE_W);
    Frames();
    EXPECT_FLOAT_EQ(InputManager::GetInputs().throttleInput, 1);
    wrapper.SetBindingMask("Gamepad");
    Frames();
    EXPECT_FLOAT_EQ(InputManager::GetInputs().throttleInput, 0);
    FakeInput::KeyUp(SDL_SCANCODE_W);
    InputManager::Reset();
    EXPECT_EQ(InputManager::inputActions, nullptr);
    // This fixture's TearDown knows nothing of the settings, so the test removes the instance it
    // installed.
    Settings::SetInstance(nullptr);
}

}  // namespace
}  // namespace TarnTest
