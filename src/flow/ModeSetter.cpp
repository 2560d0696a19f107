/*
 * Turns the stored scene name into a group number, switches that group on and the others off, then
 * raises the group's event. All of it happens in Awake.
 */
#include "flow/ModeSetter.h"

#include "flow/SceneEnum.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace TarnGame::Game {
using TarnEngine::Log;

void ModeSetter::Awake() {
    // Position here is the scene number matched below, and the switch at the end relies on the
    // same order.
    _allAssets = {_CityAssets, _ParkingAssets, _StuntAssets, _RampAssets, _levelsAssets};
    auto parsed = Scenes::ParseSceneEnum(TarnEngine::PlayerPrefs::GetString(_modePrefName, _defaultMode));
    // A name that does not parse falls back to Levels.
    Scenes::SceneEnum scene = parsed.value_or(Scenes::SceneEnum::Levels);
    int number = static_cast<int>(scene);
    Log::Info("CURRENT SCENE IS " + Scenes::SceneName(scene));
    Log::Info("current scene number is " + std::to_string(number));
    // Identifiers above the last group select the first; City (3) selecting the ramp group is
    // how the scenes are authored.
    _selected = number < static_cast<int>(_allAssets.size()) ? number : 0;
    for (int i = 0; i < static_cast<int>(_allAssets.size()); ++i) {
        // Tests number, not _selected: with number 7 every assigned group goes off here, and group
        // 0 comes back on below.
        if (i == number || !_allAssets[i]) continue;
        Log::Info("assets name " + _allAssets[i]->name + " " + std::to_string(i));
        _allAssets[i]->SetActive(false);
    }
    if (_allAssets[_selected]) _allAssets[_selected]->SetActive(true);
    switch (_selected) {
        case 0:
            _CityLoaded.Invoke();
            break;
        case 1:
            _ParkingLoaded.Invoke();
            break;
        case 2:
            _StuntLoaded.Invoke();
            break;
        case 3:
            _RampLoaded.Invoke();
            break;
        default:
            break;  // the levels group raises nothing
    }
}

}  // namespace TarnGame::Game
