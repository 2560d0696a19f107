#include "vehicle/Settings.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "vehicle/JsonRead.h"

namespace TarnGame {

using TarnEngine::Log;
using namespace JsonRead;

namespace {
std::unique_ptr<Settings>& Slot() {
    static std::unique_ptr<Settings> s;
    return s;
}

// [[speed km/h, degrees], ...] with at least one pair.
bool ReadCurve(const nlohmann::json& o, const char* name, AnimationCurve& out, const std::string& where) {
    if (!o.contains(name)) return false;
    const auto& a = o.at(name);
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
    ReadCurve(o, "steeringCurve", b.steeringCurve, where);
    Field(o, "highSpeedSteerAngleMinimum", b.highSpeedSteerAngleMinimum, where);
    Field(o, "highSpeedSteerAngleMaximum", b.highSpeedSteerAngleMaximum, where);
    Field(o, "highSpeedSteerAngleAtspeedMinimum", b.highSpeedSteerAngleAtspeedMinimum, where);
    Field(o, "highSpeedSteerAngleAtspeedMaximum", b.highSpeedSteerAngleAtspeedMaximum, where);
    Field(o, "counterSteeringMinimum", b.counterSteeringMinimum, where);
    Field(o, "counterSteeringMaximum", b.counterSteeringMaximum, where);
    Field(o, "steeringSensitivityMinimum", b.steeringSensitivityMinimum, where);
    Field(o, "steeringSensitivityMaximum", b.steeringSensitivityMaximum, where);
    Field(o, "steerHelperAngularVelStrengthMinimum", b.steerHelperAngularVelStrengthMinimum, where);
    Field(o, "steerHelperAngularVelStrengthMaximum", b.steerHelperAngularVelStrengthMaximum, where);
    Field(o, "steerHelperLinearVelStrengthMinimum", b.steerHelperLinearVelStrengthMinimum, where);
    Field(o, "steerHelperLinearVelStrengthMaximum", b.steerHelperLinearVelStrengthMaximum, where);
    Field(o, "tractionHelperStrengthMinimum", b.tractionHelperStrengthMinimum, where);
    Field(o, "tractionHelperStrengthMaximum", b.tractionHelperStrengthMaximum, where);
    Field(o, "antiRollFrontHorizontalMinimum", b.antiRollFrontHorizontalMinimum, where);
    Field(o, "antiRollRearHorizontalMinimum", b.antiRollRearHorizontalMinimum, where);
    Field(o, "gearShiftingDelayMaximum", b.gearShiftingDelayMaximum, where);
    Field(o, "angularDrag", b.angularDrag, where);
    Field(o, "angularDragHelperMinimum", b.angularDragHelperMinimum, where);
    Field(o, "angularDragHelperMaximum", b.angularDragHelperMaximum, where);
    Field(o, "forwardExtremumSlip", b.forwardExtremumSlip, where);
    Field(o, "forwardExtremumValue", b.forwardExtremumValue, where);
    Field(o, "forwardAsymptoteSlip", b.forwardAsymptoteSlip, where);
    Field(o, "forwardAsymptoteValue", b.forwardAsymptoteValue, where);
    Field(o, "sidewaysExtremumSlip", b.sidewaysExtremumSlip, where);
    Field(o, "sidewaysExtremumValue", b.sidewaysExtremumValue, where);
    Field(o, "sidewaysAsymptoteSlip", b.sidewaysAsymptoteSlip, where);
    Field(o, "sidewaysAsymptoteValue", b.sidewaysAsymptoteValue, where);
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
                    continue;
                }
                s.behaviorTypes.push_back(ReadBehavior(arr[i], where));
            }
        }
    }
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
        if (_loggedBadIndex != behaviorSelectedIndex) {
            _loggedBadIndex = behaviorSelectedIndex;
            Log::Warning("Behavior index " + std::to_string(behaviorSelectedIndex) + " is out of range (" +
                         std::to_string(behaviorTypes.size()) + " presets); no preset applies");
        }
        return nullptr;
    }
    return &behaviorTypes[static_cast<size_t>(behaviorSelectedIndex)];
}

Settings* Settings::Instance() {
    auto& s = Slot();
    if (!s)
        s = std::make_unique<Settings>(
            LoadFromFile(TarnEngine::Application::AssetPath("settings/vehicle_settings.json")));
    return s.get();
}

void Settings::SetInstance(std::unique_ptr<Settings> settings) {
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
    return "TouchScreen";
}

}  // namespace TarnGame
