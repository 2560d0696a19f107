/*
 * Runs the consent request as a chain of SDK callbacks racing a timeout: Initialize asks for
 * updated information, OnConsentInfoUpdated goes on to the form, and OnFormResult judges the
 * outcome. These paths and the timeout routine meet in Settle, where the first to arrive decides
 * and later ones do nothing. Each callback carries a weak pointer to _alive, which it checks
 * before touching this object. After settling, only ShowPrivacyOptionsForm can still change the
 * stored choice.
 */
#include "ads/ConsentService.h"

#include "ads/AdSettings.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/sdk/AdMediation.h"

namespace TarnGame::Ads {

using namespace TarnEngine;

void ConsentService::Awake() {
    if (!RegisterSingleton()) return;
    // Overwrites _timeout, so SetTimeout must come after Awake to have an effect. Timeout()
    // compares against the field on each pass, so a change also reaches a wait in progress.
    _timeout = AdSettings::Current().consentTimeout;
}

void ConsentService::OnDestroy() {
    _alive.reset();
}

void ConsentService::Initialize() {
    Log::Info("Initializing consent service");
    if (_requested) {
        Log::Warning("Consent is already being gathered; a second request is ignored");
        return;
    }
    _requested = true;
    const AdSettings& settings = AdSettings::Current();
    ConsentRequest request;
    request.tagForUnderAgeOfConsent = false;
    request.debugGeography = settings.debugGeography;
    request.testDeviceHashedIds = settings.testDeviceHashedIds;
    // Started before the request, so an answer delivered inside the call already has a timeout to
    // stop.
    _timeoutRoutine = StartRoutine(Timeout());
    std::weak_ptr<int> alive = _alive;
    Sdk().RequestInfoUpdate(request, [this, alive](std::optional<ConsentError> error) {
        if (!alive.expired()) OnConsentInfoUpdated(std::move(error));
    });
}

void ConsentService::OnConsentInfoUpdated(std::optional<ConsentError> error) {
    Log::Info("OnConsentInfoUpdated");
    if (_settled) return;  // the timeout came first
    if (error) {
        Log::Warning("Consent error");
        Log::Warning(Format("{0} {1}", error->code, error->message));
        // A choice made in an earlier session may still allow ads.
        Settle(Sdk().CanRequestAds() && Sdk().PersonalisedAdsAllowed(),
               "the consent information could not be updated");
        return;
    }
    std::weak_ptr<int> alive = _alive;
    Sdk().LoadAndShowFormIfRequired([this, alive](std::optional<ConsentError> formError) {
        if (!alive.expired()) OnFormResult(std::move(formError));
    });
}

void ConsentService::OnFormResult(std::optional<ConsentError> error) {
    if (_settled) return;
    if (error) {
        Log::Warning("Form error");
        Log::Warning(Format("{0} {1}", error->code, error->message));
        Settle(false, "the consent form failed");
        return;
    }
    // Finishing the form without an error is not enough: the SDK must also allow ad requests, or
    // consent settles as refused.
    if (Sdk().CanRequestAds()) {
        Log::Info("TriggerConsentInitialized");
        TriggerConsentInitialized();
        return;
    }
    Settle(false, "the consent SDK does not allow ad requests");
}

void ConsentService::TriggerConsentInitialized() {
    Settle(Sdk().PersonalisedAdsAllowed(), "");
}

// The flags are stored before OnInitialized fires, so its listeners already read the final answer.
// An empty why marks the normal path and skips the warning.
void ConsentService::Settle(bool personalised, const std::string& why) {
    if (_settled) return;
    _settled = true;
    _personalised = personalised;
    _timeoutRoutine.Stop();
    if (!why.empty()) Log::Warning("Consent settled without personalised ads: " + why);
    Log::Info(std::string("Consent settled, personalised ads: ") + (personalised ? "yes" : "no"));
    OnInitialized.Fire();
}

Routine ConsentService::Timeout() {
    // Counts only frames without a visible form: with a limit of 10, 4 seconds of waiting and then
    // 30 on the form still leave 6 seconds.
    double waited = 0;
    while (waited < _timeout) {
        co_await NextFrame();
        // Time the player spends on the form is not the SDK's delay.
        if (!Sdk().IsFormVisible()) waited += Time::unscaledDeltaTime();
    }
    Settle(false, Format("no answer from the consent SDK within {0} s", _timeout));
}

// Asks the SDK for its present status and ignores the settled result, so after a timeout it may
// return true while PersonalisedAdsAllowed() is false.
bool ConsentService::GetConsent() {
    const ConsentStatus status = Sdk().Status();
    Log::Info(Format("Consent status: {0}", ToString(status)));
    const bool consent = status == ConsentStatus::Obtained || status == ConsentStatus::NotRequired;
    Log::Info(Format("Consent: {0}", consent ? "True" : "False"));
    return consent;
}

void ConsentService::ShowPrivacyOptionsForm() {
    Log::Info("Showing privacy options form.");
    std::weak_ptr<int> alive = _alive;
    Sdk().ShowPrivacyOptionsForm([this, alive](std::optional<ConsentError> error) {
        if (error) {
            Log::Error("Error showing privacy options form with error: " + error->message);
            return;
        }
        // Before consent has settled nothing is stored here, since Settle will still write
        // _personalised. An error above likewise leaves the earlier choice in force.
        if (alive.expired() || !_settled) return;
        // A changed answer applies to the ads from now on.
        _personalised = Sdk().PersonalisedAdsAllowed();
        AdMediation::Current().SetConsent(_personalised);
    });
}

}  // namespace TarnGame::Ads
