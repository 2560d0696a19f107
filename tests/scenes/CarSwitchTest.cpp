// Car-change points in the city: driving into a point offers its car without marking a
// switch; a switch is stored only when the offer is taken (car index from the offered car's
// name, the spawn pose), is honoured once by the city's free roam and never by a level's own
// spawn point; a decline leaves no switch pending; a failed rewarded view offers the car again
// and stores nothing; the point of the car already driven is hidden.
#include <gtest/gtest.h>

#include "controls/InputManager.h"
#include "flow/SceneEvents.h"
#include "levels/CarChange.h"
#include "levels/CarSwitchData.h"
#include "levels/CarSwitchPrompt.h"
#include "levels/FilterCarChange.h"
#include "levels/InstantiateCar.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "vehicle/Tarn_CarController.h"
#include "vehicle/Tarn_InputFeed.h"

using namespace TarnEngine;
using namespace TarnGame;

namespace {

Tarn_CarController* Player(HeadlessHarness& h) {
    GameObject* p = h.runtime().FindWithTag("Player");
    return p ? p->GetComponentInParent<Tarn_CarController>() : nullptr;
}

struct CityFixture {
    CityFixture() {
        InputManager::Reset();
        Tarn_InputFeed::Reset();
        PlayerPrefs::SetString("CurrentScene", "City");
        if (auto* d = Game::CarSwitchData::existing()) d->isSwitchingCars = false, d->JustEnteredGame = true;
    }
    ~CityFixture() {
        InputManager::Reset();
        Tarn_InputFeed::Reset();
    }
    Scenes::CarSwitchPrompt* Prompt() { return h.runtime().FindObjectOfType<Scenes::CarSwitchPrompt>(true); }
    HeadlessHarness h;
};

TEST(CarSwitch, TakenSwitchIsStoredFromTheOfferedCarsNameAndHonouredOnce) {
    CityFixture f;
    f.h.LoadScene("City");
    f.h.RunFor(0.5);
    Scenes::CarSwitchPrompt* prompt = f.Prompt();
    ASSERT_NE(prompt, nullptr);
    GameObject* spawn = GameObject::Create("Spawn");
    spawn->transform.SetPositionAndRotation({172.5f, 0.5f, -100}, Quaternion::Euler(0, 90, 0));
    // Offered car names: a roster index is stored, anything else stores nothing.
    const struct {
        const char* name;
        bool stored;
    } names[] = {{"x", false}, {"3a", false}, {"-1", false}, {"99", false}, {"4", true}};
    for (const auto& c : names) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::SetInt("CarIndex", 0);
        GameObject* offered = GameObject::Create(c.name);
        Scenes::SceneEvents::SendCarChange(&spawn->transform, &offered->transform, "FREE CAR", {});
        EXPECT_EQ(prompt->SaveData(), c.stored);
        EXPECT_EQ(PlayerPrefs::GetInt("CarIndex", 0), c.stored ? 4 : 0);
        Scenes::SceneEvents::SendHideCarSwitchPrompt();
    }
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("TransformSpawnPosX", 0), 172.5f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("TransformSpawnPosZ", 0), -100.0f);
    EXPECT_NEAR(PlayerPrefs::GetFloat("TransformSpawnRotY", 0), 90.0f, 0.01f);
    ASSERT_TRUE(Game::CarSwitchData::existing());
    EXPECT_TRUE(Game::CarSwitchData::existing()->isSwitchingCars);
    EXPECT_FALSE(Game::CarSwitchData::existing()->JustEnteredGame);

    // The reloaded city starts car 4 at the stored pose; a later plain reload at the spawn.
    f.h.LoadScene("City");
    f.h.RunFor(0.5);
    Tarn_CarController* car = Player(f.h);
    ASSERT_NE(car, nullptr);
    EXPECT_NEAR(car->transform()->position().x, 172.5f, 0.5f);
    EXPECT_NEAR(car->transform()->position().z, -100.0f, 0.5f);
    EXPECT_FALSE(Game::CarSwitchData::existing()->isSwitchingCars);
    f.h.RunFor(5);  // left alone, the new car stays where it started
    EXPECT_NEAR(car->transform()->position().z, -100.0f, 1.0f);
    // The driven car's point is hidden, the others stay.
    auto* filter = f.h.runtime().FindObjectOfType<Scenes::FilterCarChange>();
    ASSERT_NE(filter, nullptr);
    ASSERT_GT(filter->carObjects.size(), 4u);
    ASSERT_NE(filter->carObjects[4], nullptr);
    ASSERT_NE(filter->carObjects[1], nullptr);
    EXPECT_FALSE(filter->carObjects[4]->gameObject()->activeSelf());
    EXPECT_TRUE(filter->carObjects[1]->gameObject()->activeSelf());
    f.h.LoadScene("City");
    f.h.RunFor(0.5);
    car = Player(f.h);
    ASSERT_NE(car, nullptr);
    EXPECT_NEAR(car->transform()->position().z, -120.0f, 1.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("CarIndex", 0), 4);
}

TEST(CarSwitch, EnteringSetsNothingDeclineClearsAndLevelsKeepTheirSpawn) {
    CityFixture f;
    f.h.LoadScene("City");
    f.h.RunFor(0.5);
    Tarn_CarController* car = Player(f.h);
    ASSERT_NE(car, nullptr);
    GameObject* point = f.h.runtime().Find("CarChanges/1");
    ASSERT_NE(point, nullptr);
    // Drive the car onto the pad: the offer opens, no switch is pending yet.
    car->transform()->SetPosition(point->transform.position() + Vec3(0, 0.4f, -8));
    car->externalController = true;
    car->throttleInput = 0.5f;
    ASSERT_TRUE(f.h.RunUntil([&] { return f.Prompt()->Shown(); }, 6));
    auto* data = Game::CarSwitchData::existing();
    EXPECT_TRUE(!data || !data->isSwitchingCars);
    // A pending switch from earlier in the process, then a decline: nothing stays pending.
    Game::CarSwitchData::instance()->isSwitchingCars = true;
    f.Prompt()->RestartCountdown();
    EXPECT_FALSE(f.Prompt()->Shown());
    EXPECT_FALSE(Game::CarSwitchData::existing()->isSwitchingCars);

    // A level scene's spawner never moves its spawn point to a stored switch pose.
    Game::CarSwitchData::instance()->isSwitchingCars = true;
    Game::CarSwitchData::existing()->JustEnteredGame = false;
    Game::CarSwitchData::SavePosData({172.5f, 0.5f, -100});
    f.h.LoadScene("Empty");
    GameObject::Create("Ground")->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
    GameObject* levelSpawn = GameObject::Create("LevelSpawn");
    levelSpawn->transform.SetPosition({5, 0.6f, 5});
    auto* spawner = GameObject::Create("Spawner")->AddComponent<Game::InstantiateCar>();
    spawner->SetSpawnTransform(&levelSpawn->transform);
    Tarn_CarController* levelCar = spawner->SpawnCar();
    ASSERT_NE(levelCar, nullptr);
    EXPECT_NEAR(levelCar->transform()->position().x, 5.0f, 0.1f);
    EXPECT_EQ(spawner->SpawnCar(), levelCar);  // asked again: the same car, not a second one
    EXPECT_EQ(f.h.runtime().FindObjectsOfType<Tarn_CarController>().size(), 1u);
    Game::CarSwitchData::existing()->isSwitchingCars = false;
}

TEST(CarSwitch, AFailedVideoOffersTheCarAgainAndStoresNothing) {
    CityFixture f;
    f.h.LoadScene("City");  // booted straight into the city: no ad service, every view fails
    f.h.RunFor(0.5);
    Scenes::CarSwitchPrompt* prompt = f.Prompt();
    ASSERT_NE(prompt, nullptr);
    prompt->_initialDelay = 0;
    PlayerPrefs::SetInt("CarIndex", 0);
    GameObject* point = f.h.runtime().Find("CarChanges/1");
    ASSERT_NE(point, nullptr);
    GameObject* spawn = f.h.runtime().Find("CarChanges/1/CarSpawn");
    ASSERT_NE(spawn, nullptr);
    Scenes::SceneEvents::SendCarChange(&spawn->transform, &point->transform, "FREE SEDAN", {});
    ASSERT_TRUE(prompt->Shown());
    // The gauge runs out: the switch is taken, the view fails, the car is offered again.
    f.h.RunFor(10.3);
    f.h.RunFor(1.0);
    EXPECT_FALSE(prompt->switching());
    EXPECT_TRUE(prompt->Shown());
    EXPECT_FALSE(prompt->testErrorImage->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("CarIndex", 0), 0);
    auto* data = Game::CarSwitchData::existing();
    EXPECT_TRUE(!data || !data->isSwitchingCars);
    Scenes::SceneEvents::SendHideCarSwitchPrompt();
}

}  // namespace
