/*
 * Gives each ad event type its fixed text; a value outside the enum comes out as "Interstitial".
 */
#include "platform/sdk/AdRevenueAnalytics.h"

namespace TarnEngine {

const char* ToString(AdEventType type) {
    switch (type) {
        case AdEventType::Banner:
            return "Banner";
        case AdEventType::Interstitial:
            return "Interstitial";
        case AdEventType::Reward:
            return "Reward";
    }
    return "Interstitial";
}

}  // namespace TarnEngine
