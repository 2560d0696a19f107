/*
 * Switches each listed car's object on or off once at start; with no stored index the default 0
 * hides car 0, and null entries are skipped.
 */
#include "levels/FilterCarChange.h"

#include "flow/PrefsKeys.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"

namespace TarnGame::Scenes {
using namespace TarnEngine;

void FilterCarChange::Start() {
    const int driven = PlayerPrefs::GetInt(std::string(PrefsKeys::CarIndex), 0);
    for (size_t i = 0; i < carObjects.size(); ++i)
        if (Transform* t = carObjects[i]) t->gameObject()->SetActive(static_cast<int>(i) != driven);
}

}  // namespace TarnGame::Scenes
