#pragma once
// The two screens the layout tests check: the 1280x720 desktop window, or a 2400x1080 phone
// with its touch controls.
#include "platform/app/AppOptions.h"

namespace TarnTest {

inline TarnEngine::AppOptions DeviceOptions(bool phone) {
    TarnEngine::AppOptions o;
    if (phone) {
        o.windowWidth = 2400;
        o.windowHeight = 1080;
        o.touch = true;
    }
    return o;
}

}  // namespace TarnTest
