/*
 * Wraps one input action asset and gives typed access to its three maps. Resolve looks up maps and
 * actions by name once and stores them in _mapStates and _refs, where a missing one is null. The
 * map views read those tables by index, and attach receivers by subscribing their methods to the
 * actions while keeping the ids for removal. Dispose undoes this and frees the asset; after that,
 * lookups find nothing and lists come back empty.
 */
#include "controls/InputActions.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <stdexcept>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/input/DefaultActionMaps.h"
#include "platform/input/InputActionMap.h"

namespace TarnGame {

using namespace TarnEngine;

namespace {

// The order is fixed: the map numbers in kRefs and the slots of _mapStates index into it.
const char* const kMapNames[] = {"Vehicle", "Camera", "Optional"};

// One entry per action accessor, in accessor order; the views index into this table.
enum class R {
    Throttle,
    Brake,
    Steering,
    Handbrake,
    StartStopEngine,
    LowBeamLights,
    HighBeamLights,
    IndicatorRight,
    IndicatorLeft,
    IndicatorHazard,
    GearShiftUp,
    GearShiftDown,
    NOS,
    TrailerDetach,
    NGear,
    Gear1,
    Gear2,
    Gear3,
    Gear4,
    Gear5,
    Gear6,
    RGear,
    Clutch,
    Orbit,
    ChangeCamera,
    LookBack,
    Zoom,
    SlowMotion,
    Record,
    Replay,
    // Not an action; it gives the number of entries for the size check on kRefs.
    Count
};

// Where to find an action: an index into kMapNames and the action's name within that map.
struct RefName {
    int map;
    const char* action;
};

// Row i belongs to entry i of R. The assertion below checks only the length, so two swapped rows
// would still compile and make two accessors return each other's action.
const RefName kRefs[] = {
    {0, "Throttle"},
    {0, "Brake"},
    {0, "Steering"},
    {0, "Handbrake"},
    {0, "Start/Stop Engine"},
    {0, "Low Beam Lights"},
    {0, "High Beam Lights"},
    {0, "Indicator Right"},
    {0, "Indicator Left"},
    {0, "Indicator Hazard"},
    {0, "Gear Shift Up"},
    {0, "Gear Shift Down"},
    {0, "NOS"},
    {0, "Trailer Detach"},
    {0, "N Gear"},
    {0, "1stGear"},
    {0, "2ndGear"},
    {0, "3rdGear"},
    {0, "4thGear"},
    {0, "5thGear"},
    {0, "6thGear"},
    {0, "RGear"},
    {0, "Clutch"},
    {1, "Orbit"},
    {1, "Change Camera"},
    {1, "Look Back"},
    {1, "Zoom"},
    {2, "Slow Motion"},
    {2, "Record"},
    {2, "Replay"},
};
static_assert(std::size(kRefs) == static_cast<size_t>(R::Count));

// Pairs an action with the receiver method that handles it. Each row names its own R entry, so
// unlike kRefs these tables need not follow the order of R.
template <typename Receiver>
struct Handler {
    R ref;
    void (Receiver::*on)(const InputContext&);
};

const Handler<IVehicleActions> kVehicleHandlers[] = {
    {R::Throttle, &IVehicleActions::OnThrottle},
    {R::Brake, &IVehicleActions::OnBrake},
    {R::Steering, &IVehicleActions::OnSteering},
    {R::Handbrake, &IVehicleActions::OnHandbrake},
    {R::StartStopEngine, &IVehicleActions::OnStartStopEngine},
    {R::LowBeamLights, &IVehicleActions::OnLowBeamLights},
    {R::HighBeamLights, &IVehicleActions::OnHighBeamLights},
    {R::IndicatorRight, &IVehicleActions::OnIndicatorRight},
    {R::IndicatorLeft, &IVehicleActions::OnIndicatorLeft},
    {R::IndicatorHazard, &IVehicleActions::OnIndicatorHazard},
    {R::GearShiftUp, &IVehicleActions::OnGearShiftUp},
    {R::GearShiftDown, &IVehicleActions::OnGearShiftDown},
    {R::NOS, &IVehicleActions::OnNOS},
    {R::TrailerDetach, &IVehicleActions::OnTrailerDetach},
    {R::NGear, &IVehicleActions::OnNGear},
    {R::Gear1, &IVehicleActions::On_1stGear},
    {R::Gear2, &IVehicleActions::On_2ndGear},
    {R::Gear3, &IVehicleActions::On_3rdGear},
    {R::Gear4, &IVehicleActions::On_4thGear},
    {R::Gear5, &IVehicleActions::On_5thGear},
    {R::Gear6, &IVehicleActions::On_6thGear},
    {R::RGear, &IVehicleActions::OnRGear},
    {R::Clutch, &IVehicleActions::OnClutch},
};
const Handler<ICameraActions> kCameraHandlers[] = {
    {R::Orbit, &ICameraActions::OnOrbit},
    {R::ChangeCamera, &ICameraActions::OnChangeCamera},
    {R::LookBack, &ICameraActions::OnLookBack},
    {R::Zoom, &ICameraActions::OnZoom},
};
const Handler<IOptionalActions> kOptionalHandlers[] = {
    {R::SlowMotion, &IOptionalActions::OnSlowMotion},
    {R::Record, &IOptionalActions::OnRecord},
    {R::Replay, &IOptionalActions::OnReplay},
};

// Maps a receiver interface to its handler table. The primary template has no body, so using an
// interface without a specialisation fails to compile.
template <typename Receiver>
struct Handlers;
template <>
struct Handlers<IVehicleActions> {
    // Returns a reference to the array itself, which keeps its length for the range loop in
    // AddCallbacks.
    static const auto& Get() { return kVehicleHandlers; }
};
template <>
struct Handlers<ICameraActions> {
    static const auto& Get() { return kCameraHandlers; }
};
template <>
struct Handlers<IOptionalActions> {
    static const auto& Get() { return kOptionalHandlers; }
};

// The position is the slot that the scheme accessors pass to Scheme, which also picks the cached
// index and the logged flag.
const char* const kSchemeNames[] = {"Keyboard Mouse", "Gamepad", "G920", "Oculus Quest"};

// 64-bit FNV-1a from a chosen basis; two of them give the 128 bits of an identifier.
std::uint64_t Fnv(const std::string& text, std::uint64_t basis) {
    std::uint64_t h = basis;
    // Bytes are read as unsigned, because a negative char would extend its sign into the upper
    // bits of the hash. The multiplication wraps modulo 2^64, which unsigned arithmetic defines.
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001b3ULL;
    }
    return h;
}

// A name-derived identifier in GUID form (version 8, RFC 9562 variant): the same map and
// action names give the same identifier on every run.
std::string NameId(const std::string& text) {
    std::uint64_t hi = Fnv(text, 0xcbf29ce484222325ULL), lo = Fnv(text, 0x84222325cbf29ce4ULL);
    // Sets the version: the third group then starts with 8.
    hi = (hi & ~0xF000ULL) | 0x8000ULL;
    // Sets the top two bits to 10, so the fourth group starts with 8, 9, a or b.
    lo = (lo & ~(0xC000ULL << 48)) | (0x8000ULL << 48);
    // Holds 32 hex digits, 4 hyphens and the terminating null.
    char out[37];
    std::snprintf(out, sizeof out, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(hi >> 32),
                  static_cast<unsigned>((hi >> 16) & 0xFFFF), static_cast<unsigned>(hi & 0xFFFF),
                  static_cast<unsigned>(lo >> 48), static_cast<unsigned long long>(lo & 0xFFFFFFFFFFFFULL));
    return out;
}

std::string Lower(std::string s) {
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Compares without regard to case. A composite matches if one of its parts has the path, so
// searching for a single key finds the composite that contains it; the composite's own path is not
// compared.
bool PathMatches(const InputBinding& b, const std::string& path) {
    const std::string want = Lower(path);
    if (!b.IsComposite()) return Lower(b.path) == want;
    return std::any_of(b.parts.begin(), b.parts.end(),
                       [&](const InputBindingPart& p) { return Lower(p.path) == want; });
}

}  // namespace

// One map and the receivers attached to it. The map pointer is null when the asset lacks the map
// or after Dispose.
struct InputActions::MapState {
    struct Subscription {
        InputAction* action;
        // One id per phase; all three are needed to detach the action fully.
        SubscriptionId started, performed, canceled;
    };
    struct Attached {
        // Used only to compare identity, which lets one struct serve all three receiver
        // interfaces. The receiver is not owned and must be removed before it is destroyed,
        // because the callbacks hold a raw pointer to it.
        const void* receiver;
        std::vector<Subscription> subscriptions;
    };
    InputActionMap* map = nullptr;
    std::vector<Attached> receivers;

    // Works through the stored action pointers, so it must run while the asset is still alive.
    // Clearing the list makes a second call do nothing.
    void Detach(Attached& a) {
        for (Subscription& s : a.subscriptions) {
            s.action->started.Unsubscribe(s.started);
            s.action->performed.Unsubscribe(s.performed);
            s.action->canceled.Unsubscribe(s.canceled);
        }
        a.subscriptions.clear();
    }
};

InputActions::InputActions() {
    const std::string path = Application::AssetPath(kActionsFile);
    auto asset = InputActionAsset::LoadFileOr(path, BuiltInDrivingActions());
    // Second attempt, straight from the built-in text; if that also gives nothing, Resolve puts an
    // empty asset in place.
    if (!asset) asset = InputActionAsset::FromJsonText(BuiltInDrivingActions(), "built-in driving actions");
    _asset = std::move(asset);
    Resolve();
}

// Takes ownership of a ready asset. Null is accepted and handled by Resolve.
InputActions::InputActions(std::unique_ptr<InputActionAsset> asset) : _asset(std::move(asset)) {
    Resolve();
}

InputActions::~InputActions() {
    Dispose();
}

void InputActions::Resolve() {
    if (!_asset) {
        Log::Error("No usable input action map; driving input reads 0");
        // With an empty asset the lookups below run as usual and simply find nothing.
        _asset = std::make_unique<InputActionAsset>();
    }
    for (int m = 0; m < 3; ++m) {
        auto state = std::make_unique<MapState>();
        state->map = _asset->FindActionMap(kMapNames[m]);
        if (!state->map)
            Log::Warning(std::string("Input action map '") + kMapNames[m] +
                         "' is missing; its actions read 0");
        // Added even when the map is missing, so that slot m always stands for kMapNames[m].
        _mapStates.push_back(std::move(state));
    }
    _refs.assign(std::size(kRefs), nullptr);
    for (size_t i = 0; i < std::size(kRefs); ++i) {
        InputActionMap* map = _mapStates[kRefs[i].map]->map;
        _refs[i] = map ? map->FindAction(kRefs[i].action) : nullptr;
        // Warns only if the map exists: a missing map was already reported once, and its actions
        // are not listed one by one.
        if (map && !_refs[i])
            Log::Warning(std::string("Input action ") + kMapNames[kRefs[i].map] + "/" + kRefs[i].action +
                         " is missing from the action map; it reads 0");
    }
}

// Does nothing the second time, so the destructor may follow an explicit call. The asset goes
// last, because detaching uses its actions, and the stored pointers are cleared before it so that
// views return null instead of dangling pointers.
void InputActions::Dispose() {
    if (!_asset) return;
    _asset->Disable();  // raises canceled for what is held, while receivers still listen
    for (auto& state : _mapStates) {
        for (auto& a : state->receivers) state->Detach(a);
        state->receivers.clear();
        state->map = nullptr;
    }
    std::fill(_refs.begin(), _refs.end(), nullptr);
    _asset.reset();
}

const std::string& InputActions::bindingMask() const {
    // Gives the returned reference something to refer to once the asset is gone.
    static const std::string none;
    return _asset ? _asset->bindingMask() : none;
}

void InputActions::SetBindingMask(const std::string& group) {
    if (_asset) _asset->SetBindingMask(group);
}

std::optional<std::vector<std::string>> InputActions::devices() const {
    return _asset ? _asset->devices() : std::nullopt;
}

void InputActions::SetDevices(std::optional<std::vector<std::string>> deviceLayouts) {
    if (_asset) _asset->SetDevices(std::move(deviceLayouts));
}

const std::vector<InputControlScheme>& InputActions::controlSchemes() const {
    static const std::vector<InputControlScheme> none;
    return _asset ? _asset->controlSchemes : none;
}

// Compares the owning asset by address, so an action of the same name from another asset is not
// contained, nor is one without a map.
bool InputActions::Contains(const InputAction* action) const {
    if (!_asset || !action) return false;
    const InputActionMap* map = action->actionMap();
    return map && map->asset() == _asset.get();
}

// Lists actions map by map in the asset's order. The pointers are not owned and end with the
// asset.
std::vector<InputAction*> InputActions::actions() const {
    std::vector<InputAction*> out;
    if (!_asset) return out;
    for (auto& m : _asset->maps())
        for (auto& a : m->actions()) out.push_back(a.get());
    return out;
}

// The pointers refer into the actions' own binding lists and must not outlive them.
std::vector<const InputBinding*> InputActions::bindings() const {
    std::vector<const InputBinding*> out;
    for (InputAction* a : actions())
        for (const InputBinding& b : a->bindings) out.push_back(&b);
    return out;
}

void InputActions::Enable() {
    if (_asset) _asset->Enable();
}

void InputActions::Disable() {
    if (_asset) _asset->Disable();
}

// Hashes text such as "Vehicle/Throttle", so renaming the map or the action changes the id. Null
// or an action from elsewhere gives an empty string.
std::string InputActions::ActionId(const InputAction* action) const {
    if (!Contains(action)) return {};
    return NameId(action->actionMap()->name() + "/" + action->name());
}

// Tries the asset's own lookup first and the derived ids after it. If neither matches, or after
// Dispose, the result is null, or an exception if the caller asked for one.
InputAction* InputActions::FindAction(const std::string& actionNameOrId, bool throwIfNotFound) const {
    InputAction* found = nullptr;
    if (_asset) {
        found = _asset->FindAction(actionNameOrId);
        std::string id = actionNameOrId;
        // 38 characters are the 36 of an identifier plus its braces, which are stripped here.
        if (id.size() == 38 && id.front() == '{' && id.back() == '}') id = id.substr(1, 36);
        if (!found && id.size() == 36) {
            // NameId writes lower-case hex, so the input is lowered to match.
            id = Lower(id);
            for (InputAction* a : actions())
                if (ActionId(a) == id) {
                    found = a;
                    break;
                }
        }
    }
    if (!found && throwIfNotFound)
        throw std::invalid_argument("Cannot find action '" + actionNameOrId + "' in '" +
                                    (_asset ? _asset->name : std::string("a disposed InputActions")) + "'");
    return found;
}

// Returns the first binding that meets all the non-empty fields of the mask; an empty mask
// therefore matches the first binding there is. The result is an index into that action's own
// bindings, not into the list from bindings(). Without a match it is -1 and the action is null.
int InputActions::FindBinding(const InputBindingMask& mask, InputAction*& action) const {
    action = nullptr;
    for (InputAction* a : actions()) {
        for (size_t i = 0; i < a->bindings.size(); ++i) {
            const InputBinding& b = a->bindings[i];
            if (!mask.groups.empty() && !b.InGroup(mask.groups)) continue;
            if (!mask.path.empty() && !PathMatches(b, mask.path)) continue;
            // Unlike the path, the name must match exactly, including case.
            if (!mask.name.empty() && b.name != mask.name) continue;
            action = a;
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Looks a scheme up by name and remembers its index, so later calls skip the search. The pointer
// refers into the asset's scheme list and is valid only as long as that list is unchanged.
const InputControlScheme* InputActions::Scheme(int slot, const char* name) {
    if (!_asset) return nullptr;
    int& index = _schemeIndex[slot];
    if (index < 0) index = _asset->FindControlScheme(name);
    // The upper bound also rejects a remembered index that no longer fits the list.
    if (index >= 0 && index < static_cast<int>(_asset->controlSchemes.size()))
        return &_asset->controlSchemes[index];
    // A scheme that stays missing is searched for on each call, but the error is logged once per
    // slot.
    if (!_schemeMissingLogged[slot]) {
        _schemeMissingLogged[slot] = true;
        Log::Error("Input action map '" + _asset->name + "' has no control scheme '" + name + "'");
    }
    index = -1;
    return nullptr;
}

const InputControlScheme* InputActions::KeyboardMouseScheme() {
    return Scheme(0, kSchemeNames[0]);
}
const InputControlScheme* InputActions::GamepadScheme() {
    return Scheme(1, kSchemeNames[1]);
}
const InputControlScheme* InputActions::G920Scheme() {
    return Scheme(2, kSchemeNames[2]);
}
const InputControlScheme* InputActions::OculusQuestScheme() {
    return Scheme(3, kSchemeNames[3]);
}

// The view keeps no map of its own but reads through this object on each call, so it must not
// outlive it.
InputActions::VehicleActions InputActions::Vehicle() {
    return VehicleActions(this);
}
InputActions::CameraActions InputActions::Camera() {
    return CameraActions(this);
}
InputActions::OptionalActions InputActions::Optional() {
    return OptionalActions(this);
}

// ---- map views

template <typename Receiver>
InputActionMap* MapView<Receiver>::Get() const {
    // Null for a missing map and after Dispose, which is why the callers check it.
    return _w->_mapStates[_map]->map;
}

template <typename Receiver>
void MapView<Receiver>::Enable() {
    if (InputActionMap* m = Get()) m->Enable();
}

template <typename Receiver>
void MapView<Receiver>::Disable() {
    if (InputActionMap* m = Get()) m->Disable();
}

template <typename Receiver>
bool MapView<Receiver>::enabled() const {
    InputActionMap* m = Get();
    return m && m->enabled();
}

template <typename Receiver>
InputAction* MapView<Receiver>::Ref(int index) const {
    return _w->_refs[index];
}

// Subscribes the receiver to each action of this map that exists. A null receiver, a missing map
// or a receiver already attached changes nothing, so adding twice does not deliver events twice.
template <typename Receiver>
void MapView<Receiver>::AddCallbacks(Receiver* receiver) {
    InputActions::MapState& state = *_w->_mapStates[_map];
    if (!receiver || !state.map) return;
    for (auto& a : state.receivers)
        if (a.receiver == receiver) return;
    InputActions::MapState::Attached attached{receiver, {}};
    for (const auto& h : Handlers<Receiver>::Get()) {
        InputAction* action = Ref(static_cast<int>(h.ref));
        if (!action) continue;
        // The same call serves all three phases, so the receiver method must tell them apart from
        // the context. It captures the raw receiver pointer and a copy of the method pointer.
        auto call = [receiver, on = h.on](const InputContext& ctx) { (receiver->*on)(ctx); };
        attached.subscriptions.push_back({action, action->started.Subscribe(call),
                                          action->performed.Subscribe(call),
                                          action->canceled.Subscribe(call)});
    }
    state.receivers.push_back(std::move(attached));
}

template <typename Receiver>
void MapView<Receiver>::RemoveCallbacks(Receiver* receiver) {
    InputActions::MapState& state = *_w->_mapStates[_map];
    for (auto it = state.receivers.begin(); it != state.receivers.end(); ++it) {
        if (it->receiver != receiver) continue;
        state.Detach(*it);
        state.receivers.erase(it);
        // Leaves at once, since erasing invalidates the iterator and AddCallbacks admits a
        // receiver only once.
        return;
    }
}

// Replaces all the receivers of this map with one. Passing null just clears them, because
// AddCallbacks ignores it.
template <typename Receiver>
void MapView<Receiver>::SetCallbacks(Receiver* receiver) {
    InputActions::MapState& state = *_w->_mapStates[_map];
    for (auto& a : state.receivers) state.Detach(a);
    state.receivers.clear();
    AddCallbacks(receiver);
}

// The template bodies live in this source file, so other sources can link only against the
// instantiations made here. A new receiver interface needs a line here and a Handlers
// specialisation.
template class MapView<IVehicleActions>;
template class MapView<ICameraActions>;
template class MapView<IOptionalActions>;

// Defines one accessor per line. The method name and the R entry are separate arguments because
// they can differ, as with _1stGear and Gear1. The accessor returns null for a missing action.
#define TARN_ACCESSOR(View, Name, Ref_)             \
    InputAction* InputActions::View::Name() const { \
        return Ref(static_cast<int>(R::Ref_));      \
    }
TARN_ACCESSOR(VehicleActions, Throttle, Throttle)
TARN_ACCESSOR(VehicleActions, Brake, Brake)
TARN_ACCESSOR(VehicleActions, Steering, Steering)
TARN_ACCESSOR(VehicleActions, Handbrake, Handbrake)
TARN_ACCESSOR(VehicleActions, StartStopEngine, StartStopEngine)
TARN_ACCESSOR(VehicleActions, LowBeamLights, LowBeamLights)
TARN_ACCESSOR(VehicleActions, HighBeamLights, HighBeamLights)
TARN_ACCESSOR(VehicleActions, IndicatorRight, IndicatorRight)
TARN_ACCESSOR(VehicleActions, IndicatorLeft, IndicatorLeft)
TARN_ACCESSOR(VehicleActions, IndicatorHazard, IndicatorHazard)
TARN_ACCESSOR(VehicleActions, GearShiftUp, GearShiftUp)
TARN_ACCESSOR(VehicleActions, GearShiftDown, GearShiftDown)
TARN_ACCESSOR(VehicleActions, NOS, NOS)
TARN_ACCESSOR(VehicleActions, TrailerDetach, TrailerDetach)
TARN_ACCESSOR(VehicleActions, NGear, NGear)
TARN_ACCESSOR(VehicleActions, _1stGear, Gear1)
TARN_ACCESSOR(VehicleActions, _2ndGear, Gear2)
TARN_ACCESSOR(VehicleActions, _3rdGear, Gear3)
TARN_ACCESSOR(VehicleActions, _4thGear, Gear4)
TARN_ACCESSOR(VehicleActions, _5thGear, Gear5)
TARN_ACCESSOR(VehicleActions, _6thGear, Gear6)
TARN_ACCESSOR(VehicleActions, RGear, RGear)
TARN_ACCESSOR(VehicleActions, Clutch, Clutch)
TARN_ACCESSOR(CameraActions, Orbit, Orbit)
TARN_ACCESSOR(CameraActions, ChangeCamera, ChangeCamera)
TARN_ACCESSOR(CameraActions, LookBack, LookBack)
TARN_ACCESSOR(CameraActions, Zoom, Zoom)
TARN_ACCESSOR(OptionalActions, SlowMotion, SlowMotion)
TARN_ACCESSOR(OptionalActions, Record, Record)
TARN_ACCESSOR(OptionalActions, Replay, Replay)
#undef TARN_ACCESSOR

}  // namespace TarnGame
