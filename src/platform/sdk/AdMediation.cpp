/*
 * Holds the process's one ad provider and passes impressions on. Current creates a local test
 * network on first use, and Use swaps in another provider, destroying the old one. The ToString
 * functions give fixed texts for enum values and a one-line summary of an AdInfo.
 */
#include "platform/sdk/AdMediation.h"

#include "platform/core/Format.h"
#include "platform/sdk/ImpressionFeed.h"
#include "platform/sdk/LocalAdNetwork.h"

namespace TarnEngine {

namespace {
std::unique_ptr<AdMediation>& Slot() {
    static std::unique_ptr<AdMediation> provider;
    return provider;
}
}  // namespace

AdMediation& AdMediation::Current() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<LocalAdNetwork>();
    return *slot;
}

// References taken earlier from Current() dangle after this, as do subscriptions made on the old
// provider's events: they do not move to the new one.
void AdMediation::Use(std::unique_ptr<AdMediation> provider) {
    Slot() = provider ? std::move(provider) : std::make_unique<LocalAdNetwork>();
}

void AdMediation::ReportImpression(const ImpressionData& impression) {
    OnImpressionData.Raise(impression);
    ImpressionFeed::Report(impression);
}

const char* ToString(AdUnitKind kind) {
    switch (kind) {
        case AdUnitKind::Interstitial:
            return "interstitial";
        case AdUnitKind::Banner:
            return "banner";
        case AdUnitKind::RewardedVideo:
            return "rewarded_video";
    }
    // Reached only by a value outside the enum.
    return "?";
}

const char* ToString(SdkBannerSize size) {
    switch (size) {
        case SdkBannerSize::Standard:
            return "BANNER";
        case SdkBannerSize::Large:
            return "LARGE";
        case SdkBannerSize::Rectangle:
            return "RECTANGLE";
        case SdkBannerSize::Smart:
            return "SMART";
    }
    return "?";
}

const char* ToString(SdkBannerPosition position) {
    return position == SdkBannerPosition::Top ? "TOP" : "BOTTOM";
}

std::string ToString(const AdInfo& info) {
    return Format("[unit: {0}, network: {1}, instance: {2}, placement: {3}]", info.adUnit, info.adNetwork,
                  info.instanceName, info.placement);
}

}  // namespace TarnEngine
