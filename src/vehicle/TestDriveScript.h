#pragma once
// A fixed test drive for a car on the test track, in place of the player: a slalom through
// the cone gates, a stop, a standing start at full throttle through the gears, a full stop
// from speed, and a handbrake turn. Each second of game time it prints
// "drive: t=… speed=… kmh gear=… rpm=…" on stdout, and at the end the top speed, the
// 0–100 km/h time and the 100–0 km/h braking distance. It drives through the car's input
// feed, so the car sees exactly what a player's pedals would give it.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace TarnGame {

class Tarn_CarController;

class TestDriveScript : public TarnEngine::Component {
public:
    enum class Phase { Settle, Slalom, StopAfterSlalom, Sprint, Braking, RunUp, HandbrakeTurn, Finish, Done };

    struct Figures {
        float topSpeed = 0;       // km/h
        double zeroTo100 = -1;    // s; −1 when 100 km/h was not reached
        double brake100To0 = -1;  // m; −1 when not measured
        float handbrakeYaw = 0;   // degrees turned during the handbrake turn
        float peakRearSlip = 0;   // largest mean rear sideways slip in it
        int conesPassed = 0;      // slalom gates passed on the correct side
        int topGear = 0;          // highest gear used (1-based)
    };

    TarnEngine::Ref<Tarn_CarController> car;
    // World positions of the slalom cones, in driving order along the car's start heading.
    std::vector<TarnEngine::Vec3> slalomCones;
    float slalomOffset = 2.6f;      // m beside each cone
    float slalomSpeed = 45;         // km/h
    float sprintSeconds = 13;       // s of full throttle
    float runUpSpeed = 50;          // km/h before the handbrake turn
    float handbrakeSeconds = 1.2f;  // s of handbrake and full lock
    bool printLines = true;         // the per-second and summary lines on stdout
    // Called once with the figures when the drive ends.
    std::function<void(const Figures&)> onFinished;

    Phase phase() const { return _phase; }
    const Figures& figures() const { return _figures; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Enter(Phase p);
    void Print(const std::string& line) const;
    void Report();
    // Steering toward the point on the line x = lineX (start frame) a little ahead of the car.
    float SteerToLine(float lineX) const;
    float SteerToward(const TarnEngine::Vec3& localPoint) const;
    TarnEngine::Vec3 Local(const TarnEngine::Vec3& world) const;
    float Throttle(float targetKmh) const;
    static float GateSide(size_t i);
    float SlalomLine(float z) const;  // start-frame x of the slalom path at z

    Phase _phase = Phase::Settle;
    double _phaseSince = 0;  // game time the phase began
    double _startTime = 0;   // game time of the script's start
    double _nextPrint = 1;   // next whole second to print
    double _sprintStart = 0;
    bool _brakeMeasuring = false;
    float _brakeStartKmh = 0;
    TarnEngine::Vec3 _brakeFrom{0};
    float _yawAtTurn = 0, _lastYaw = 0, _turned = 0;
    size_t _nextCone = 0;
    bool _reported = false;
    TarnEngine::Vec3 _origin{0};
    TarnEngine::Quat _frame{1, 0, 0, 0};
    Figures _figures;
    std::string _carName = "car";
};

}  // namespace TarnGame
