#pragma once
// What carries a switched car into the reloaded city: the pose the new car starts at (six
// float keys, rotation in Euler degrees) and its roster index ("CarIndex"), plus this process's
// switch flags. The singleton lives across scene loads and is made on first use.
//
// isSwitchingCars is set only when a switch is taken (SaveData), never on merely entering a
// car-change point, and cleared on a decline and when the spawner consumes it; JustEnteredGame
// is set when the singleton is made and cleared by the first switch, so a pose stored in an
// earlier launch is never honoured.
#include "flow/PrefsKeys.h"
#include "platform/core/Math.h"
#include "platform/core/PersistentSingleton.h"

namespace TarnGame::Game {

class CarSwitchData
    : public TarnEngine::ComponentT<CarSwitchData, TarnEngine::PersistentSingleton<CarSwitchData>> {
public:
    static constexpr const char* SPAWN_POS_X = PrefsKeys::TransformSpawnPosX.data();
    static constexpr const char* SPAWN_POS_Y = PrefsKeys::TransformSpawnPosY.data();
    static constexpr const char* SPAWN_POS_Z = PrefsKeys::TransformSpawnPosZ.data();
    static constexpr const char* SPAWN_ROT_X = PrefsKeys::TransformSpawnRotX.data();
    static constexpr const char* SPAWN_ROT_Y = PrefsKeys::TransformSpawnRotY.data();
    static constexpr const char* SPAWN_ROT_Z = PrefsKeys::TransformSpawnRotZ.data();
    static constexpr const char* INDEX_OF_CHOSEN_CAR_IN_ARRAY = PrefsKeys::CarIndex.data();

    int chosenCarIndex = 0;
    bool isSwitchingCars = false;
    bool comeFromInitScene = true;
    bool JustEnteredGame = true;

    // The live instance, made (on a surviving object) when there is none.
    static CarSwitchData* instance();
    // The live instance or null; never makes one.
    static CarSwitchData* existing() { return Existing(); }

    void Awake() override { RegisterSingleton(); }

    static void SavePosData(const TarnEngine::Vec3& v);  // m
    static void SaveRotData(const TarnEngine::Vec3& v);  // Euler degrees
    static TarnEngine::Vec3 GetPosData();
    static TarnEngine::Vec3 GetRotData();
    static void SaveCarIndexData(int index);
    static int GetCarIndexData();
};

}  // namespace TarnGame::Game
