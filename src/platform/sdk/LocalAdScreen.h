#pragma once
// What the local test ad network puts on screen: a full-screen interstitial with a countdown
// and a close button, a rewarded video with a progress bar that pays only when it runs to the
// end, or a banner strip. Lives on a persistent object so a scene load underneath leaves it.
// Times are real seconds and stand still while the network is paused.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/sdk/AdMediationTypes.h"

namespace TarnEngine {

class Button;
class Image;
class Text;

class LocalAdScreen : public Component {
public:
    enum class Kind { Interstitial, Rewarded, Banner };

    // Object names, so tests and the bot find the screens by path ("LocalAds/Interstitial").
    static constexpr const char* kRootName = "LocalAds";
    static const char* ObjectName(Kind kind);
    static constexpr int kSortingOrder = 1000;   // over every game canvas
    static constexpr float kBannerHeight = 120;  // canvas units

    struct Options {
        Kind kind = Kind::Interstitial;
        double duration = 5;    // interstitial countdown or video length
        double closeAfter = 0;  // the close button works from then on (rewarded: at once)
        double endCard = 1;     // rewarded: closes itself this long after the end
        SdkBannerPosition position = SdkBannerPosition::Bottom;  // banner only
        std::function<bool()> paused;                            // the network's pause state
    };

    static LocalAdScreen* Create(const Options& options);

    Kind kind() const { return _options.kind; }
    double elapsed() const { return _elapsed; }
    double duration() const { return _options.duration; }
    float progress() const;   // 0..1 of the countdown or video
    int secondsLeft() const;  // whole seconds shown on the countdown
    bool CanClose() const;
    bool completed() const { return _completed; }
    bool closed() const { return _closed; }

    // The close button. Returns false (and does nothing) while it is not available.
    bool Close();
    void SetVisible(bool visible);  // banner strip
    // Forgets the network (callbacks and pause state), e.g. when the network goes away first.
    void Detach();

    std::function<void()> onCompleted;             // rewarded: the video ran to the end
    std::function<void(bool completed)> onClosed;  // once, when the screen goes away

    void Update() override;

private:
    void BuildVisuals();
    void RefreshVisuals();
    void Finish();

    Options _options;
    double _elapsed = 0;
    bool _completed = false;
    bool _closed = false;
    double _sinceCompleted = 0;
    Ref<Text> _status;         // countdown or video progress text
    Ref<Image> _progressFill;  // rewarded: the bar
    Ref<Button> _close;
};

}  // namespace TarnEngine
