#pragma once
// Gathers the player's privacy consent through the consent SDK before any ad unit starts.
// OnInitialized fires exactly once per run when consent is settled, in every case: after the
// SDK's answer, or with "no personalised ads" when the SDK reports an error, refuses ads or
// does not answer within the timeout (real seconds; a form waiting for the player does not
// count). One live instance, kept across scene loads; a second copy destroys itself.
#include <string>

#include "platform/core/PersistentSingleton.h"
#include "platform/core/Signal.h"
#include "platform/sdk/ConsentProvider.h"

namespace TarnGame::Ads {

class ConsentService : public TarnEngine::PersistentSingleton<ConsentService> {
public:
    TarnEngine::Signal OnInitialized;

    void Awake() override;
    void OnDestroy() override;

    void Initialize();
    bool GetConsent();
    void ShowPrivacyOptionsForm();
    void TriggerConsentInitialized();

    bool IsSettled() const { return _settled; }
    // Whether ads may be personalised; false until settled, and after any failure.
    bool PersonalisedAdsAllowed() const { return _personalised; }

    void SetTimeout(double seconds) { _timeout = seconds; }

private:
    void OnConsentInfoUpdated(std::optional<TarnEngine::ConsentError> error);
    void OnFormResult(std::optional<TarnEngine::ConsentError> error);
    void Settle(bool personalised, const std::string& why);
    TarnEngine::Routine Timeout();
    TarnEngine::ConsentProvider& Sdk() { return TarnEngine::ConsentProvider::Current(); }

    double _timeout = 10;  // real seconds; set from the ad settings on creation
    bool _requested = false;
    bool _settled = false;
    bool _personalised = false;
    TarnEngine::RoutineHandle _timeoutRoutine;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);  // SDK answers after destroy are dropped
};

}  // namespace TarnGame::Ads
