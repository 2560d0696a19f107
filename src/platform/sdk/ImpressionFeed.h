#pragma once
// The entry point the ad-mediation layer calls for every impression record, on the main
// thread; the revenue analytics sinks subscribe to OnImpression. A report with no subscriber
// does nothing.
#include "platform/core/Event.h"
#include "platform/sdk/ImpressionData.h"

namespace TarnEngine {

class ImpressionFeed {
public:
    static inline Event<const ImpressionData&> OnImpression;

    static void Report(const ImpressionData& impression) { OnImpression.Raise(impression); }
};

}  // namespace TarnEngine
