/*
 * Keeps one provider for each of the three kinds of analytics, each in its own slot. A getter
 * fills an empty slot with a local provider, and a setter replaces what the slot holds. Null is
 * therefore a valid value to install: it empties the slot, and the next getter call builds the
 * local provider.
 */
#include "platform/sdk/AnalyticsProviders.h"

#include "platform/sdk/LocalAdRevenueAnalytics.h"
#include "platform/sdk/LocalAttributionAnalytics.h"
#include "platform/sdk/LocalProductAnalytics.h"

namespace TarnEngine {
namespace {
// Leaked on purpose: providers outlive every static that might still report at exit.
std::unique_ptr<ProductAnalytics>& ProductSlot() {
    // The pointer itself is never deleted, so no static destructor runs for the slot at exit.
    static auto* slot = new std::unique_ptr<ProductAnalytics>();
    return *slot;
}
std::unique_ptr<AdRevenueAnalytics>& AdRevenueSlot() {
    static auto* slot = new std::unique_ptr<AdRevenueAnalytics>();
    return *slot;
}
std::unique_ptr<AttributionAnalytics>& AttributionSlot() {
    static auto* slot = new std::unique_ptr<AttributionAnalytics>();
    return *slot;
}
}  // namespace

ProductAnalytics& AnalyticsProviders::Product() {
    if (!ProductSlot()) ProductSlot() = std::make_unique<LocalProductAnalytics>();
    return *ProductSlot();
}
AdRevenueAnalytics& AnalyticsProviders::AdRevenue() {
    if (!AdRevenueSlot()) AdRevenueSlot() = std::make_unique<LocalAdRevenueAnalytics>();
    return *AdRevenueSlot();
}
AttributionAnalytics& AnalyticsProviders::Attribution() {
    if (!AttributionSlot()) AttributionSlot() = std::make_unique<LocalAttributionAnalytics>();
    return *AttributionSlot();
}

// The previous provider is destroyed here, so a reference kept from Product() must be fetched
// again afterwards.
void AnalyticsProviders::SetProductAnalytics(std::unique_ptr<ProductAnalytics> provider) {
    ProductSlot() = std::move(provider);
}
void AnalyticsProviders::SetAdRevenueAnalytics(std::unique_ptr<AdRevenueAnalytics> provider) {
    AdRevenueSlot() = std::move(provider);
}
void AnalyticsProviders::SetAttribution(std::unique_ptr<AttributionAnalytics> provider) {
    AttributionSlot() = std::move(provider);
}

// Only empties the slots; each local provider is built when its getter is next called.
void AnalyticsProviders::ResetToLocal() {
    SetProductAnalytics(nullptr);
    SetAdRevenueAnalytics(nullptr);
    SetAttribution(nullptr);
}

}  // namespace TarnEngine
