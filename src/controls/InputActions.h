#pragma once
// The driving action maps (assets/input/driving.json) behind a typed wrapper: one view per
// map (Vehicle, Camera, Optional) with an accessor per action, callback receivers attached to
// an action's started, performed and canceled phases, and the four control schemes by name.
// The wrapper owns the asset; after Dispose every accessor reads null and every call is inert.
// Receivers are not owned: remove one before destroying it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/input/InputAction.h"
#include "platform/input/InputActionAsset.h"

namespace TarnGame {

using InputContext = TarnEngine::InputActionContext;

class IVehicleActions {
public:
    virtual ~IVehicleActions() = default;
    virtual void OnThrottle(const InputContext& context) = 0;
    virtual void OnBrake(const InputContext& context) = 0;
    virtual void OnSteering(const InputContext& context) = 0;
    virtual void OnHandbrake(const InputContext& context) = 0;
    virtual void OnStartStopEngine(const InputContext& context) = 0;
    virtual void OnLowBeamLights(const InputContext& context) = 0;
    virtual void OnHighBeamLights(const InputContext& context) = 0;
    virtual void OnIndicatorRight(const InputContext& context) = 0;
    virtual void OnIndicatorLeft(const InputContext& context) = 0;
    virtual void OnIndicatorHazard(const InputContext& context) = 0;
    virtual void OnGearShiftUp(const InputContext& context) = 0;
    virtual void OnGearShiftDown(const InputContext& context) = 0;
    virtual void OnNOS(const InputContext& context) = 0;
    virtual void OnTrailerDetach(const InputContext& context) = 0;
    virtual void OnNGear(const InputContext& context) = 0;
    virtual void On_1stGear(const InputContext& context) = 0;
    virtual void On_2ndGear(const InputContext& context) = 0;
    virtual void On_3rdGear(const InputContext& context) = 0;
    virtual void On_4thGear(const InputContext& context) = 0;
    virtual void On_5thGear(const InputContext& context) = 0;
    virtual void On_6thGear(const InputContext& context) = 0;
    virtual void OnRGear(const InputContext& context) = 0;
    virtual void OnClutch(const InputContext& context) = 0;
};

class ICameraActions {
public:
    virtual ~ICameraActions() = default;
    virtual void OnOrbit(const InputContext& context) = 0;
    virtual void OnChangeCamera(const InputContext& context) = 0;
    virtual void OnLookBack(const InputContext& context) = 0;
    virtual void OnZoom(const InputContext& context) = 0;
};

class IOptionalActions {
public:
    virtual ~IOptionalActions() = default;
    virtual void OnSlowMotion(const InputContext& context) = 0;
    virtual void OnRecord(const InputContext& context) = 0;
    virtual void OnReplay(const InputContext& context) = 0;
};

// Matches bindings in FindBinding; an empty field matches anything.
struct InputBindingMask {
    std::string groups;  // one binding group ("Gamepad"); a composite matches through its parts
    std::string path;    // a control path, of the binding or of one of its parts
    std::string name;    // a composite's label ("wasd")
};

class InputActions {
public:
    // The shipped map file, relative to the assets folder.
    static constexpr const char* kActionsFile = "input/driving.json";

    // The shipped file, or the built-in copy when it is missing or malformed (logged).
    InputActions();
    // Takes an already loaded asset (null: an empty one, logged).
    explicit InputActions(std::unique_ptr<TarnEngine::InputActionAsset> asset);
    ~InputActions();
    InputActions(const InputActions&) = delete;
    InputActions& operator=(const InputActions&) = delete;

    // Cancels what is in progress, detaches every receiver and destroys the asset.
    void Dispose();
    bool disposed() const { return !_asset; }

    TarnEngine::InputActionAsset* asset() const { return _asset.get(); }
    // Only bindings of this group take part; "" for all.
    const std::string& bindingMask() const;
    void SetBindingMask(const std::string& group);
    // Only bindings on these device classes take part ("<Keyboard>", "<Gamepad>"); nullopt for all.
    std::optional<std::vector<std::string>> devices() const;
    void SetDevices(std::optional<std::vector<std::string>> deviceLayouts);
    const std::vector<TarnEngine::InputControlScheme>& controlSchemes() const;

    bool Contains(const TarnEngine::InputAction* action) const;
    std::vector<TarnEngine::InputAction*> actions() const;  // every action, map by map
    std::vector<const TarnEngine::InputBinding*> bindings() const;
    void Enable();
    void Disable();

    // By "Map/Action", bare action name or identifier (with or without braces). Null when not
    // found, or std::invalid_argument when throwIfNotFound.
    TarnEngine::InputAction* FindAction(const std::string& actionNameOrId,
                                        bool throwIfNotFound = false) const;
    // Index in action->bindings of the first binding matching the mask (maps and actions in
    // order), with `action` set; -1 and null when none matches.
    int FindBinding(const InputBindingMask& mask, TarnEngine::InputAction*& action) const;
    // A stable identifier derived from the map and action names; "" for a foreign action.
    std::string ActionId(const TarnEngine::InputAction* action) const;

    // The scheme, looked up by name on first read and then by the kept index; null (logged
    // once) when the asset has no such scheme.
    const TarnEngine::InputControlScheme* KeyboardMouseScheme();
    const TarnEngine::InputControlScheme* GamepadScheme();
    const TarnEngine::InputControlScheme* G920Scheme();
    const TarnEngine::InputControlScheme* OculusQuestScheme();

    class VehicleActions;
    class CameraActions;
    class OptionalActions;
    VehicleActions Vehicle();
    CameraActions Camera();
    OptionalActions Optional();

    struct MapState;  // per map: the engine map and its attached receivers

private:
    template <typename Receiver>
    friend class MapView;
    void Resolve();
    const TarnEngine::InputControlScheme* Scheme(int slot, const char* name);

    std::unique_ptr<TarnEngine::InputActionAsset> _asset;
    std::vector<TarnEngine::InputAction*> _refs;  // one per action accessor, null when the file lacks it
    std::vector<std::unique_ptr<MapState>> _mapStates;  // Vehicle, Camera, Optional
    int _schemeIndex[4] = {-1, -1, -1, -1};
    bool _schemeMissingLogged[4] = {false, false, false, false};
};

// What every map view offers; Receiver is the map's callback interface.
template <typename Receiver>
class MapView {
public:
    TarnEngine::InputActionMap* Get() const;  // null after Dispose or when the file lacks the map
    void Enable();
    void Disable();
    bool enabled() const;
    // Attaches the receiver to every action's started, performed and canceled; null or an
    // already attached receiver is ignored.
    void AddCallbacks(Receiver* receiver);
    void RemoveCallbacks(Receiver* receiver);
    // Detaches every receiver, then attaches this one (null: just detaches).
    void SetCallbacks(Receiver* receiver);

protected:
    MapView(InputActions* wrapper, int map) : _w(wrapper), _map(map) {}
    TarnEngine::InputAction* Ref(int index) const;
    InputActions* _w;
    int _map;
};

class InputActions::VehicleActions : public MapView<IVehicleActions> {
public:
    explicit VehicleActions(InputActions* wrapper) : MapView(wrapper, 0) {}
    TarnEngine::InputAction* Throttle() const;
    TarnEngine::InputAction* Brake() const;
    TarnEngine::InputAction* Steering() const;
    TarnEngine::InputAction* Handbrake() const;
    TarnEngine::InputAction* StartStopEngine() const;
    TarnEngine::InputAction* LowBeamLights() const;
    TarnEngine::InputAction* HighBeamLights() const;
    TarnEngine::InputAction* IndicatorRight() const;
    TarnEngine::InputAction* IndicatorLeft() const;
    TarnEngine::InputAction* IndicatorHazard() const;
    TarnEngine::InputAction* GearShiftUp() const;
    TarnEngine::InputAction* GearShiftDown() const;
    TarnEngine::InputAction* NOS() const;
    TarnEngine::InputAction* TrailerDetach() const;
    TarnEngine::InputAction* NGear() const;
    TarnEngine::InputAction* _1stGear() const;
    TarnEngine::InputAction* _2ndGear() const;
    TarnEngine::InputAction* _3rdGear() const;
    TarnEngine::InputAction* _4thGear() const;
    TarnEngine::InputAction* _5thGear() const;
    TarnEngine::InputAction* _6thGear() const;
    TarnEngine::InputAction* RGear() const;
    TarnEngine::InputAction* Clutch() const;
};

class InputActions::CameraActions : public MapView<ICameraActions> {
public:
    explicit CameraActions(InputActions* wrapper) : MapView(wrapper, 1) {}
    TarnEngine::InputAction* Orbit() const;
    TarnEngine::InputAction* ChangeCamera() const;
    TarnEngine::InputAction* LookBack() const;
    TarnEngine::InputAction* Zoom() const;
};

class InputActions::OptionalActions : public MapView<IOptionalActions> {
public:
    explicit OptionalActions(InputActions* wrapper) : MapView(wrapper, 2) {}
    TarnEngine::InputAction* SlowMotion() const;
    TarnEngine::InputAction* Record() const;
    TarnEngine::InputAction* Replay() const;
};

}  // namespace TarnGame
