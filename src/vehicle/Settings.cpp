/*
 * Turns JSON text or a JSON file into a Settings object and keeps the one in force in a single
 * process-wide slot. Both loaders parse first and then hand over to FromParsed, which starts from
 * the built-in defaults and overwrites what the JSON validly gives, so a bad entry costs that
 * entry and not the whole load. Values that depend on each other, such as a minimum and its
 * maximum, are read into copies and committed together. The check of the preset index runs last,
 * once the preset list is known.
 */
#include "vehicle/Settings.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "vehicle/JsonRead.h"

namespace TarnGame {

using TarnEngine::Log;
using namespace JsonRead;

namespace {
// The function-local static is built on the first call, so the slot is usable even from another
// file's static initialisers. Returning a reference lets Instance fill and SetInstance replace the
// same pointer.
std::unique_ptr<Settings>& Slot() {
    static std::unique_ptr<Settings> s;
    return s;
}

// [[speed km/h, degrees], ...] with at least one pair.
bool ReadCurve(const nlohmann::json& o, const char* name, AnimationCurve& out, const std::string& where) {
    // False means out was left alone, which is also the result for an absent key; only a list that
    // is present and broken is logged.
    if (!o.contains(name)) return false;
    const auto& a = o.at(name);
    // Points gather here first, so one bad pair rejects the whole list instead of leaving half a
    // curve: [[0, 40], [100]] fails at the second entry, whose size is 1, and out keeps its
    // previous curve.
    std::vector<std::pair<float, float>> pts;
    bool ok = a.is_array() && !a.empty();
    if (ok)
        for (const auto& p : a) {
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
                ok = false;
                break;
            }
            const auto x = TarnEngine::JsonFloatIn(p[0], -1e6, 1e6),
                       y = TarnEngine::JsonFloatIn(p[1], -1e6, 1e6);
            if (!x || !y) {
                ok = false;
                break;
            }
            pts.emplace_back(*x, *y);
        }
    if (!ok) {
        Log::Error(where + ": field '" + name +
                   "' must be a list of [x, y] number pairs, each in -1000000..1000000; using the default");
        return false;
    }
    out = AnimationCurve::Smooth(pts);
    return true;
}

// "<stem>Minimum" and "<stem>Maximum", each in [lo, hi] and the minimum not above the maximum;
// a pair that breaks that keeps both built-in values.
void RangedPair(const nlohmann::json& o, const std::string& stem, float& minimum, float& maximum, float lo,
                float hi, const std::string& where) {
    // The copies start at the current values, so a file that gives one end is checked against the
    // built-in other end. With 20 and 40 built in, a lone Minimum of 50 gives 50 > 40 and the pair
    // stays 20 and 40; a lone Minimum of 30 gives 30 and 40.
    float mn = minimum, mx = maximum;
    Ranged<float>(o, (stem + "Minimum").c_str(), mn, lo, hi, where);
    Ranged<float>(o, (stem + "Maximum").c_str(), mx, lo, hi, where);
    if (mn > mx) {
        Log::Error(where + ": field '" + stem + "Minimum' (" + TarnEngine::ToInvariant(mn) + ") is above '" +
                   stem + "Maximum' (" + TarnEngine::ToInvariant(mx) + "); using the defaults");
        return;
    }
    minimum = mn;
    maximum = mx;
}

Settings::BehaviorType ReadBehavior(const nlohmann::json& o, const std::string& where) {
    Settings::BehaviorType b;
    Field(o, "behaviorName", b.behaviorName, where);
    Field(o, "steeringHelper", b.steeringHelper, where);
    Field(o, "tractionHelper", b.tractionHelper, where);
    Field(o, "angularDragHelper", b.angularDragHelper, where);
    Field(o, "counterSteering", b.counterSteering, where);
    Field(o, "limitSteering", b.limitSteering, where);
    Field(o, "steeringSensitivity", b.steeringSensitivity, where);
    Field(o, "ABS", b.ABS, where);
    Field(o, "ESP", b.ESP, where);
    Field(o, "TCS", b.TCS, where);
    Field(o, "applyExternalWheelFrictions", b.applyExternalWheelFrictions, where);
    Field(o, "applyRelativeTorque", b.applyRelativeTorque, where);
    if (o.contains("steeringType")) {
        std::string t = TarnEngine::JsonString(o, "steeringType", "Curve", where);
        if (t == "Curve")
            b.steeringType = SteeringType::Curve;
        else if (t == "Simple")
            b.steeringType = SteeringType::Simple;
        else if (t == "Constant")
            b.steeringType = SteeringType::Constant;
        else
            Log::Error(where + ": field 'steeringType' must be Curve, Simple or Constant; using Curve");
    }
    // The result can be ignored because a missing or rejected curve leaves the built-in one in b.
    ReadCurve(o, "steeringCurve", b.steeringCurve, where);
    // Each number has a range a designer can tune within; outside it (or a minimum above its
    // maximum) the file and field are named and the built-in value stays.
    RangedPair(o, "highSpeedSteerAngle", b.highSpeedSteerAngleMinimum, b.highSpeedSteerAngleMaximum, 0, 90,
               where);  // degrees
    RangedPair(o, "highSpeedSteerAngleAtspeed", b.highSpeedSteerAngleAtspeedMinimum,
               b.highSpeedSteerAngleAtspeedMaximum, 0, 1000, where);  // km/h
    // This stem is also the key of an on/off flag read above, as are steeringSensitivity and
    // angularDragHelper below; the Minimum and Maximum suffixes keep the keys apart.
    RangedPair(o, "counterSteering", b.counterSteeringMinimum, b.counterSteeringMaximum, 0, 1, where);
    RangedPair(o, "steeringSensitivity", b.steeringSensitivityMinimum, b.steeringSensitivityMaximum, 0, 1,
               where);
    RangedPair(o, "steerHelperAngularVelStrength", b.steerHelperAngularVelStrengthMinimum,
               b.steerHelperAngularVelStrengthMaximum, 0, 1, where);
    RangedPair(o, "steerHelperLinearVelStrength", b.steerHelperLinearVelStrengthMinimum,
               b.steerHelperLinearVelStrengthMaximum, 0, 1, where);
    RangedPair(o, "tractionHelperStrength", b.tractionHelperStrengthMinimum, b.tractionHelperStrengthMaximum,
               0, 1, where);
    RangedPair(o, "angularDragHelper", b.angularDragHelperMinimum, b.angularDragHelperMaximum, 0, 1, where);
    Ranged<float>(o, "antiRollFrontHorizontalMinimum", b.antiRollFrontHorizontalMinimum, 0, 100000,
                  where);  // N·m/rad
    Ranged<float>(o, "antiRollRearHorizontalMinimum", b.antiRollRearHorizontalMinimum, 0, 100000, where);
    Ranged<float>(o, "gearShiftingDelayMaximum", b.gearShiftingDelayMaximum, 0, 5, where);  // s
    Ranged<float>(o, "angularDrag", b.angularDrag, 0, 10, where);                           // 1/s
    // Tyre friction curves: slip as a fraction (a zero slip would divide by zero), grip as a
    // multiple of the load.
    for (const char* side : {"forward", "sideways"}) {
        // The first letter picks the member while the whole word builds the key, so "sideways"
        // reads "sidewaysExtremumSlip" into b.sidewaysExtremumSlip. Both arms of each conditional
        // are float lvalues, so Ranged gets the member itself and not a temporary.
        const bool fwd = side[0] == 'f';
        const std::string pre = side;
        Ranged<float>(o, (pre + "ExtremumSlip").c_str(), fwd ? b.forwardExtremumSlip : b.sidewaysExtremumSlip,
                      0.001f, 10, where);
        Ranged<float>(o, (pre + "ExtremumValue").c_str(),
                      fwd ? b.forwardExtremumValue : b.sidewaysExtremumValue, 0, 10, where);
        Ranged<float>(o, (pre + "AsymptoteSlip").c_str(),
                      fwd ? b.forwardAsymptoteSlip : b.sidewaysAsymptoteSlip, 0.001f, 10, where);
        Ranged<float>(o, (pre + "AsymptoteValue").c_str(),
                      fwd ? b.forwardAsymptoteValue : b.sidewaysAsymptoteValue, 0, 10, where);
    }
    return b;
}

// One kind of panel from "bodyPanels": the points must run strength ≥ loosePoint ≥ detachPoint.
void PanelField(const nlohmann::json& panels, const char* kind, Settings::PanelDamage& p,
                const std::string& src) {
    if (!panels.contains(kind)) return;
    const nlohmann::json& o = panels.at(kind);
    const std::string where = src + ": bodyPanels." + kind;
    if (!o.is_object()) {
        Log::Error(where + " must be an object; using the defaults");
        return;
    }
    // The three values are accepted or dropped together. Built in are 100, 35 and 0, so a file
    // with just strength 30 fails because 35 > 30, and the panel stays at 100, 35 and 0; strength
    // 50 alone passes as 50 >= 35 >= 0.
    Settings::PanelDamage read = p;
    Ranged(o, "strength", read.strength, 1, 10000, where);
    RangedInt(o, "loosePoint", read.loosePoint, 0, 10000, where);
    RangedInt(o, "detachPoint", read.detachPoint, 0, 10000, where);
    if (read.loosePoint > read.strength || read.detachPoint > read.loosePoint) {
        Log::Error(where + ": needs strength >= loosePoint >= detachPoint; using the defaults");
        return;
    }
    p = read;
}

Settings FromParsed(const nlohmann::json& j, const std::string& src) {
    Settings s;
    if (!j.is_object()) {
        Log::Error(src + ": the settings must be a JSON object; using the defaults");
        return s;
    }
    // The range admits -1, which selects no preset. The upper limit is only a coarse bound, since
    // the number of presets is not known until behaviorTypes has been read.
    RangedInt(j, "behaviorSelectedIndex", s.behaviorSelectedIndex, -1, 1000, src);
    Field(j, "overrideBehavior", s.overrideBehavior, src);
    Field(j, "overrideFPS", s.overrideFPS, src);
    Field(j, "overrideFixedTimeStep", s.overrideFixedTimeStep, src);
    Ranged(j, "fixedTimeStep", s.fixedTimeStep, 0.001f, 0.1f, src);
    Ranged(j, "maxAngularVelocity", s.maxAngularVelocity, 0.1f, 1000, src);  // rad/s
    RangedInt(j, "maxFPS", s.maxFPS, 10, 1000, src);
    Field(j, "useFixedWheelColliders", s.useFixedWheelColliders, src);
    Field(j, "lockAndUnlockCursor", s.lockAndUnlockCursor, src);
    Field(j, "useAutomaticGear", s.useAutomaticGear, src);
    Field(j, "useAutomaticClutch", s.useAutomaticClutch, src);
    Field(j, "runEngineAtAwake", s.runEngineAtAwake, src);
    Field(j, "autoReverse", s.autoReverse, src);
    Field(j, "autoReset", s.autoReset, src);
    Field(j, "useContactParticles", s.useContactParticles, src);
    Field(j, "useWheelDeflateParticles", s.useWheelDeflateParticles, src);
    Field(j, "useTelemetry", s.useTelemetry, src);
    Field(j, "mobileControllerEnabled", s.mobileControllerEnabled, src);
    Ranged(j, "UIButtonSensitivity", s.UIButtonSensitivity, 0, 1000, src);
    Ranged(j, "UIButtonGravity", s.UIButtonGravity, 0, 1000, src);
    Ranged(j, "gyroSensitivity", s.gyroSensitivity, 0, 100, src);
    Field(j, "dontUseAnyParticleEffects", s.dontUseAnyParticleEffects, src);
    Field(j, "dontUseSkidmarks", s.dontUseSkidmarks, src);
    Ranged(j, "maxGearShiftingSoundVolume", s.maxGearShiftingSoundVolume, 0, 1, src);
    Ranged(j, "maxCrashSoundVolume", s.maxCrashSoundVolume, 0, 1, src);
    Ranged(j, "maxWindSoundVolume", s.maxWindSoundVolume, 0, 1, src);
    Ranged(j, "maxBrakeSoundVolume", s.maxBrakeSoundVolume, 0, 1, src);
    if (j.contains("bodyPanels")) {
        const auto& panels = j.at("bodyPanels");
        if (!panels.is_object()) {
            Log::Error(src + ": field 'bodyPanels' must be an object; using the defaults");
        } else {
            PanelField(panels, "bumper", s.bumperPanel, src);
            PanelField(panels, "hood", s.hoodPanel, src);
            PanelField(panels, "trunk", s.trunkPanel, src);
            PanelField(panels, "door", s.doorPanel, src);
        }
    }
    if (j.contains("units")) {
        std::string u = TarnEngine::JsonString(j, "units", "KMH", src);
        if (u == "MPH")
            s.units = Settings::Units::MPH;
        else if (u != "KMH")
            Log::Error(src + ": field 'units' must be KMH or MPH; using KMH");
    }
    if (j.contains("behaviorTypes")) {
        const auto& arr = j.at("behaviorTypes");
        if (!arr.is_array()) {
            Log::Error(src + ": field 'behaviorTypes' must be a list; no presets loaded");
        } else {
            for (size_t i = 0; i < arr.size(); ++i) {
                std::string where = src + ": behaviorTypes[" + std::to_string(i) + "]";
                if (!arr[i].is_object()) {
                    Log::Error(where + " must be an object; skipped");
                    // A skipped entry leaves no gap, so behaviorSelectedIndex counts loaded
                    // presets and not file positions: in [object, 5, object] the third entry
                    // becomes index 1, while messages about it say behaviorTypes[2].
                    continue;
                }
                s.behaviorTypes.push_back(ReadBehavior(arr[i], where));
            }
        }
    }
    // This only logs and leaves the index as it is; selectedBehaviorType repeats the test and
    // returns null. As the default index is 4, a file that keeps it and leaves overrideBehavior on
    // needs at least five loaded presets to pass.
    if (s.overrideBehavior &&
        (s.behaviorSelectedIndex < 0 || s.behaviorSelectedIndex >= static_cast<int>(s.behaviorTypes.size())))
        Log::Error(src + ": field 'behaviorSelectedIndex' " + std::to_string(s.behaviorSelectedIndex) +
                   " names no preset (there are " + std::to_string(s.behaviorTypes.size()) +
                   "); no preset applies");
    return s;
}
}  // namespace

const Settings::BehaviorType* Settings::selectedBehaviorType() const {
    if (!overrideBehavior) return nullptr;
    if (behaviorSelectedIndex < 0 || behaviorSelectedIndex >= static_cast<int>(behaviorTypes.size())) {
        // The last bad index is remembered so that repeated lookups log once, while a change from
        // 7 to 9 logs again. The mark starts at -1, so on fresh settings an index of -1 gives null
        // without a warning. It is mutable because this lookup is const.
        if (_loggedBadIndex != behaviorSelectedIndex) {
            _loggedBadIndex = behaviorSelectedIndex;
            Log::Warning("Behavior index " + std::to_string(behaviorSelectedIndex) + " is out of range (" +
                         std::to_string(behaviorTypes.size()) + " presets); no preset applies");
        }
        return nullptr;
    }
    // The pointer leads into behaviorTypes, so changing that list, or replacing these settings
    // through SetInstance, can leave it dangling.
    return &behaviorTypes[static_cast<size_t>(behaviorSelectedIndex)];
}

Settings* Settings::Instance() {
    auto& s = Slot();
    // Loading happens only while the slot is empty. A failed load still stores an object with the
    // defaults, so the file is not tried again until SetInstance is given null. The slot keeps
    // ownership of what is returned.
    if (!s)
        s = std::make_unique<Settings>(
            LoadFromFile(TarnEngine::Application::AssetPath("settings/vehicle_settings.json")));
    return s.get();
}

void Settings::SetInstance(std::unique_ptr<Settings> settings) {
    // The previous object is destroyed here, so pointers obtained from Instance before this call
    // are no longer valid.
    Slot() = std::move(settings);
}

Settings Settings::LoadFromFile(const std::string& path) {
    auto j = TarnEngine::LoadJsonFile(path);
    if (!j) {
        Log::Error(path + ": vehicle settings not loaded; using the built-in defaults");
        return Settings{};
    }
    return FromParsed(*j, path);
}

Settings Settings::FromJson(const std::string& jsonText, const std::string& sourceName) {
    // Valid text goes through the same reader as a file. Text that parses but has the wrong root,
    // such as [1], is reported by FromParsed and not by the message below.
    if (auto parsed = TarnEngine::ParseJsonText(jsonText, sourceName)) return FromParsed(*parsed, sourceName);
    Log::Error(sourceName + ": not valid JSON; using the built-in defaults");
    return Settings{};
}

const char* Settings::MobileControllerName(MobileController m) {
    switch (m) {
        case MobileController::TouchScreen:
            return "TouchScreen";
        case MobileController::Gyro:
            return "Gyro";
        case MobileController::SteeringWheel:
            return "SteeringWheel";
        case MobileController::Joystick:
            return "Joystick";
    }
    // Reached only when m holds a number outside the four enumerators, for example after a cast
    // from an integer. Without a default case, a compiler can warn when a new enumerator is not
    // handled.
    return "TouchScreen";
}

}  // namespace TarnGame
