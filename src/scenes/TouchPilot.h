#pragma once
// The bot's fingers: turns the waypoint driver's pedal and steering commands into presses of
// the on-screen touch buttons (one finger per button, through the UI's pointer events), so a
// level is driven through the touch record exactly as a player's thumbs would. An analogue
// command is followed by holding a button while its ramped value is below the command.
#include <array>

#include "controls/WaypointDriver.h"
#include "platform/core/Component.h"

namespace TarnGame {

class TouchPilot : public TarnEngine::ComponentT<TouchPilot> {
public:
    enum Finger { Gas = 0, Brake, Left, Right, Handbrake, Count };
    static const char* ButtonPath(Finger f);

    void Command(const WaypointDriver::Commands& c) { _wanted = c; }
    bool Holding(Finger f) const { return _held[f]; }
    int presses() const { return _presses; }

    void Update() override;
    void OnDisable() override;

private:
    void Set(Finger f, bool hold);
    WaypointDriver::Commands _wanted;
    std::array<bool, Count> _held{};
    int _presses = 0;
};

}  // namespace TarnGame
