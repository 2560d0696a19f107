/*
 * Reads the stored mode once, in Awake, and sets the container from it, so a later change of the
 * preference does not reach this component.
 */
#include "levels/zones/CarContainerChecker.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace TarnGame::Scenes {
using namespace TarnEngine;

void CarContainerChecker::Awake() {
    if (!_carContainer) return;
    // With no mode stored, _defaultMode is compared instead; its initial "Levels" leaves the
    // container shown.
    const bool cityLevels = PlayerPrefs::GetString(_modePrefName, _defaultMode) == "CityLevels";
    Log::Info(std::string(cityLevels ? "Dectivating" : "Activating") + " car container ");
    _carContainer->SetActive(!cityLevels);
}

}  // namespace TarnGame::Scenes
