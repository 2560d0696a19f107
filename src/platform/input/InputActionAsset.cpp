/*
 * Builds an InputActionAsset from JSON and finds its maps, actions and schemes by name. The file
 * and text loaders both end in FromJson, which runs one Loader over the data: maps lead to Action,
 * actions to Binding, and bindings to Composite, Processors and Path. A problem is added to the
 * Loader's error list and the walk goes on with a stand-by value, so one run can report several;
 * the half-built asset is handed out only if that list is still empty at the end. The joystick
 * axes have to be read before the maps, because control paths are parsed against that table.
 */
#include "platform/input/InputActionAsset.h"

#include <algorithm>
#include <set>

#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"

namespace TarnEngine {

using nlohmann::json;

namespace {
// Reads one file's worth of data, collecting every problem with where it is.
class Loader {
public:
    explicit Loader(std::string source) : _source(std::move(source)) {}
    std::vector<std::string> errors;

    // Only records the problem; callers carry on or return by themselves. An empty `where` is left
    // out, so a top-level problem reads "driving.json: field 'maps' is missing" without a stray
    // colon.
    void Fail(const std::string& where, const std::string& what) {
        errors.push_back(_source + ": " + (where.empty() ? "" : where + ": ") + what);
    }

    // False means only that obj is not an object and cannot be read further. Unknown fields are
    // recorded but still give true, so the caller goes on to check the known ones. Names must
    // match exactly, case included.
    bool Keys(const json& obj, const std::string& where, std::initializer_list<const char*> allowed) {
        if (!obj.is_object()) {
            Fail(where, "must be an object");
            return false;
        }
        for (auto it = obj.begin(); it != obj.end(); ++it)
            if (std::none_of(allowed.begin(), allowed.end(), [&](const char* k) { return it.key() == k; }))
                Fail(where, "unknown field '" + it.key() + "'");
        return true;
    }

    // Gives an empty string both for an absent field and for one of the wrong type. Absence is an
    // error only when `required` is set; a wrong type is an error either way.
    std::string Str(const json& obj, const char* key, const std::string& where, bool required) {
        // This test has to come first: obj is const, and the const operator[] of nlohmann::json
        // must not be used with a key that does not exist.
        if (!obj.contains(key)) {
            if (required) Fail(where, std::string("field '") + key + "' is missing");
            return {};
        }
        if (!obj[key].is_string()) {
            Fail(where, std::string("field '") + key + "' must be a string");
            return {};
        }
        return obj[key].get<std::string>();
    }

    // Null stands for an absent field or one that is not an array, and only the second is
    // recorded. The result points into obj, so it is valid only while the parsed data lives.
    const json* Array(const json& obj, const char* key, const std::string& where) {
        if (!obj.contains(key)) return nullptr;
        if (!obj[key].is_array()) {
            Fail(where, std::string("field '") + key + "' must be an array");
            return nullptr;
        }
        return &obj[key];
    }

    // Text that does not parse gives an empty list after the error is recorded, so the rest of the
    // entry can still be checked.
    ProcessorList Processors(const std::string& text, const std::string& where) {
        std::string error;
        auto list = ParseProcessors(text, error);
        if (!list) {
            Fail(where, "processors '" + text + "': " + error);
            return {};
        }
        return *list;
    }

    // A path that does not parse yields a default ControlSource, which stays unused because the
    // recorded error makes FromJson drop the asset.
    ControlSource Path(const std::string& path, const JoystickAxisMap& axes, const std::string& where) {
        std::string error;
        auto src = ParseControlPath(path, axes, error);
        if (!src) {
            Fail(where, error);
            return {};
        }
        return *src;
    }

    // Sets the kind and parameters of b from its composite text, and leaves compositeKind as it
    // was when the text does not parse or the name is unknown. Names and parameter keys are
    // compared in lower case here, although files may spell them "1DAxis(minValue=0)", so a new
    // kind needs its lower-case spelling.
    void Composite(InputBinding& b, const std::string& where) {
        std::string error;
        auto items = ParseNameAndParametersList(b.composite, error);
        if (!items || items->size() != 1) {
            Fail(where,
                 "composite '" + b.composite + "': " + (items ? "names more than one composite" : error));
            return;
        }
        const NameAndParameters& np = items->front();
        if (np.name == "1daxis" || np.name == "axis") {
            b.compositeKind = CompositeKind::Axis1D;
            b.minValue = np.Get("minvalue", -1);
            b.maxValue = np.Get("maxvalue", 1);
            // ReadBinding passes both limits to std::clamp, which is undefined when the lower one
            // is above the upper one. Equal limits are refused too, as they would pin the axis to
            // one value: "1DAxis(minValue=1)" gives 1 and the default 1, and fails.
            if (b.minValue >= b.maxValue)
                Fail(where, "composite '" + b.composite + "': minValue must be below maxValue");
        } else if (np.name == "2dvector" || np.name == "dpad") {
            b.compositeKind = CompositeKind::Vector2D;
            // The cast drops a fraction before the range check. ReadBinding tests for 0 and 2 by
            // number, so these values cannot be renumbered here alone.
            b.vectorMode = static_cast<int>(np.Get("mode", 0));
            if (b.vectorMode < 0 || b.vectorMode > 2)
                Fail(where, "composite '" + b.composite + "': mode must be 0, 1 or 2");
        } else if (np.name == "buttonwithonemodifier") {
            b.compositeKind = CompositeKind::ButtonWithOneModifier;
        } else if (np.name == "buttonwithtwomodifiers") {
            b.compositeKind = CompositeKind::ButtonWithTwoModifiers;
        } else {
            Fail(where, "unknown composite '" + np.name + "'");
        }
    }

    // The part names a file may use for each kind. ReadBinding asks for parts by these same
    // strings, so a name changed on one side only would make that part read 0.
    static std::vector<std::string> PartNames(CompositeKind k) {
        switch (k) {
            case CompositeKind::Axis1D:
                return {"negative", "positive"};
            case CompositeKind::Vector2D:
                return {"up", "down", "left", "right"};
            case CompositeKind::ButtonWithOneModifier:
                return {"modifier", "button"};
            case CompositeKind::ButtonWithTwoModifiers:
                return {"modifier1", "modifier2", "button"};
            default:
                return {};
        }
    }

    // Reads one binding, which takes its input either from its own path or from the parts of a
    // composite. Unless jb is not an object, the binding is added even after errors, so that later
    // entries keep being checked.
    void Binding(const json& jb, InputAction& action, const JoystickAxisMap& axes, const std::string& where) {
        if (!Keys(jb, where, {"name", "path", "composite", "groups", "processors", "parts"})) return;
        InputBinding b;
        b.name = Str(jb, "name", where, false);
        b.path = Str(jb, "path", where, false);
        b.composite = Str(jb, "composite", where, false);
        b.groups = Str(jb, "groups", where, false);
        b.processors = Str(jb, "processors", where, false);
        b.processorList = Processors(b.processors, where);
        const json* parts = Array(jb, "parts", where);
        if (b.composite.empty()) {
            if (parts) Fail(where, "'parts' given without a 'composite'");
            // Tests for the key rather than for text: leaving out both fields is an error, while
            // "path": "" gets past this check and goes to the path parser.
            if (!jb.contains("path")) Fail(where, "needs a 'path' or a 'composite'");
            b.control = Path(b.path, axes, where);
        } else {
            if (!b.path.empty()) Fail(where, "has both a 'path' and a 'composite'");
            Composite(b, where);
            // Composite must have run by now, since the list of allowed parts depends on the kind
            // it sets.
            const std::vector<std::string> allowed = PartNames(b.compositeKind);
            std::set<std::string> seen;
            for (size_t i = 0; parts && i < parts->size(); ++i) {
                const json& jp = (*parts)[i];
                std::string pw = where + ", part " + std::to_string(i + 1);
                if (!Keys(jp, pw, {"part", "path", "groups", "processors"})) continue;
                InputBindingPart p;
                p.name = Str(jp, "part", pw, true);
                // Once the name is known, messages switch from the position to the name, for
                // example from "part 2" to "part 'positive'".
                pw = where + ", part '" + p.name + "'";
                // A kind of None means that Composite has already recorded an error. The allowed
                // list is then empty, and without the last condition each named part would be
                // reported as well.
                if (!p.name.empty() && std::find(allowed.begin(), allowed.end(), p.name) == allowed.end() &&
                    b.compositeKind != CompositeKind::None)
                    Fail(pw, "is not a part of composite '" + b.composite + "'");
                // ReadPart stops at the first part with a given name, so a second one would never
                // be read.
                if (!seen.insert(p.name).second) Fail(pw, "appears twice");
                p.path = Str(jp, "path", pw, false);
                p.groups = Str(jp, "groups", pw, false);
                p.processors = Str(jp, "processors", pw, false);
                p.processorList = Processors(p.processors, pw);
                p.control = Path(p.path, axes, pw);
                b.parts.push_back(std::move(p));
            }
        }
        action.bindings.push_back(std::move(b));
    }

    // Empty text leaves the action with its Default interaction and its initial press point. With
    // several interactions the error is recorded and the first one is still checked.
    void Interactions(InputAction& a, const std::string& text, const std::string& where) {
        std::string error;
        auto items = ParseNameAndParametersList(text, error);
        if (!items) {
            Fail(where, "interactions '" + text + "': " + error);
            return;
        }
        if (items->size() > 1) Fail(where, "interactions '" + text + "': one interaction per action");
        if (items->empty()) return;
        const NameAndParameters& np = items->front();
        // Read before the name is looked at, so hold and tap accept a pressPoint as well as press.
        a.pressPoint = np.Get("presspoint", 0.5f);
        // Written as a negated range so that NaN, which fails both comparisons, is refused too. 0
        // is excluded because an untouched control has magnitude 0 and would count as pressed.
        if (!(a.pressPoint > 0 && a.pressPoint <= 1)) Fail(where, "pressPoint must be in (0, 1]");
        if (np.name == "press") {
            a.interaction = InputAction::Interaction::Press;
            a.pressBehavior = static_cast<int>(np.Get("behavior", 0));
            if (a.pressBehavior < 0 || a.pressBehavior > 2) Fail(where, "press behavior must be 0, 1 or 2");
        } else if (np.name == "hold" || np.name == "tap") {
            a.interaction =
                np.name == "hold" ? InputAction::Interaction::Hold : InputAction::Interaction::Tap;
            a.duration = np.Get("duration", np.name == "hold" ? 0.4f : 0.2f);
            if (a.duration < 0) Fail(where, "duration must not be negative");
        } else {
            Fail(where, "unknown interaction '" + np.name + "'");
        }
    }

    // Adds one action to the map and fills it in. An action with a bad name or type is still
    // added, so that its processors, interaction and bindings are checked in the same run.
    void Action(const json& ja, InputActionMap& map, const JoystickAxisMap& axes, const std::string& mapWhere,
                size_t index) {
        std::string where = mapWhere + ", action " + std::to_string(index + 1);
        if (!ja.is_object()) {
            Fail(where, "must be an object");
            return;
        }
        const std::string name = Str(ja, "name", where, true);
        if (!name.empty()) where = mapWhere + ", action '" + name + "'";
        // The result can be ignored, because ja is already known to be an object.
        Keys(ja, where, {"name", "type", "expectedControlType", "interactions", "processors", "bindings"});
        // Has to come before AddAction, or the lookup would find the new action itself.
        if (!name.empty() && map.FindAction(name)) Fail(where, "appears twice");
        const std::string typeText = Str(ja, "type", where, true);
        // Button serves as the fallback after a bad type. A missing type was already recorded by
        // Str, so the chain below does not report empty text again.
        InputActionType type = InputActionType::Button;
        if (typeText == "Value")
            type = InputActionType::Value;
        else if (typeText == "PassThrough")
            type = InputActionType::PassThrough;
        else if (typeText != "Button" && !typeText.empty())
            Fail(where, "type '" + typeText + "' is not Value, Button or PassThrough");
        InputAction* a = map.AddAction(name, type);
        a->expectedControlType = Str(ja, "expectedControlType", where, false);
        a->processors = Processors(Str(ja, "processors", where, false), where);
        Interactions(*a, Str(ja, "interactions", where, false), where);
        if (const json* bindings = Array(ja, "bindings", where))
            for (size_t i = 0; i < bindings->size(); ++i)
                Binding((*bindings)[i], *a, axes, where + ", binding " + std::to_string(i + 1));
    }

    // Reads one control scheme. The order in the file is kept, and FindControlScheme returns
    // positions in it.
    void Scheme(const json& js, InputActionAsset& asset, size_t index) {
        std::string where = "control scheme " + std::to_string(index + 1);
        if (!Keys(js, where, {"name", "bindingGroup", "devices"})) return;
        InputControlScheme s;
        s.name = Str(js, "name", where, true);
        s.bindingGroup = Str(js, "bindingGroup", where, false);
        // A scheme without a group uses its own name, so a scheme "Gamepad" selects bindings whose
        // groups list "Gamepad".
        if (s.bindingGroup.empty()) s.bindingGroup = s.name;
        if (const json* devices = Array(js, "devices", where)) {
            for (size_t i = 0; i < devices->size(); ++i) {
                std::string dw = where + ", device " + std::to_string(i + 1);
                const json& d = (*devices)[i];
                if (!Keys(d, dw, {"path", "optional"})) continue;
                std::string path = Str(d, "path", dw, true);
                // The type is tested before get<bool>(), which throws on any other type. A value
                // that is not a boolean counts as required here and is recorded just below.
                bool optional =
                    d.contains("optional") && d["optional"].is_boolean() && d["optional"].get<bool>();
                if (d.contains("optional") && !d["optional"].is_boolean())
                    Fail(dw, "field 'optional' must be true or false");
                (optional ? s.optionalDevices : s.requiredDevices).push_back(path);
            }
        }
        asset.controlSchemes.push_back(std::move(s));
    }

private:
    std::string _source;
};
}  // namespace

std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(const json& data, const std::string& source) {
    auto asset = std::make_unique<InputActionAsset>();
    Loader l(source);
    if (l.Keys(data, "", {"name", "joystickAxes", "controlSchemes", "maps"})) {
        asset->name = l.Str(data, "name", "", false);
        if (data.contains("joystickAxes")) {
            const json& axes = data["joystickAxes"];
            if (!axes.is_object()) l.Fail("joystickAxes", "must be an object");
            // The is_object() test in the condition keeps the body from running on an array or a
            // number, where key() would throw.
            for (auto it = axes.begin(); axes.is_object() && it != axes.end(); ++it) {
                // The integer test comes first, since get<int>() throws on a string. Accepted
                // entries are laid over the default axes by name, so axes the file does not
                // mention keep their default index.
                if (!it->is_number_integer() || it->get<int>() < 0)
                    l.Fail("joystickAxes", "axis '" + it.key() + "' must be an SDL axis index (0 or more)");
                else
                    asset->joystickAxes[it.key()] = it->get<int>();
            }
        }
        if (const json* schemes = l.Array(data, "controlSchemes", ""))
            for (size_t i = 0; i < schemes->size(); ++i) l.Scheme((*schemes)[i], *asset, i);
        const json* maps = l.Array(data, "maps", "");
        if (!maps) l.Fail("", "field 'maps' is missing");
        for (size_t i = 0; maps && i < maps->size(); ++i) {
            const json& jm = (*maps)[i];
            std::string where = "map " + std::to_string(i + 1);
            if (!jm.is_object()) {
                l.Fail(where, "must be an object");
                continue;
            }
            const std::string name = l.Str(jm, "name", where, true);
            if (!name.empty()) where = "map '" + name + "'";
            l.Keys(jm, where, {"name", "actions"});
            // As with actions, the lookup comes before the map is added. A repeated map is still
            // added, so its actions are checked too.
            if (!name.empty() && asset->FindActionMap(name)) l.Fail(where, "appears twice");
            InputActionMap* map = asset->AddMap(name);
            if (const json* actions = l.Array(jm, "actions", where))
                for (size_t a = 0; a < actions->size(); ++a)
                    l.Action((*actions)[a], *map, asset->joystickAxes, where, a);
        }
    }
    // Errors are logged only here, in the order they were found, and on the null return the
    // unfinished asset is destroyed with its maps.
    if (l.errors.empty()) return asset;
    for (const std::string& e : l.errors) Log::Error(e);
    return nullptr;
}

std::unique_ptr<InputActionAsset> InputActionAsset::FromJsonText(const std::string& text,
                                                                 const std::string& source) {
    auto parsed = ParseJsonText(text, source);  // logs what is wrong and where
    return parsed ? FromJson(*parsed, source) : nullptr;
}

// The path also serves as the label in front of each logged problem.
std::unique_ptr<InputActionAsset> InputActionAsset::LoadFile(const std::string& path) {
    auto data = LoadJsonFile(path);
    return data ? FromJson(*data, path) : nullptr;
}

// The built-in text passes through the same checks as a file, so the result is null if that text
// has errors as well.
std::unique_ptr<InputActionAsset> InputActionAsset::LoadFileOr(const std::string& path,
                                                               const std::string& builtInText) {
    if (auto asset = LoadFile(path)) return asset;
    Log::Warning(path + ": using the built-in action maps instead");
    return FromJsonText(builtInText, "built-in action maps");
}

// Does not look for an existing map of that name. The returned pointer stays valid as more maps
// are added, because the vector holds owning pointers and not the maps themselves. The map keeps a
// pointer back to this asset and reads the binding mask and device list through it.
InputActionMap* InputActionAsset::AddMap(const std::string& mapName) {
    _maps.push_back(std::make_unique<InputActionMap>(this, mapName));
    return _maps.back().get();
}

InputActionMap* InputActionAsset::FindActionMap(const std::string& mapName) const {
    for (auto& m : _maps)
        if (m->name() == mapName) return m.get();
    return nullptr;
}

// Splits at the first slash only, so "Vehicle/Start/Stop Engine" looks for "Start/Stop Engine" in
// map "Vehicle". If the map or the action is not found, the whole text is tried as a bare action
// name over the maps in order.
InputAction* InputActionAsset::FindAction(const std::string& nameOrPath) const {
    size_t slash = nameOrPath.find('/');
    if (slash != std::string::npos) {
        InputActionMap* m = FindActionMap(nameOrPath.substr(0, slash));
        if (InputAction* a = m ? m->FindAction(nameOrPath.substr(slash + 1)) : nullptr) return a;
    }
    for (auto& m : _maps)  // action names may contain '/' ("Start/Stop Engine")
        if (InputAction* a = m->FindAction(nameOrPath)) return a;
    return nullptr;
}

// With equal names the first scheme wins.
int InputActionAsset::FindControlScheme(const std::string& schemeName) const {
    for (size_t i = 0; i < controlSchemes.size(); ++i)
        if (controlSchemes[i].name == schemeName) return static_cast<int>(i);
    return -1;
}

// Passes the call to the maps in the order they were added, and each map passes it to its actions.
// It acts once on what exists now: a map added later has to be enabled separately.
void InputActionAsset::Enable() {
    for (auto& m : _maps) m->Enable();
}

void InputActionAsset::Disable() {
    for (auto& m : _maps) m->Disable();
}

}  // namespace TarnEngine
