// The three forwarding components of the facade.
#include "ads/AdInitializer.h"
#include "ads/BannerMediator.h"
#include "ads/InterstitialMediator.h"
#include "ads/ShowBigBanner.h"
#include "platform/core/Log.h"

namespace TarnGame::Ads {

namespace {
// Warns with the caller's name and returns null when no facade exists, so a scene without ads
// skips the call instead of crashing.
AdInitializer* Facade(const char* who) {
    AdInitializer* ads = AdInitializer::Instance();
    if (!ads) TarnEngine::Log::Warning(std::string(who) + ": there is no AdInitializer; the call is skipped");
    return ads;
}
}  // namespace

// Looks the facade up without a warning; if it is not there yet, the pointer stays null and
// ShowBanner searches again.
void BannerMediator::Start() {
    _adInitializer = AdInitializer::Instance();
    if (_showBannerAtStart) ShowBanner();
}

void BannerMediator::ShowBanner() {
    if (!_adInitializer) _adInitializer = Facade("BannerMediator");
    if (_adInitializer) _adInitializer->ShowBanner();
}

void InterstitialMediator::Start() {
    _adInitializer = AdInitializer::Instance();
}

void InterstitialMediator::ShowInterstitial() {
    // A reference found earlier is reused; only an empty one triggers another lookup, and with it
    // the warning.
    if (!_adInitializer) _adInitializer = Facade("InterstitialMediator");
    if (_adInitializer) _adInitializer->ForceShowInterstitial();
}

void InterstitialMediator::ShowInterstitialWithoutCooldown() {
    ShowInterstitial();
}

// Keeps no reference, so each call finds whichever facade is live at that moment.
void ShowBigBanner::ShowBannner() {
    if (AdInitializer* ads = Facade("ShowBigBanner")) ads->ShowBanner();
}

void ShowBigBanner::HideBanner() {
    if (AdInitializer* ads = Facade("ShowBigBanner")) ads->HideBanner();
}

}  // namespace TarnGame::Ads
