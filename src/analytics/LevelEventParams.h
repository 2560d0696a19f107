#pragma once
// The parameters level events share. "LevelType" is the current level type, read when the
// event is sent; level numbers go out as decimal text.
#include <string>

#include "analytics/EventParams.h"
#include "flow/LevelUtils.h"

namespace TarnGame::Analytics {

// {"LevelName": level, "LevelType": current type}
inline EventParams LevelParams(int level) {
    return {{ToString(EventParametersButtons::LevelName), std::to_string(level)},
            {ToString(EventParametersButtons::LevelType), Game::LevelUtils::GetCurrentLevelType()}};
}

// {"ButtonName": button, "LevelType": current type}
inline EventParams ButtonParams(EventParametersButtons button) {
    return {{ToString(EventParametersButtons::ButtonName), button},
            {ToString(EventParametersButtons::LevelType), Game::LevelUtils::GetCurrentLevelType()}};
}

}  // namespace TarnGame::Analytics
