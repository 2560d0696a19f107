// The vehicle registry and the car's events: spawn and destroy, the active car, engine commands,
// transport with its freeze, slow motion (also while paused), behaviour presets, the fuel
// station, the spawner's choice of car and the ground rows read from a terrain.
#include "VehicleFixture.h"
#include "platform/core/Application.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "vehicle/DavIrodu.h"
#include "vehicle/Tarn_CameraBase.h"
#include "vehicle/Tarn_FuelStation.h"
#include "vehicle/Tarn_Spawner.h"
#include "vehicle/Tarn_Teleporter.h"

namespace TarnTest {
namespace {

// Spawning only queues the news: the spawn event comes at the end of the frame, and the registry
// reports a changed active car one frame later. Two cars spawned in the same frame therefore cause
// two spawn events but a single change.
TEST(Registry, TheLaterOfTwoSpawnedCarsBecomesActiveAndTheChangeIsAnnouncedNextFrame) {
    VehicleWorld w;
    auto* reg = SceneManagerController::Instance();
    int spawned = 0, changed = 0;
    // The handlers capture local counters by reference while the events are static, so each handle
    // is kept and unsubscribed at the end; a handler left behind would write to a dead stack frame
    // in a later test.
    auto s1 = Tarn_CarController::OnCarPlayerSpawned.Subscribe([&](Tarn_CarController*) { ++spawned; });
    auto s2 = SceneManagerController::OnVehicleChanged.Subscribe([&] { ++changed; });
    auto* a = w.Spawn("hatchback", Vec3(20, 0.05f, 0));
    auto* b = w.Spawn("suv", Vec3(-20, 0.05f, 0));
    EXPECT_EQ(spawned, 0);  // raised at the end of the frame
    w.Frames(1);
    EXPECT_EQ(spawned, 2);
    EXPECT_EQ(reg->activePlayerVehicle.Get(), b);
    EXPECT_EQ(reg->Vehicles().size(), 2u);
    EXPECT_EQ(changed, 0);
    w.Frames(1);
    EXPECT_EQ(changed, 1);
    // Five more frames without a second call show that the event follows a change and is not
    // raised every frame.
    w.Frames(5);
    EXPECT_EQ(changed, 1);
    // An AI car is never announced nor listed.
    auto* ai = w.Spawn("pickup", Vec3(0, 0.05f, 40));
    // The flag is set before the first frame ends, so it is already in place when spawned cars are
    // announced; that is what keeps this one out of the event and the list.
    ai->externalController = true;
    w.Frames(2);
    EXPECT_EQ(spawned, 2);
    EXPECT_EQ(reg->Vehicles().size(), 2u);
    // A destroyed active car leaves the list, and readers see none.
    int destroyed = 0;
    auto s3 = Tarn_CarController::OnCarPlayerDestroyed.Subscribe([&](Tarn_CarController*) { ++destroyed; });
    Destroy(b->gameObject());
    w.Frames(1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(reg->Vehicles(), std::vector<Tarn_CarController*>{a});
    // The active car is not replaced by the remaining one: `a` stays listed, yet the active
    // reference reads null.
    EXPECT_EQ(reg->activePlayerVehicle.Get(), nullptr);
    Tarn_CarController::OnCarPlayerSpawned.Unsubscribe(s1);
    SceneManagerController::OnVehicleChanged.Unsubscribe(s2);
    Tarn_CarController::OnCarPlayerDestroyed.Unsubscribe(s3);
}

namespace {
// Only remembers which car it was told to follow, which is all the test reads; view changes and
// drags do nothing.
struct FakeCamera : Tarn_CameraBase {
    Tarn_CarController* followed = nullptr;
    void SetTarget(Tarn_CarController* car) override { followed = car; }
    void RemoveTarget() override { followed = nullptr; }
    void ChangeCamera() override {}
    void OnDrag(const Vec2&) override {}
};
}  // namespace

// The driving camera follows the player's car whichever comes first, also when the camera
// announced itself before the registry listened (a level rebuilt under a long-lived registry: its
// camera stayed where it was built).
TEST(Registry, ADrivingCameraFollowsThePlayersCarWhateverComesFirst) {
    // Each order runs in its own world, so neither a registry nor a camera is carried over from
    // the one before.
    enum class Order { CameraFirst, CarFirst, CameraBeforeTheRegistry };
    for (const Order order : {Order::CameraFirst, Order::CarFirst, Order::CameraBeforeTheRegistry}) {
        VehicleWorld w;
        // The fake does not announce itself, so the helper raises the spawn event by hand. When it
        // is raised decides what each order tests.
        auto spawnCamera = [] {
            GameObject* go = GameObject::Create("Driving Camera");
            auto* cam = go->AddComponent<FakeCamera>();
            Tarn_CameraBase::OnCameraSpawned.Raise(go);
            return cam;
        };
        // A fresh world has no registry until Instance() is called, so here the event goes out
        // with no registry listening, and the camera must be found some other way. Otherwise `cam`
        // stays null until one of the two branches below fills it.
        FakeCamera* cam = order == Order::CameraBeforeTheRegistry ? spawnCamera() : nullptr;
        SceneManagerController::Instance();
        if (order == Order::CameraFirst) cam = spawnCamera();
        auto* car = w.Spawn();
        w.Frames(2);
        // No frame runs after this, so the camera has to get its target inside the event itself.
        if (order == Order::CarFirst) cam = spawnCamera();
        EXPECT_EQ(cam->followed, car) << static_cast<int>(order);
    }
}

TEST(Registry, TheSingletonIsMadeOnFirstUseAndNotStaleInANewWorld) {
    SceneManagerController* first = nullptr;
    {
        VehicleWorld w;
        first = SceneManagerController::Instance();
        EXPECT_EQ(first, SceneManagerController::Instance());
        EXPECT_EQ(first->gameObject()->name, "TarnGame.SceneManagerController");
    }
    VehicleWorld w;
    // Existing() reports without creating, so null here proves that the pointer from the first
    // world was dropped with it. `first` dangles by now and must not be read.
    EXPECT_EQ(SceneManagerController::Existing(), nullptr);
    EXPECT_NE(SceneManagerController::Instance(), nullptr);
}

TEST(Registry, HoldsTheFrameRateAndKeepsThePointerInTheWindowWhileItLives) {
    // Both settings start from values the registry would not choose, so the checks below can only
    // pass if it applied its own.
    Application::SetTargetFrameRate(0);
    Application::SetCursorConfined(false);
    {
        VehicleWorld w;
        SceneManagerController::Instance();
        EXPECT_EQ(Application::targetFrameRate(), Settings::Instance()->maxFPS);
        EXPECT_TRUE(Application::cursorConfined());
    }
    EXPECT_FALSE(Application::cursorConfined());  // the garage's mouse is free again
    // Only the cursor is checked for being released; the frame rate is put back by hand so that it
    // does not carry into other tests.
    Application::SetTargetFrameRate(0);
}

TEST(Engine, TheStartStopCommandKillsAndRestartsAfterOneSecond) {
    VehicleWorld w;
    auto* car = w.Spawn();
    w.Settle(car);
    ASSERT_TRUE(car->engineRunning);
    // The event calls its handlers at once, so the engine is already off on the next line without
    // a frame.
    Tarn_InputFeed::OnStartStopEngine.Raise();
    EXPECT_FALSE(car->engineRunning);
    EXPECT_EQ(car->fuelInput, 0);
    // The throttle stays held from here on: first it must not move the car, and after the restart
    // the same input has to drive it off.
    Drive(1);
    w.Seconds(1);
    EXPECT_LT(VehicleWorld::Kmh(car), 1);  // no drive with the engine off
    Tarn_InputFeed::OnStartStopEngine.Raise();
    // 0.9 s is just short of the starter's one second and the next 0.2 s goes just past it, so the
    // two checks bracket the delay.
    w.Seconds(0.9);
    EXPECT_FALSE(car->engineRunning);
    w.Seconds(0.2);
    EXPECT_TRUE(car->engineRunning);
    w.Seconds(2);
    EXPECT_GT(VehicleWorld::Kmh(car), 5);
    // Commands are ignored while the car is not under the player's control.
    car->canControl = false;
    // An obeyed command would stop the running engine immediately, so an engine still on means it
    // was ignored.
    Tarn_InputFeed::OnStartStopEngine.Raise();
    EXPECT_TRUE(car->engineRunning);
}

TEST(Engine, LightAndIndicatorCommandsToggle) {
    VehicleWorld w;
    auto* car = w.Spawn();
    w.Frames(1);
    using I = Tarn_CarController::IndicatorsOn;
    Tarn_InputFeed::OnLowBeamHeadlights.Raise();
    EXPECT_TRUE(car->lowBeamHeadLightsOn);
    Tarn_InputFeed::OnIndicatorLeft.Raise();
    EXPECT_EQ(car->indicatorsOn, I::Left);
    // The other side replaces the current one directly; only a repeated press of the same side
    // switches off.
    Tarn_InputFeed::OnIndicatorRight.Raise();
    EXPECT_EQ(car->indicatorsOn, I::Right);
    Tarn_InputFeed::OnIndicatorRight.Raise();
    EXPECT_EQ(car->indicatorsOn, I::Off);
    Tarn_InputFeed::OnIndicatorHazard.Raise();
    EXPECT_EQ(car->indicatorsOn, I::All);
}

TEST(Engine, LandedOnGroundFiresOnceDespiteBounces) {
    VehicleWorld w;
    // Dropped from 2 m, the car has three seconds to bounce and settle, and the rebounds must not
    // count as new landings.
    auto* car = w.Spawn("hatchback", Vec3(20, 2, 20));
    int landed = 0;
    car->LandedOnGround.Subscribe([&] { ++landed; });
    w.Seconds(3);
    EXPECT_EQ(landed, 1);
}

TEST(Registry, TransportFreezesTheCarForASecondThenHandsControlBack) {
    VehicleWorld w;
    auto* car = w.Spawn();
    w.Settle(car);
    // The car must be moving fast first, or the freeze would have nothing to stop.
    ASSERT_TRUE(w.Until(
        [&] {
            Drive(1);
            return VehicleWorld::Kmh(car) > 30;
        },
        10));
    GameObject* point = GameObject::Create("Spawn Point");
    point->transform.SetPositionAndRotation(Vec3(-30, 0.1f, 60), Quaternion::Euler(0, 90, 0));
    auto* tele = GameObject::Create("Teleporter")->AddComponent<Tarn_Teleporter>();
    tele->spawnPoint = &point->transform;
    // The teleporter's trigger hands the car to the registry's transport.
    DavIrodu::Transport(car, point->transform.position(), point->transform.rotation());
    // These checks come before any frame runs, so Transport itself must set the idle speed, the
    // full brake and the new position.
    EXPECT_FLOAT_EQ(car->engineRPM, car->minEngineRPM);
    EXPECT_EQ(car->brakeInput, 1);
    EXPECT_LT(glm::length(car->transform()->position() - Vec3(-30, 0.1f, 60)), 0.01f);
    // The checks at 0.5 s and 1.1 s bracket the one-second freeze.
    w.Seconds(0.5);
    EXPECT_FALSE(car->canControl);
    EXPECT_LT(VehicleWorld::Kmh(car), 3);
    w.Seconds(0.6);
    EXPECT_TRUE(car->canControl);
    w.Seconds(2);
    EXPECT_GT(VehicleWorld::Kmh(car), 5);  // throttle still held
}

TEST(Registry, SlowMotionNeverUnpausesTheGame) {
    VehicleWorld w;
    SceneManagerController::Instance();
    Tarn_InputFeed::OnSlowMotion.Raise(true);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
    Tarn_InputFeed::OnSlowMotion.Raise(false);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    // Pressed and released while paused: stays paused.
    Time::SetTimeScale(0);
    // A press at scale 0 must leave it there; writing the slow scale would start the paused game
    // again.
    Tarn_InputFeed::OnSlowMotion.Raise(true);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    Tarn_InputFeed::OnSlowMotion.Raise(false);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    // Held when the pause comes, released while paused: stays paused.
    Time::SetTimeScale(1);
    Tarn_InputFeed::OnSlowMotion.Raise(true);
    Time::SetTimeScale(0);
    Tarn_InputFeed::OnSlowMotion.Raise(false);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    // The pause then hands back the slow scale it saved: the next frame restores normal speed.
    Time::SetTimeScale(0.2f);
    // The button was released during the pause, so 0.2 is a leftover with nobody holding it, and
    // the registry has to clear it in its own frame.
    w.Frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    // Released after the game resumed: back to the scale at the press, not a stale one.
    Time::SetTimeScale(0.5f);
    Tarn_InputFeed::OnSlowMotion.Raise(true);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
    // The scale goes back to 0.5, the value at the press, and not to a fixed 1.
    Tarn_InputFeed::OnSlowMotion.Raise(false);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    Time::SetTimeScale(1);
}

TEST(Registry, ATerrainWithoutDataIsSkippedAndTheOthersAreRead) {
    VehicleWorld w;
    LogCapture logs;
    auto* reg = SceneManagerController::Instance();
    auto* bare = GameObject::Create("Bare Terrain")->AddComponent<TerrainCollider>();
    auto* good = GameObject::Create("Good Terrain")->AddComponent<TerrainCollider>();
    auto data = std::make_shared<TerrainData>();
    // 2 × 2 cells with 3 layers each take 12 weights.
    data->SetAlphamaps(2, 2, 3, std::vector<float>(12, 0.5f));
    good->SetTerrainData(data);
    good->transform()->SetPosition(Vec3(500, -50, 500));
    (void)bare;
    w.Frames(10);
    EXPECT_TRUE(logs.Contains("Terrain data of the Bare Terrain is missing! Check the terrain data..."));
    ASSERT_TRUE(reg->terrainsInitialized);
    // The terrain without data leaves no empty entry behind, so readers of the list need not
    // expect one.
    ASSERT_EQ(reg->terrains.size(), 1u);
    EXPECT_EQ(reg->terrains[0].terrain, good);
    EXPECT_FLOAT_EQ(reg->terrains[0].mNumTextures, 3);
}

// The three flags and the curve value are what the ordinary car should have after the switch, not
// what the preset is called.
struct PresetCase {
    int index;
    bool abs, esp, tcs;
    float sidewaysAsymptote;
};
class Presets : public ::testing::TestWithParam<PresetCase> {};

TEST_P(Presets, SwitchingAppliesToEveryCarExceptOnesThatOverride) {
    VehicleWorld w([](Settings& s) { s.overrideBehavior = false; });  // presets off in the asset
    auto* car = w.Spawn("hatchback", Vec3(20, 0.05f, 0));
    auto* own = w.Spawn("suv", Vec3(-20, 0.05f, 0));
    // Both cars start with all three aids on, so an aid found off on `car` was turned off by the
    // preset, and aids still on in `own` show that it was passed over.
    own->overrideBehavior = true;
    own->ABS = own->ESP = own->TCS = true;
    car->ABS = car->ESP = car->TCS = true;
    w.Frames(2);
    // Read before the switch, because even an overriding car's wheels take the preset's curve;
    // only index 99 should leave this value as it was.
    const float ownSide = own->FrontLeftWheelCollider->wheelCollider()->sidewaysFriction.asymptoteValue;
    LogCapture logs;
    SceneManagerController::SetBehavior(GetParam().index);
    EXPECT_TRUE(Settings::Instance()->overrideBehavior);  // switching turns presets on
    // Checked without running a frame: SetBehavior applies the preset to the cars already present
    // before it returns.
    EXPECT_EQ(car->ABS, GetParam().abs);
    EXPECT_EQ(car->ESP, GetParam().esp);
    EXPECT_EQ(car->TCS, GetParam().tcs);
    for (auto* wheel : car->allWheelColliders())
        EXPECT_FLOAT_EQ(wheel->wheelCollider()->sidewaysFriction.asymptoteValue,
                        GetParam().sidewaysAsymptote);
    EXPECT_TRUE(own->ABS && own->ESP && own->TCS);
    EXPECT_FLOAT_EQ(
        own->FrontLeftWheelCollider->wheelCollider()->sidewaysFriction.asymptoteValue,
        GetParam().index == 99 ? ownSide : GetParam().sidewaysAsymptote);  // wheels follow presets
    w.Seconds(1);  // every step keeps working with any index
    // The count is taken after a second of frames, so the warning must come once and not at every
    // step.
    if (GetParam().index == 99) {
        EXPECT_EQ(logs.Count("Behavior index 99 is out of range (5 presets); no preset applies"), 1);
    }
}
// The hatchback's own curve is 0.8; the presets' values come from the settings file.
INSTANTIATE_TEST_SUITE_P(Table, Presets,
                         ::testing::Values(PresetCase{0, true, false, false, 0.7f},
                                           PresetCase{3, false, false, false, 0.55f},
                                           PresetCase{4, true, true, true, 0.8f},
                                           PresetCase{99, true, true, true, 0.8f}));

TEST(Presets, ChangeHowTheCarDrives) {
    // The same throttle-on turn with the drift preset and with the arcade one: the drift
    // preset's loose rear slides far more than the arcade aids allow.
    auto slide = [](int preset) {
        // The preset is chosen in the settings before the car is spawned, and each run has its own
        // world, so the two slides differ in nothing but the preset.
        VehicleWorld w([preset](Settings& s) { s.behaviorSelectedIndex = preset; });
        auto* car = w.Spawn("sports");
        w.Settle(car);
        Drive(1);
        w.Until([&] { return VehicleWorld::Kmh(car) > 70; }, 20);
        Drive(1, 0, 1);
        float rearSlipPeak = 0;
        for (int i = 0; i < 90; ++i) {
            w.Frames(1);
            // The peak of the absolute slip is kept, so the direction of the slide does not matter
            // and a short slide between frames with grip still counts.
            rearSlipPeak =
                std::max(rearSlipPeak, std::abs(car->RearLeftWheelCollider->wheelSlipAmountSideways));
        }
        return rearSlipPeak;
    };
    const float drift = slide(3), arcade = slide(4);
    std::fprintf(stderr, "drift %.3f arcade %.3f\n", drift, arcade);
    // A margin of 30 percent keeps small differences from passing: with an arcade peak of 0.50 the
    // drift car must exceed 0.65.
    EXPECT_GT(drift, arcade * 1.3f);
}

TEST(FuelStation, RefuelsOnlyCarsThatModelFuel) {
    VehicleWorld w;
    auto* car = w.Spawn();
    w.Settle(car);
    auto* station = GameObject::Create("Station")->AddComponent<Tarn_FuelStation>();
    station->refillSpeed = 5;
    // One collider stands in for the whole car; the station has to find the car from it.
    Collider* body = car->gameObject()->GetComponentInChildren<BoxCollider>();
    car->useFuelConsumption = false;
    const float before = car->fuelTank;
    for (int i = 0; i < 50; ++i) station->OnTriggerStay(body);
    EXPECT_FLOAT_EQ(car->fuelTank, before);
    // The station keeps the car as its target even when it gives no fuel, so having a target does
    // not mean refuelling.
    EXPECT_EQ(station->target(), car);
    car->useFuelConsumption = true;
    // At 0.02 s a step, 50 steps add 5 litres: 10 becomes 15.
    car->fuelTank = 10;
    for (int i = 0; i < 50; ++i) station->OnTriggerStay(body);  // 1 s of steps at 5 l/s
    EXPECT_NEAR(car->fuelTank, 15, 0.01f);
    // There is room for one litre while the next 50 steps offer five, so the level must be capped
    // at the capacity.
    car->fuelTank = car->fuelTankCapacity - 1;
    for (int i = 0; i < 50; ++i) station->OnTriggerStay(body);
    EXPECT_FLOAT_EQ(car->fuelTank, car->fuelTankCapacity);  // a full tank takes no more
    station->OnTriggerExit(body);
    EXPECT_EQ(station->target(), nullptr);
}

TEST(Fuel, AnEmptyTankStopsTheEngine) {
    VehicleWorld w;
    auto* car = w.Spawn();
    car->useFuelConsumption = true;
    // So little fuel runs out within the three seconds, and the level must end at exactly zero,
    // not below it.
    car->fuelTank = 0.0005f;
    Drive(1);
    w.Seconds(3);
    EXPECT_EQ(car->fuelTank, 0);
    EXPECT_FALSE(car->engineRunning);
}

struct SpawnerCase {
    int stored;
    std::string id;
    bool warned;
};
class Spawner : public ::testing::TestWithParam<SpawnerCase> {};
TEST_P(Spawner, SpawnsTheStoredCarOrTheFirstWhenTheIndexIsOutOfRange) {
    VehicleWorld w;
    // The index is stored before the spawner exists, so it is in place whenever the spawner reads
    // it.
    PlayerPrefs::SetInt("SelectedBrioVehicle", GetParam().stored);
    LogCapture logs;
    auto* sp = GameObject::Create("Spawner")->AddComponent<Tarn_Spawner>();
    w.Frames(2);
    ASSERT_NE(sp->spawned, nullptr);
    EXPECT_EQ(sp->spawned->gameObject()->name, GetParam().id);
    EXPECT_EQ(SceneManagerController::Instance()->activePlayerVehicle.Get(), sp->spawned);
    EXPECT_EQ(logs.Contains("Tarn_Spawner: SelectedBrioVehicle"), GetParam().warned);
    // The preference is not part of the world, so it is reset for later tests.
    PlayerPrefs::SetInt("SelectedBrioVehicle", 0);
}
// Index 2 picks the pickup; 8 and -1 lie beyond either end of the list, and both fall back to the
// first car with a warning.
INSTANTIATE_TEST_SUITE_P(Index, Spawner,
                         ::testing::Values(SpawnerCase{0, "hatchback", false},
                                           SpawnerCase{2, "pickup", false}, SpawnerCase{8, "hatchback", true},
                                           SpawnerCase{-1, "hatchback", true}));

TEST(SpawnCar, CopiesATemplateIntoAWorkingCar) {
    VehicleWorld w;
    CarBuildOptions inactive;
    inactive.activate = false;
    auto* tmpl =
        CarFactory::BuildFromFile(CarFile("hatchback"), Vec3(0, -50, 0), Quaternion::Identity(), inactive);
    auto* car =
        DavIrodu::SpawnCar(tmpl->gameObject(), Vec3(10, 0.05f, 10), Quaternion::Identity(), true, true, true);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->allWheelColliders().size(), 4u);
    // The copy's references must lead to its own parts. One still pointing at the template's wheel
    // would be non-null but would fail IsChildOf.
    for (auto* wheel : car->allWheelColliders()) EXPECT_TRUE(wheel->transform()->IsChildOf(car->transform()));
    EXPECT_TRUE(car->COM->IsChildOf(car->transform()));
    EXPECT_TRUE(car->FrontLeftWheelCollider->transform()->IsChildOf(car->transform()));
    w.Settle(car);
    Drive(1);
    w.Seconds(3);
    // Driving off shows that the copied parts also work together, not merely that they exist.
    EXPECT_GT(VehicleWorld::Kmh(car), 20);
    EXPECT_FALSE(tmpl->gameObject()->activeSelf());
}

// `splatmapIndexes` maps a layer, by position, to a ground row; `expectedRow` is the row the front
// left wheel should report.
struct TerrainRowCase {
    int layers, activeLayer;
    std::vector<int> splatmapIndexes;
    int expectedRow;
};

class TerrainGround : public ::testing::TestWithParam<TerrainRowCase> {};

TEST_P(TerrainGround, TheLayerUnderTheWheelPicksTheRowAndBadMappingsFallBackToTheDefault) {
    const TerrainRowCase& c = GetParam();
    VehicleWorld w;
    SceneManagerController::Instance();
    GroundMaterials* ground = GroundMaterials::Instance();
    ASSERT_FALSE(ground->terrainFrictions.empty());
    ground->terrainFrictions[0].splatmapIndexes = c.splatmapIndexes;
    auto* terrain = GameObject::Create("Terrain")->AddComponent<TerrainCollider>();
    auto data = std::make_shared<TerrainData>();
    std::vector<float> weights(static_cast<size_t>(4 * c.layers), 0.0f);
    // Weights lie cell by cell, one value per layer, so the active layer recurs every `layers`
    // entries: with 4 layers and layer 1, entries 1, 5, 9 and 13 are set. It wins in every cell,
    // wherever the wheel stands.
    for (int cell = 0; cell < 4; ++cell) weights[static_cast<size_t>(cell * c.layers + c.activeLayer)] = 1;
    data->SetAlphamaps(2, 2, c.layers, weights);
    terrain->SetTerrainData(data);
    // The terrain gets the material of entry 0, the same entry whose mapping was replaced above.
    terrain->SetSharedMaterial(ground->terrainFrictions[0].groundMaterial);
    terrain->transform()->SetPosition(Vec3(300, 0, 0));
    auto* car = w.Spawn("hatchback", Vec3(350, 0.05f, 50));
    w.Settle(car);
    ASSERT_TRUE(car->FrontLeftWheelCollider->isGrounded());
    EXPECT_EQ(car->FrontLeftWheelCollider->groundIndex(), c.expectedRow);
}

// Layer 3 reads entry 3 and gives row 3. Layer 5 lies past the four entries, and layer 2 mapped to
// 9 or -3 names no row, so all three give row 0.
INSTANTIATE_TEST_SUITE_P(Table, TerrainGround,
                         ::testing::Values(TerrainRowCase{4, 1, {0, 1, 2, 3}, 1},
                                           TerrainRowCase{4, 3, {0, 1, 2, 3}, 3},
                                           TerrainRowCase{6, 5, {0, 1, 2, 3}, 0},  // layer without a mapping
                                           TerrainRowCase{4, 2, {0, 1, 9, 3}, 0},  // mapped to a missing row
                                           TerrainRowCase{4, 2, {0, 1, -3, 3}, 0}));

}  // namespace
}  // namespace TarnTest
