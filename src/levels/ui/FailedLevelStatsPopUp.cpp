/*
 * Works out from the collision counter's text whether time or touches failed the level, and paints
 * that group of fields red. Start runs Refresh once; Refresh parses the counter, then either
 * resets the clock text and returns early, or shows the stored time and marks the touch group.
 * References that are not set are skipped.
 */
#include "levels/ui/FailedLevelStatsPopUp.h"

#include <cmath>

#include "flow/LevelUtils.h"
#include "flow/PrefsKeys.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace TarnGame::Game {
using namespace TarnEngine;

namespace {
const Color kRed{1, 0, 0, 1};

void MarkRed(const std::vector<Ref<Text>>& texts, const Ref<Image>& frame) {
    for (auto& t : texts)
        if (Text* x = t.Get()) x->color = kRed;
    if (Image* f = frame.Get()) f->color = kRed;
}

// The typed key wins whenever it exists, even with the value 0; if neither key exists the result
// is 0.
float StoredTime(std::string_view prefix, LevelType type, int index) {
    const std::string typed = PrefsKeys::Typed(prefix, type, index);
    if (PlayerPrefs::HasKey(typed)) return PlayerPrefs::GetFloat(typed, 0);
    return PlayerPrefs::GetFloat(PrefsKeys::Indexed(prefix, index), 0);
}
}  // namespace

void FailedLevelStatsPopUp::Start() {
    Refresh();
}

void FailedLevelStatsPopUp::Refresh() {
    _collisions = 0;
    if (Text* t = _touchText.Get()) {
        if (!ParseInt(t->text, _collisions)) {
            Log::Warning("FailedLevelStatsPopUp: collision counter reads \"" + t->text +
                         "\", not a number; taking 0");
            // Set again so that the count does not depend on what a failed parse left behind.
            _collisions = 0;
        }
    }
    // Two collisions take the time branch, three the touch branch; without a counter text the
    // count stays 0.
    if (_collisions < TouchFailCollisions) {
        MarkRed(_timeRelatedText, _timeFrame);
        if (Text* t = _timeText.Get()) t->text = "00:00";
        return;
    }
    const int level = LevelUtils::GetCurrentLevelIndex();
    const LevelType type = LevelUtils::GetCurrentLevelType();
    const float minutes = StoredTime(PrefsKeys::Minutes, type, level);
    const float seconds = StoredTime(PrefsKeys::Seconds, type, level);
    // Flooring drops the fraction: stored seconds of 42.9 show as 42.
    if (Text* t = _timeText.Get())
        t->text = Format("{0}:{1}", minutes, static_cast<long long>(std::floor(seconds)));
    MarkRed(_touchRelatedText, _touchFrame);
}

}  // namespace TarnGame::Game
