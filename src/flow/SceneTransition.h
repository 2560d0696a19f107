#pragma once
// The animated scene switch: closing animation, an optional interstitial, background loading
// with activation held behind a progress bar, activation, opening animation in the new scene.
#include <memory>
#include <string>

#include "flow/SceneEnum.h"
#include "platform/core/Event.h"
#include "platform/core/PersistentSingleton.h"
#include "platform/core/Scene.h"
#include "platform/ui/AuthoredEvent.h"

namespace TarnEngine {
class Animator;
class Text;
}  // namespace TarnEngine
namespace TarnGame::UI {
class ProgressBar;
}

namespace TarnGame::Scenes {

class SceneTransition
    : public TarnEngine::PersistentSingleton<SceneTransition, TarnEngine::SingletonLife::Scene> {
public:
    bool _showInterstitialBetweenTransition = true;
    TarnEngine::AuthoredEvent<> _sceneLoaderStarted;
    TarnEngine::AuthoredEvent<> _activatingNewScene;
    TarnEngine::Text* _loadingScene = nullptr;
    std::string _loadingTemplate = "{0}";
    bool _trackLoadingProgress = false;
    float _activationDelay = 0.5f;  // seconds: the loading bar, or a held activation's delay
    UI::ProgressBar* _progressBar = nullptr;
    TarnEngine::Animator* _animator = nullptr;  // on this object; closing calls OnAnimationOver

    static constexpr const char* SceneClosingTrigger = "SceneClosing";
    static constexpr const char* SceneOpeningTrigger = "SceneOpening";
    static inline std::string CurrentMode;
    static inline SceneEnum CurrentScene = SceneEnum::Garage;

    static bool IsSwitching() { return s_isSwitching; }
    static bool ShouldPlayOpeningAnimation() { return s_shouldPlayOpeningAnimation; }

    static void SwitchScene(SceneEnum scene, const std::string& mode = "");
    static void SwitchSceneQuickly(SceneEnum scene);
    static void ProcessActivateScene();

    void OnAnimationOver();
    void LoadScene();
    void ActivateScene();
    void AllowSceneActivation();

    void Start() override;
    void OnDestroy() override;

    // Test support: forgets the process-wide switch state (the instance goes with its scene).
    static void ResetStatics();

private:
    TarnEngine::Routine ActivateAfterDelay();

    std::shared_ptr<TarnEngine::AsyncOperation> _loadingSceneOperation;
    TarnEngine::SubscriptionId _allowSubscription = 0;
    static inline bool s_isSwitching = false;
    static inline bool s_shouldPlayOpeningAnimation = false;
};

}  // namespace TarnGame::Scenes
