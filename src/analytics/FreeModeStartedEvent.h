#pragma once
// Sends "FreeModeStarted" 1 s (scaled) after start; leaving the scene earlier sends nothing.
#include "platform/core/Component.h"

namespace TarnGame::Analytics {

class FreeModeStartedEvent : public TarnEngine::ComponentT<FreeModeStartedEvent> {
public:
    static constexpr double kDelay = 1.0;  // scaled seconds

    void Start() override;

private:
    TarnEngine::Routine SendAfterDelay();
};

}  // namespace TarnGame::Analytics
