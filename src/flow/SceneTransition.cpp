/*
 * Runs a scene switch as a chain: SwitchScene triggers the closing animation, OnAnimationOver may
 * show an interstitial, LoadScene starts a background load held back from activating, and
 * ActivateScene releases it. The target and the switching flag are static, so they pass from the
 * old scene's instance to the new one, whose Start plays the opening animation. Paths that end the
 * chain early must clear the flag, or later requests would only change the target.
 */
#include "flow/SceneTransition.h"

#include "flow/InterstitialAds.h"
#include "flow/SceneEvents.h"
#include "garage/ui/ProgressBar.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Text.h"

namespace TarnGame::Scenes {
using namespace TarnEngine;

void SceneTransition::ResetStatics() {
    s_isSwitching = false;
    s_shouldPlayOpeningAnimation = false;
    CurrentMode.clear();
}

void SceneTransition::SwitchScene(SceneEnum scene, const std::string& mode) {
    // Stored before the busy test because LoadScene reads the target late: asking for Garage and
    // then City during the closing animation loads City.
    CurrentMode = mode;
    CurrentScene = scene;
    if (s_isSwitching) return;  // retargets the pending switch
    s_isSwitching = true;
    // A switch asked for from the pause menu: the new scene runs at normal speed, and the
    // transition's own waits must not stand still.
    if (Time::timeScale() == 0.0f) Time::SetTimeScale(1.0f);
    SceneTransition* inst = Instance();
    if (!inst) {
        Log::Warning("No scene transition in this scene; loading " + SceneToLoad(scene) + " directly");
        // No instance will reach ActivateScene on this path, so the flag is cleared here.
        s_isSwitching = false;
        Runtime::Get().LoadScene(SceneToLoad(scene));
        return;
    }
    if (inst->_animator)
        inst->_animator->SetTrigger(SceneClosingTrigger);
    else
        inst->OnAnimationOver();  // nothing to animate
}

void SceneTransition::OnAnimationOver() {
    s_shouldPlayOpeningAnimation = true;
    auto* ads = InterstitialAds::Current();
    if (_showInterstitialBetweenTransition && ads) {
        // The callback may run after this object is gone, so it checks the reference and otherwise
        // hands the load to the current instance.
        Ref<SceneTransition> self(this);
        ads->TryShowInterstitial([self] {
            if (SceneTransition* t = self.Get())
                t->LoadScene();
            else if (SceneTransition* cur = Instance())
                cur->LoadScene();
        });
    } else {
        LoadScene();
    }
}

void SceneTransition::LoadScene() {
    if (_loadingSceneOperation) return;  // one load per switch
    if (_trackLoadingProgress) {
        _sceneLoaderStarted.Invoke();
        if (_loadingScene) _loadingScene->text = Format(_loadingTemplate, CurrentMode);
    }
    _loadingSceneOperation = Runtime::Get().LoadSceneAsync(SceneToLoad(CurrentScene));
    if (!_loadingSceneOperation) {  // unknown scene: logged by the runtime
        s_isSwitching = false;
        return;
    }
    // Keeps the old scene on screen until the progress bar finishes; without a bar, the hold is
    // lifted at once.
    _loadingSceneOperation->allowSceneActivation = false;
    if (_progressBar) {
        Ref<SceneTransition> self(this);
        _progressBar->Init(
            [self] {
                if (self) self->ActivateScene();
            },
            _activationDelay);
    } else {
        ActivateScene();
    }
}

void SceneTransition::ActivateScene() {
    _activatingNewScene.Invoke();
    if (_loadingSceneOperation) _loadingSceneOperation->allowSceneActivation = true;
    s_isSwitching = false;
}

void SceneTransition::AllowSceneActivation() {
    // With no load started, or one already finished, there is nothing to release.
    if (!_loadingSceneOperation || _loadingSceneOperation->isDone()) return;
    StartRoutine(ActivateAfterDelay());
}

Routine SceneTransition::ActivateAfterDelay() {
    if (_activationDelay > 0) co_await WaitForSeconds(_activationDelay);
    ActivateScene();
}

// Static, so it also works without an instance; it releases a held load with neither the delay nor
// the _activatingNewScene event.
void SceneTransition::ProcessActivateScene() {
    if (SceneTransition* inst = Instance(); inst && inst->_loadingSceneOperation)
        inst->_loadingSceneOperation->allowSceneActivation = true;
    s_isSwitching = false;
}

void SceneTransition::SwitchSceneQuickly(SceneEnum scene) {
    ProcessActivateScene();
    Runtime::Get().LoadScene(SceneName(scene));  // no CityLevels mapping here
}

void SceneTransition::Start() {
    if (!RegisterSingleton()) return;
    // An instance that tracks progress leaves activation to its own chain and keeps the id at 0,
    // which OnDestroy reads as not subscribed.
    if (!_trackLoadingProgress)
        _allowSubscription =
            SceneEvents::OnAllowSceneActivation.Subscribe([this] { AllowSceneActivation(); });
    if (s_shouldPlayOpeningAnimation) {
        if (_animator) _animator->SetTrigger(SceneOpeningTrigger);
        // Cleared after use, so a scene opened without a transition does not play the opening
        // animation.
        s_shouldPlayOpeningAnimation = false;
    }
}

void SceneTransition::OnDestroy() {
    // Start left a duplicate before subscribing, so it has nothing to undo and must not fire the
    // activation event.
    if (IsDuplicate()) return;  // never served
    if (_allowSubscription) SceneEvents::OnAllowSceneActivation.Unsubscribe(_allowSubscription);
    _activatingNewScene.Invoke();
}

}  // namespace TarnGame::Scenes
