#pragma once
// The per-scene router: decides which scene comes next and records what the player is doing
// (entry mode, city level key, current play mode) in the preference store. Every switch goes
// through the animated scene transition.
#include <optional>
#include <string>

#include "flow/PrefsKeys.h"
#include "flow/SceneEvents.h"
#include "platform/core/Component.h"

namespace TarnGame::Scenes {

class SceneLoader : public TarnEngine::ComponentT<SceneLoader> {
public:
    std::string _modePrefName = "CurrentScene";
    // How many levels the scene's list holds, set by a level scene (0: not a level scene). Next
    // past the last of them returns to the garage instead of replaying the last level.
    int levelCount = 0;
    static constexpr const char* PlayerPosition = "PlayerPosition";
    static constexpr const char* PlayerRotation = "PlayerRotation";
    static constexpr const char* LevelLoad = "LevelLoadMode";
    static constexpr const char* FirstOnlineKey = PrefsKeys::FirstOnline.data();
    static constexpr const char* FirstLaunchPref = "IsFirstLaunch";

    void Start() override;
    void OnDestroy() override;
    // Clears a stored entry mode that cannot belong to this scene, with a warning.
    static void ResetStaleLoadMode(const std::string& sceneName);

    void LoadGarage();
    void LoadLevels(SceneEnum scene, PositionPair playerPosition = std::nullopt,
                    LevelLoadMode loadMode = LevelLoadMode::Default, const std::string& levelHash = "");
    void LoadLevelsNew(PositionPair playerPosition = std::nullopt,
                       LevelLoadMode loadMode = LevelLoadMode::Default, const std::string& levelHash = "");
    void LoadScene(SceneEnum scene);
    void LoadCity() { LoadScene(SceneEnum::City); }
    void LoadImpossible() { LoadScene(SceneEnum::Impossible); }
    void NextLevelImpossible() { LoadScene(SceneEnum::Impossible); }
    void LoadStunt() { LoadScene(SceneEnum::Stunt); }
    void NextLevelStunt() { LoadScene(SceneEnum::Stunt); }
    void LoadGameInitializer() { LoadScene(SceneEnum::GameInitializer); }
    void LoadCareer();
    void LoadTraffic(bool customPosition = false);
    void ActivateTraffic();
    void FirstOnlineLoad();
    void NextLevel();
    void SkipLevel();
    void RestartLevel();
    void LevelFinished();
    bool UnloadCityLevel();
    // Scaled wait, then the switch to the garage (no entry-mode test); the boot runs it.
    TarnEngine::Routine LoadGarageAfterTime(float seconds);

    static void UpdateFirstLaunchPref();
    static void SaveVector(const TarnEngine::Vec3& v, const std::string& key);
    static TarnEngine::Vec3 GetVector(const std::string& key);
    static void SetFirstPlay();

    bool switchingScene() const { return _switchingScene; }
    SceneEnum currentLevelScene() const { return _currentLevelScene; }

private:
    void SwitchTo(SceneEnum scene);
    void StoreLoad(PositionPair position, LevelLoadMode mode, const std::string& levelHash);

    bool _firstOnline = false;
    bool _initialized = false;
    bool _switchingScene = false;
    PositionPair _playerPosition;
    SceneEnum _currentLevelScene = SceneEnum::Levels;
    TarnEngine::SubscriptionId _onGarage = 0, _onLevels = 0, _onLevelsNew = 0;
};

}  // namespace TarnGame::Scenes
