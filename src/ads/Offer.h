#pragma once
// The garage's timed offer: on the first menu visit of a launch it shows _offerCountdown real
// seconds after the menu opens, on later visits of the same launch at once, until the player
// takes it (then never again). _offerActivated shows it; the authored events of the offer call
// OfferTaken, CloseOffer (shows again after another countdown), StopOffer (a running countdown
// ends without showing) and ResumeOffer.
//
// "First visit of a launch" is kept in memory for the launch: the first visit leaves an
// OfferCheck on an object that survives scene loads, so a launch ended by the system (no quit
// hook) still counts as a new launch, and each new runtime (a test's harness) starts a new
// launch; "OfferEnter" is written as before for whoever reads it. "OfferTaken" is stored the
// moment the offer is taken.
#include "flow/PrefsKeys.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/ui/AuthoredEvent.h"

namespace TarnGame::Ads {

class Offer : public TarnEngine::ComponentT<Offer> {
public:
    static constexpr const char* MenuEnterKey = PrefsKeys::OfferEnter.data();
    static constexpr const char* OfferTakenKey = PrefsKeys::OfferTaken.data();

    TarnEngine::AuthoredEvent<> _offerActivated;
    int _offerCountdown = 20;  // real seconds before the first showing of a launch

    bool offerVisible() const { return _offerVisible; }
    bool offerTaken() const { return _offerTaken; }

    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    void OfferTaken();
    void ResumeOffer();
    void ActivateCountdown();
    void StopOffer();
    void CloseOffer();
    void ActivateOffer();

    // A new launch, for tests: the next menu visit is the first again.
    static void ResetLaunch();

private:
    TarnEngine::Routine Countdown();
    bool _firstMenuEnter = true;
    bool _offerTaken = false;
    bool _offerVisible = false;
    bool _quitting = false;
    bool _countdownGoing = false;
    TarnEngine::RoutineHandle _countdown;
};

}  // namespace TarnGame::Ads
