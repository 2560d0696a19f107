/*
 * Turns load requests, called directly or received from SceneEvents, into scene switches, and
 * writes the play mode, entry mode, position and level key to PlayerPrefs beforehand for later
 * scenes to read. Garage and level loads first ask UnloadCityLevel; a non-zero stored entry mode
 * makes it clear that mode and end the request without a switch. Requests that go on reach
 * SwitchTo, whose flag tells OnDestroy to leave the entry mode alone.
 */
#include "flow/SceneLoader.h"

#include "flow/LevelButtonState.h"
#include "flow/LevelUtils.h"
#include "flow/PrefsKeys.h"
#include "flow/SceneTransition.h"
#include "flow/StateManagementHelper.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PlayerPrefs.h"

namespace TarnGame::Scenes {
using Game::LevelUtils;
using TarnEngine::Log;
using TarnEngine::PlayerPrefs;

void SceneLoader::Start() {
    _initialized = true;
    // Done before subscribing, so a leftover mode cannot use up the first garage or level request.
    ResetStaleLoadMode(TarnEngine::SceneManager::GetActiveScene().name());
    // Kept in memory until OnDestroy writes it back, so a value stored under this key in between
    // is overwritten.
    _firstOnline = PlayerPrefs::GetInt(FirstOnlineKey, 0) != 0;
    _onGarage = SceneEvents::OnLoadGarage.Subscribe([this] { LoadGarage(); });
    _onLevels = SceneEvents::OnLoadLevels.Subscribe([this](SceneEnum s, PositionPair p, LevelLoadMode m,
                                                           const std::string& h) { LoadLevels(s, p, m, h); });
    _onLevelsNew = SceneEvents::OnLoadLevelsNew.Subscribe(
        [this](PositionPair p, LevelLoadMode m, const std::string& h) { LoadLevelsNew(p, m, h); });
}

void SceneLoader::OnDestroy() {
    // During a switch the mode was written for the scene about to open and must survive. If the
    // object goes away for another reason, the mode is cleared.
    if (PlayerPrefs::GetInt(LevelLoad, 0) != 0 && !_switchingScene) PlayerPrefs::SetInt(LevelLoad, 0);
    PlayerPrefs::SetInt(FirstOnlineKey, _firstOnline ? 1 : 0);
    // The callbacks capture this object, so leaving them subscribed would let a later event call
    // into a destroyed loader.
    SceneEvents::OnLoadGarage.Unsubscribe(_onGarage);
    SceneEvents::OnLoadLevels.Unsubscribe(_onLevels);
    SceneEvents::OnLoadLevelsNew.Unsubscribe(_onLevelsNew);
}

void SceneLoader::SwitchTo(SceneEnum scene) {
    _switchingScene = true;
    UpdateFirstLaunchPref();
    SceneTransition::SwitchScene(scene, "");
}

void SceneLoader::LoadScene(SceneEnum scene) {
    SwitchTo(scene);
}

void SceneLoader::LoadGarage() {
    // With mode 1 stored, the first call only sets it to 0; the next call finds 0 and switches to
    // the garage.
    if (UnloadCityLevel()) return;
    SwitchTo(SceneEnum::Garage);
}

// A Default load, or one without a position, leaves the position keys from an earlier load in
// place, so a reader has to check the mode before using them.
void SceneLoader::StoreLoad(PositionPair position, LevelLoadMode mode, const std::string& levelHash) {
    PlayerPrefs::SetInt(LevelLoad, static_cast<int>(mode));
    if (position && mode != LevelLoadMode::Default) {
        SaveVector(position->first, PlayerPosition);
        SaveVector(position->second, PlayerRotation);
    }
    _playerPosition = position;
    PlayerPrefs::SetString(std::string(PrefsKeys::LevelHash), levelHash);
}

void SceneLoader::LoadLevels(SceneEnum scene, PositionPair playerPosition, LevelLoadMode loadMode,
                             const std::string& levelHash) {
    // Set before the entry-mode test, so currentLevelScene() changes even when the request ends
    // there.
    _currentLevelScene = scene;
    Log::Info("Current level SCENE is " + SceneName(scene));
    if (UnloadCityLevel()) return;
    StoreLoad(playerPosition, loadMode, levelHash);
    PlayerPrefs::SetString(_modePrefName, SceneName(scene));
    LoadScene(scene);
}

void SceneLoader::LoadLevelsNew(PositionPair playerPosition, LevelLoadMode loadMode,
                                const std::string& levelHash) {
    if (UnloadCityLevel()) return;
    StoreLoad(playerPosition, loadMode, levelHash);
    // The mode name differs from the scene that opens. RestartLevel later parses it to CityLevels,
    // and SceneToLoad turns that into "City".
    PlayerPrefs::SetString(_modePrefName, "CityLevels");
    LoadCity();
}

void SceneLoader::LoadCareer() {
    auto* state = StateManagementHelper::instance();
    // Without a state helper the mode falls back to "Levels".
    bool career = state && state->gameState == GameStates::Career;
    PlayerPrefs::SetString(_modePrefName, career ? "Career" : "Levels");
    LoadScene(SceneEnum::City);
}

void SceneLoader::LoadTraffic(bool customPosition) {
    PlayerPrefs::SetInt(std::string(PrefsKeys::CustomPosition), customPosition ? 1 : 0);
    PlayerPrefs::SetString(_modePrefName, "City");
    LoadCity();
}

void SceneLoader::ActivateTraffic() {
    PlayerPrefs::SetString(_modePrefName, "City");
}

void SceneLoader::FirstOnlineLoad() {
    // Before Start the flag has not been read from the preferences, so false would not yet mean
    // that the online load is still to come.
    if (!_initialized || _firstOnline) return;
    _firstOnline = true;
    PlayerPrefs::SetString(_modePrefName, "Online");
    LoadCity();
}

void SceneLoader::NextLevel() {
    const int index = LevelUtils::GetCurrentLevelIndex();
    // A levelCount of 0 switches off the second test. With levelCount 8, index 7 goes on and index
    // 8 returns to the garage; index 10 returns there whatever the count.
    if (index == 10 || (levelCount > 0 && index >= levelCount)) {
        LoadGarage();
        return;
    }
    // A stored name that does not parse starts nothing. The load uses the default arguments, so
    // StoreLoad also replaces the level key.
    if (auto scene = ParseSceneEnum(PlayerPrefs::GetString(_modePrefName, "City"))) LoadLevels(*scene);
}

void SceneLoader::SkipLevel() {
    auto* gate = Menu::LevelButtonState::Instance();
    if (!gate) {
        Log::Warning("SkipLevel: no level button state; nothing skipped");
        return;
    }
    // The index stays inside the level range, as IterateCurrentLevel keeps it.
    auto advance = [] {
        // At MaxLevelsAmount - 1 the sum is clamped back, so the index stays on the last level.
        int next = TarnEngine::Mathf::Clamp(LevelUtils::GetCurrentLevelIndex() + 1,
                                            LevelUtils::FirstLevelIndex, LevelUtils::MaxLevelsAmount - 1);
        LevelUtils::SetCurrentLevelIndex(next);
    };
    switch (gate->_buttonStates) {
        case Menu::ButtonStates::Unlocked:
            // Completion goes to the current index, so it must be recorded before advance moves
            // it; NextLevel then reads the new index.
            LevelUtils::SetCurrentLevelCompleted();
            advance();
            NextLevel();
            break;
        case Menu::ButtonStates::WatchToPlay:
            // The index is not moved here, so NextLevel works with the present one.
            NextLevel();
            break;
        case Menu::ButtonStates::WatchToUnlock:
            LevelUtils::SetCurrentLevelCompleted();
            LevelUtils::SetPreviousLevelCompleted();
            advance();
            NextLevel();
            break;
    }
}

void SceneLoader::RestartLevel() {
    // Calls LoadScene rather than LoadLevels, which skips the entry-mode test and keeps the stored
    // mode, position and level key for the replay.
    if (auto scene = ParseSceneEnum(PlayerPrefs::GetString(_modePrefName, "City"))) LoadScene(*scene);
}

void SceneLoader::LevelFinished() {
    std::string key = PlayerPrefs::GetString(std::string(PrefsKeys::LevelHash), "");
    if (key.empty()) return;  // a level started from the garage has no city level point to mark
    // The level key itself serves as the preference name under which the finished mark is kept.
    PlayerPrefs::SetInt(key, 1);
}

void SceneLoader::ResetStaleLoadMode(const std::string& sceneName) {
    const int mode = PlayerPrefs::GetInt(LevelLoad, 0);
    if (mode == 0) return;
    // The entry mode only means something inside a level entered from the city. Anywhere else
    // (the garage, the loading screen) it is left over from a session that ended in such a
    // level, and would make the first Play press only clear it; any other number is damage.
    const bool known =
        mode == static_cast<int>(LevelLoadMode::City) || mode == static_cast<int>(LevelLoadMode::Online);
    const bool outsideLevels =
        sceneName == SceneName(SceneEnum::Garage) || sceneName == SceneName(SceneEnum::GameInitializer);
    // Mode 1 in the city is kept, mode 1 in the garage is reset, and mode 7 is reset in either.
    if (known && !outsideLevels) return;
    Log::Warning(
        std::string("Preference \"") + LevelLoad + "\" holds " + std::to_string(mode) +
        (known ? ", left over from an earlier session," : ", which is not a level load mode (0, 1 or 2),") +
        " in the " + sceneName + " scene; reset to 0 (Default)");
    PlayerPrefs::SetInt(LevelLoad, 0);
}

bool SceneLoader::UnloadCityLevel() {
    int mode = PlayerPrefs::GetInt(LevelLoad, 0);
    Log::Info("UNload city level is " + LevelLoadModeName(static_cast<LevelLoadMode>(mode)));
    if (mode != 0) {
        PlayerPrefs::SetInt(LevelLoad, 0);
        return true;
    }
    return false;
}

TarnEngine::Routine SceneLoader::LoadGarageAfterTime(float seconds) {
    co_await TarnEngine::WaitForSeconds(seconds);
    SwitchTo(SceneEnum::Garage);
}

void SceneLoader::UpdateFirstLaunchPref() {
    // Counts up with each SwitchTo rather than holding 0 or 1: after three switches from a missing
    // key it reads 3.
    PlayerPrefs::SetInt(FirstLaunchPref, PlayerPrefs::GetInt(FirstLaunchPref, 0) + 1);
}

void SceneLoader::SaveVector(const TarnEngine::Vec3& v, const std::string& key) {
    // A vector takes three float keys: "PlayerPosition" becomes PlayerPosition0, PlayerPosition1
    // and PlayerPosition2. GetVector relies on the same suffixes.
    PlayerPrefs::SetFloat(key + "0", v.x);
    PlayerPrefs::SetFloat(key + "1", v.y);
    PlayerPrefs::SetFloat(key + "2", v.z);
}

TarnEngine::Vec3 SceneLoader::GetVector(const std::string& key) {
    return {PlayerPrefs::GetFloat(key + "0"), PlayerPrefs::GetFloat(key + "1"),
            PlayerPrefs::GetFloat(key + "2")};
}

void SceneLoader::SetFirstPlay() {
    // A missing key counts as first play, and the write is skipped once the value is 0.
    if (PlayerPrefs::GetInt(std::string(PrefsKeys::FirstPlay), 1) != 0)
        PlayerPrefs::SetInt(std::string(PrefsKeys::FirstPlay), 0);
}

}  // namespace TarnGame::Scenes
