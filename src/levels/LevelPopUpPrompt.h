#pragma once
// The timed offer of a city level point: a panel with the level's caption and reward and a
// draining "fuel" gauge. When the gauge runs out the offer is taken (LoadLevel: the point's
// callback, "LevelID" and a dedicated level type stored, then SendLoadLevelsNew with the
// level's car pose); the decline button asks for an interstitial and hides the offer.
// Real-time: it runs under the pause time scale too.
//
// Gauge (OnProgressChanged(s), s seconds left): the warning panel shows while
// s <= _secondsToDisplayWarn; at s <= _secondsToDisplayAdWarn its line is blue with the ad
// template, above that red with the low-fuel template. The gauge text is the whole part of
// f x _displayedInterval (f = s / _secondsInterval, in integers so 7/10 x 100 is 70), and the
// text and the gauge fill take the gradient's colour at f.
#include <functional>
#include <string>

#include "flow/SceneEnum.h"
#include "levels/PromptCountdown.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Gradient.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace TarnEngine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace TarnEngine
namespace TarnGame::Analytics {
class LevelNoticeAnalytics;
}

namespace TarnGame::Scenes {

class LevelPopUpPrompt : public TarnEngine::ComponentT<LevelPopUpPrompt> {
public:
    static constexpr const char* LevelId = "LevelID";

    TarnEngine::Ref<Analytics::LevelNoticeAnalytics> _levelNoticeAnalytics;
    int _secondsToDisplayWarn = 5;
    int _secondsToDisplayAdWarn = 2;
    TarnEngine::Ref<TarnEngine::Text> _adWarnText;
    std::string _lowFuelWarnTemplate = "LOW FUEL: {0}";
    std::string _adWarnTemplate = "AD BREAK IN {0}";
    TarnEngine::GameObject* _adWarnPanel = nullptr;
    float _initialDelay = 0.5f;  // real seconds
    int _secondsInterval = 10;
    int _displayedInterval = 100;
    TarnEngine::Gradient _progressColors;
    std::string _progressTextTemplate = "{0}%";
    TarnEngine::Ref<TarnEngine::Text> _progressText;
    TarnEngine::Ref<TarnEngine::Image> _fuelImage;
    TarnEngine::Ref<TarnEngine::Text> _levelType, _levelReward;
    LevelLoadMode _loadMode = LevelLoadMode::City;
    TarnEngine::GameObject* _panel = nullptr;  // what is shown and hidden (its own object by default)

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;

    void ActivatePrompt(const std::string& levelType, TarnEngine::Transform* carPosition, int level,
                        int reward, std::function<void()> callback, const std::string& levelHash);
    void HidePrompt();
    void LoadLevel();
    virtual void OnCountdownFinished();
    virtual void RestartCountdown();
    void OnProgressChanged(int seconds);
    void DisplayAdWarn(int seconds);

    bool Shown() const;
    int offeredLevel() const { return _level; }

protected:
    // The bus events this prompt answers; a subclass offers something else.
    virtual void Subscribe();
    virtual void Unsubscribe();
    void Show(bool shown);
    TarnEngine::Routine Begin();

    TarnEngine::Transform* _carPosition = nullptr;
    int _level = 0;
    std::function<void()> _callback;
    std::string _levelHash;
    PromptCountdown _countdown;
    TarnEngine::RoutineHandle _running;
    TarnEngine::SubscriptionId _promptSub = 0, _hideSub = 0;
};

}  // namespace TarnGame::Scenes
