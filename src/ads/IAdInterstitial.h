#pragma once
#include <functional>

#include "platform/core/Event.h"

namespace TarnGame::Ads {

class IAdInterstitial {
public:
    virtual ~IAdInterstitial() = default;

    TarnEngine::Event<> OnInterstitialReady;
    std::function<void()> InterstitialOpened;
    std::function<void()> InterstitialShowFailed;
    std::function<void()> InterstitialClosed;

    virtual void Initialize() = 0;
    virtual void Destroy() = 0;
    // True when an ad is shown: callback then runs once when it closes or fails to show.
    // False when none is ready: callback runs at once.
    virtual bool TryShowInterstitial(std::function<void()> callback = nullptr) = 0;
    virtual bool IsReady() = 0;
};

}  // namespace TarnGame::Ads
