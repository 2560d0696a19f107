#pragma once
// Colours (and optionally words) a result caption by the outcome; shared by the result windows.
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace TarnGame::Game {

inline void ColourResultCaption(const TarnEngine::Ref<TarnEngine::Text>& caption, bool success,
                                const TarnEngine::Color& successful, const TarnEngine::Color& timeRanOut,
                                const std::string& successText, const std::string& timeRanOutText) {
    TarnEngine::Text* t = caption.Get();
    if (!t) return;
    t->color = success ? successful : timeRanOut;
    const std::string& words = success ? successText : timeRanOutText;
    if (!words.empty()) t->text = words;
}

}  // namespace TarnGame::Game
