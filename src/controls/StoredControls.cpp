/*
 * Polls two stored integers and copies each into the settings object when it differs from the
 * value last seen. The last seen values, the last rejected ones and the settings object they went
 * to are file-level state shared by all callers, so after a change the first call does the work
 * and later ones find nothing new.
 */
#include "controls/StoredControls.h"

#include <string>

#include "flow/PrefsKeys.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "vehicle/Settings.h"

namespace TarnGame {
using namespace TarnEngine;

namespace {
// Lies outside both accepted ranges, so any valid stored value counts as a change on the first
// read.
constexpr int kUnset = -1000;
int _layout = kUnset, _units = kUnset;        // last stored values applied
int _badLayout = kUnset, _badUnits = kUnset;  // last bad values reported
const Settings* _appliedTo = nullptr;         // a new settings object gets everything again

// Reads an int key once it changes; true with the new value.
bool Changed(std::string_view key, int& last, int& value) {
    const std::string k(key);
    if (!PlayerPrefs::HasKey(k)) return false;
    value = PlayerPrefs::GetInt(k, 0);
    if (value == last) return false;
    // Recorded before the caller checks the range, so a bad value is also examined once and not
    // every frame.
    last = value;
    return true;
}
}  // namespace

void StoredControls::Apply() {
    Settings* s = Settings::Instance();
    if (s != _appliedTo) {
        _appliedTo = s;
        // The bad-value marks stay, so a new settings object does not repeat a warning already
        // given.
        _layout = _units = kUnset;
    }
    int v = 0;
    if (Changed(PrefsKeys::ControlType, _layout, v)) {
        if (v >= 0 && v <= 3)
            s->mobileController = static_cast<Settings::MobileController>(v);
        else if (v != _badLayout) {
            _badLayout = v;
            Log::Warning("stored ControlType " + std::to_string(v) +
                         " is not a touch layout (0..3); keeping " +
                         Settings::MobileControllerName(s->mobileController));
        }
    }
    if (Changed(PrefsKeys::SpeedUnits, _units, v)) {
        if (v == 0 || v == 1)
            s->units = static_cast<Settings::Units>(v);
        else if (v != _badUnits) {
            _badUnits = v;
            Log::Warning("stored SpeedUnits " + std::to_string(v) +
                         " is neither 0 (km/h) nor 1 (mph); keeping " +
                         (s->units == Settings::Units::MPH ? "mph" : "km/h"));
        }
    }
}

void StoredControls::EnableTouch() {
    Settings* s = Settings::Instance();
    // Update calls this on every frame with a finger down; returning here keeps the log to one
    // line.
    if (s->mobileControllerEnabled) return;
    s->mobileControllerEnabled = true;
    Log::Info(std::string("Touch controls on, layout ") +
              Settings::MobileControllerName(s->mobileController));
}

void StoredControls::Reset() {
    _layout = _units = _badLayout = _badUnits = kUnset;
    _appliedTo = nullptr;
}

}  // namespace TarnGame
