/*
 * Translates the game's banner sizes and positions into the SDK's and keeps asking for a banner
 * until one loads. Initialize subscribes to the SDK events first and then starts the load routine
 * on the host. The Loaded handler and that routine meet only through _isInitialized: the handler
 * sets it and the routine ends when it next looks. Showing and hiding go straight to the SDK, and
 * Destroy ends both the routine and the subscriptions.
 */
#include "ads/ISBanner.h"

#include "ads/Listen.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"

namespace TarnGame::Ads {

using namespace TarnEngine;

ISBanner::ISBanner(AdMediation& sdk, Component* host) : _sdk(sdk), _host(host), _hostRef(host) {
    // Several game sizes share one SDK size, so the mapping cannot be reversed: Leaderboard and
    // AdaptiveBanner both request Large.
    _bannerSizes = {
        {BannerSize::Banner, SdkBannerSize::Standard},
        {BannerSize::ThinBanner, SdkBannerSize::Standard},
        {BannerSize::AdaptiveBanner, SdkBannerSize::Large},
        {BannerSize::AdaptiveFullWidth, SdkBannerSize::Large},
        {BannerSize::Leaderboard, SdkBannerSize::Large},
        {BannerSize::MediumRectangle, SdkBannerSize::Rectangle},
        {BannerSize::SmartBanner, SdkBannerSize::Smart},
    };
    _bannerPositions = {
        {BannerPosition::TopCenter, SdkBannerPosition::Top},
        {BannerPosition::TopLeft, SdkBannerPosition::Top},
        {BannerPosition::TopRight, SdkBannerPosition::Top},
        {BannerPosition::Undefined, SdkBannerPosition::Top},
        {BannerPosition::BottomCenter, SdkBannerPosition::Bottom},
        {BannerPosition::BottomLeft, SdkBannerPosition::Bottom},
        {BannerPosition::BottomRight, SdkBannerPosition::Bottom},
    };
}

ISBanner::~ISBanner() {
    Destroy();
}

// Each half falls back on its own: an unknown size with BottomLeft gives Standard at Bottom, and
// only the unknown half is replaced.
std::pair<SdkBannerSize, SdkBannerPosition> ISBanner::GetBannerProperties(BannerProperties p) const {
    auto size = _bannerSizes.find(p.Size);
    auto position = _bannerPositions.find(p.Position);
    if (size == _bannerSizes.end() || position == _bannerPositions.end()) {
        Log::Warning(
            Format("Banner properties ({0}, {1}) are not known sizes and positions; using a standard banner "
                   "at the top",
                   static_cast<int>(p.Size), static_cast<int>(p.Position)));
    }
    return {size != _bannerSizes.end() ? size->second : SdkBannerSize::Standard,
            position != _bannerPositions.end() ? position->second : SdkBannerPosition::Top};
}

void ISBanner::Initialize(BannerProperties properties) {
    // Drops the handlers of an earlier call, so that initializing twice does not handle each event
    // twice.
    _subs.Dispose();
    auto& ev = _sdk.banner;
    _subs.Add(Listen(ev.Loaded, [this](const AdInfo& info) {
        Log::Info("Banner is loaded " + ToString(info));
        _isInitialized = true;
    }));
    // A failure only sets a flag for InitializationFailed. It neither shortens the routine's wait
    // nor starts a load itself.
    _subs.Add(Listen(ev.LoadFailed, [this](const AdError& e) {
        Log::Warning("Banner is failed to load " + std::to_string(e.code) + " " + e.description);
        _bannerInitializationFailed = true;
    }));
    _subs.Add(
        Listen(ev.Clicked, [](const AdInfo& i) { Log::Info("Banner is being clicked " + ToString(i)); }));
    _subs.Add(Listen(ev.ScreenPresented,
                     [](const AdInfo& i) { Log::Info("banner screen presented " + ToString(i)); }));
    _subs.Add(Listen(ev.ScreenDismissed,
                     [](const AdInfo& i) { Log::Info("banner screen dismissed " + ToString(i)); }));
    _subs.Add(
        Listen(ev.LeftApplication, [](const AdInfo& i) { Log::Info("banner left app " + ToString(i)); }));
    auto [size, position] = GetBannerProperties(properties);
    // _hostRef shows whether the host still exists; the raw _host pointer may be used only after
    // this check.
    if (!_hostRef) {
        Log::Warning("Banner has no host for its load routine; loading once");
        _sdk.LoadBanner(size, position);
        return;
    }
    // Stops the previous routine so that two of them never send load requests side by side.
    _retry.Stop();
    _retry = _host->StartRoutine(ManageBannerInitialization(size, position));
}

// With 5 attempts and a 15 second delay, requests go out at about 0, 1, 2, 3 and 4 seconds. The
// last one gets its second too, then the pause runs from 5 to 20 and the next series begins.
Routine ISBanner::ManageBannerInitialization(SdkBannerSize size, SdkBannerPosition position) {
    while (!_isInitialized) {
        for (int attempt = 0; attempt < _retryAttempts; ++attempt) {
            // A banner may have loaded during the last wait, and another request would then be
            // needless.
            if (_isInitialized) co_return;
            // Cleared before each request, so the flag speaks of the latest attempt and not of an
            // earlier one.
            _bannerInitializationFailed = false;
            _sdk.LoadBanner(size, position);
            co_await WaitForSecondsRealtime(1.0);
        }
        if (_isInitialized) co_return;
        co_await WaitForSecondsRealtime(_retryDelay);
    }
}

void ISBanner::ShowBanner() {
    _sdk.DisplayBanner();
}
void ISBanner::HideBanner() {
    _sdk.HideBanner();
}

void ISBanner::SetBannerSize(BannerProperties properties) {
    auto [size, position] = GetBannerProperties(properties);
    CreateBanner(size, position);
}

// Hides the current banner before requesting the new one. This is a single request outside the
// retry routine.
void ISBanner::CreateBanner(SdkBannerSize size, SdkBannerPosition position) {
    _sdk.HideBanner();
    _sdk.LoadBanner(size, position);
    _sdk.DisplayBanner();
}

void ISBanner::Destroy() {
    _retry.Stop();
    _subs.Dispose();
}

}  // namespace TarnGame::Ads
