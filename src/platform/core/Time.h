#pragma once
// The frame clock. Seconds throughout. Written by the runtime at the start of each frame and
// around each physics step; read by everyone.
namespace TarnEngine {

class Time {
public:
    // Scaled seconds since the previous frame (the fixed step while inside FixedUpdate).
    static float deltaTime() { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
    static float unscaledDeltaTime() { return _unscaledDeltaTime; }
    static float fixedDeltaTime() { return _fixedDeltaTime; }
    static float maximumDeltaTime() { return _maximumDeltaTime; }
    // Scaled game time at the start of this frame (of the current step inside FixedUpdate).
    static double time() { return _inFixedStep ? _fixedTime : _time; }
    static double unscaledTime() { return _unscaledTime; }
    static double fixedTime() { return _fixedTime; }
    // Real seconds since start-up (simulated clock: advances with the frames).
    static double realtimeSinceStartup() { return _unscaledTime; }
    static long long frameCount() { return _frameCount; }
    static bool inFixedTimeStep() { return _inFixedStep; }

    // 0 pauses every scaled wait, tween and physics step; 1 is normal speed.
    static float timeScale() { return _timeScale; }
    static void SetTimeScale(float s) { _timeScale = s < 0 ? 0 : (s > 100 ? 100 : s); }
    static void SetFixedDeltaTime(float s) { _fixedDeltaTime = s > 0.0001f ? s : 0.0001f; }
    static void SetMaximumDeltaTime(float s) { _maximumDeltaTime = s; }

private:
    friend class Runtime;
    static void Reset();
    static inline float _deltaTime = 0;
    static inline float _unscaledDeltaTime = 0;
    static inline float _fixedDeltaTime = 0.02f;
    static inline float _maximumDeltaTime = 1.0f / 3.0f;
    static inline float _timeScale = 1;
    static inline double _time = 0;
    static inline double _unscaledTime = 0;
    static inline double _fixedTime = 0;
    static inline long long _frameCount = 0;
    static inline bool _inFixedStep = false;
};

inline void Time::Reset() {
    _deltaTime = _unscaledDeltaTime = 0;
    _fixedDeltaTime = 0.02f;
    _maximumDeltaTime = 1.0f / 3.0f;
    _timeScale = 1;
    _time = _unscaledTime = _fixedTime = 0;
    _frameCount = 0;
    _inFixedStep = false;
}

}  // namespace TarnEngine
