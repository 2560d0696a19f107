/*
 * Saves the layout type in Awake as its enum number, so Keyboard is stored as 3.
 */
#include "controls/CustomInputSystem.h"

#include "platform/prefs/PlayerPrefs.h"

namespace TarnGame {

void CustomInputSystem::Awake() {
    TarnEngine::PlayerPrefs::SetInt(_controllTypePrefName, static_cast<int>(_controllType));
}

}  // namespace TarnGame
