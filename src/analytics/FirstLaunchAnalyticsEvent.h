#pragma once
// Sends "FirstLaunch" 1 s (scaled) after start, only while "IsFirstLaunch" is still 0: the
// scene router counts that key up on its first switch, so a later start sends nothing.
#include "flow/PrefsKeys.h"
#include "platform/core/Component.h"

namespace TarnGame::Analytics {

class FirstLaunchAnalyticsEvent : public TarnEngine::ComponentT<FirstLaunchAnalyticsEvent> {
public:
    static constexpr double kDelay = 1.0;  // scaled seconds
    static constexpr const char* kFirstLaunchKey = PrefsKeys::IsFirstLaunch.data();

    void Start() override;

private:
    TarnEngine::Routine SendAfterDelay();
};

}  // namespace TarnGame::Analytics
