/*
 * Stores the pose and index of a switched car in PlayerPrefs, where the next scene can read them,
 * and gives access to the singleton that holds the flags. The pose and index functions are static
 * and work without a live instance.
 */
#include "levels/CarSwitchData.h"

#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"

namespace TarnGame::Game {
using namespace TarnEngine;

CarSwitchData* CarSwitchData::instance() {
    // An instance about to be destroyed counts as none, since flags set on it would be lost.
    if (CarSwitchData* live = Existing(); live && !live->IsDestroyPending()) return live;
    return GameObject::Create("CarSwitchData")->AddComponent<CarSwitchData>();
}

void CarSwitchData::SavePosData(const Vec3& v) {
    PlayerPrefs::SetFloat(SPAWN_POS_X, v.x);
    PlayerPrefs::SetFloat(SPAWN_POS_Y, v.y);
    PlayerPrefs::SetFloat(SPAWN_POS_Z, v.z);
}

void CarSwitchData::SaveRotData(const Vec3& v) {
    PlayerPrefs::SetFloat(SPAWN_ROT_X, v.x);
    PlayerPrefs::SetFloat(SPAWN_ROT_Y, v.y);
    PlayerPrefs::SetFloat(SPAWN_ROT_Z, v.z);
}

// Keys never written read as 0, so the result can't tell a missing pose from the world origin.
Vec3 CarSwitchData::GetPosData() {
    return {PlayerPrefs::GetFloat(SPAWN_POS_X, 0), PlayerPrefs::GetFloat(SPAWN_POS_Y, 0),
            PlayerPrefs::GetFloat(SPAWN_POS_Z, 0)};
}

Vec3 CarSwitchData::GetRotData() {
    return {PlayerPrefs::GetFloat(SPAWN_ROT_X, 0), PlayerPrefs::GetFloat(SPAWN_ROT_Y, 0),
            PlayerPrefs::GetFloat(SPAWN_ROT_Z, 0)};
}

void CarSwitchData::SaveCarIndexData(int index) {
    PlayerPrefs::SetInt(INDEX_OF_CHOSEN_CAR_IN_ARRAY, index);
    // Updates the copy on a live instance but doesn't make one just for that; GetCarIndexData
    // reads the stored key, not this field.
    if (CarSwitchData* d = Existing()) d->chosenCarIndex = index;
}

int CarSwitchData::GetCarIndexData() {
    return PlayerPrefs::GetInt(INDEX_OF_CHOSEN_CAR_IN_ARRAY, 0);
}

}  // namespace TarnGame::Game
