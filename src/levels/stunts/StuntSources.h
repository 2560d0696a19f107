#pragma once
// What the stunt detectors and the distance counter need from a car, whichever driving model
// it has: whether its wheels skid, and its speed.
namespace TarnGame::Game {

class ISkidSource {
public:
    virtual ~ISkidSource() = default;
    // True while a wheel skids sideways (with hysteresis, so a drift does not flicker).
    virtual bool IsSkidding() const = 0;
};

class ISpeedSource {
public:
    virtual ~ISpeedSource() = default;
    virtual float SpeedKmh() const = 0;  ///< km/h, signed (negative in reverse)
};

}  // namespace TarnGame::Game
