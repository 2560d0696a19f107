#pragma once
// Attribution sink: every impression with revenue is reported as ad revenue to the
// attribution SDK. A persistent singleton that starts by itself: on start it subscribes to
// the impression feed and initialises its SDK.
#include "platform/core/Event.h"
#include "platform/core/PersistentSingleton.h"
#include "platform/sdk/ImpressionData.h"

namespace TarnGame::Attribution {

class SingularService : public TarnEngine::PersistentSingleton<SingularService> {
public:
    static constexpr const char* kAdPlatform = "IronSource";
    static constexpr const char* kCurrency = "USD";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Initialises the SDK with the settings' credentials; later calls do nothing.
    void Initialize();

    void OnImpression(const TarnEngine::ImpressionData& impression);

private:
    bool _initialized = false;
    TarnEngine::SubscriptionId _feed = 0;
};

}  // namespace TarnGame::Attribution
