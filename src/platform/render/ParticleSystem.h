#pragma once
// CPU particles drawn as camera-facing quads: smoke, sparks, exhaust. Simulated in Update on
// the scaled clock (so headless runs and time-scale pauses behave), with simple gravity,
// drag and over-lifetime colour and size.
#include <vector>

#include "platform/core/Random.h"
#include "platform/render/Renderer.h"

namespace TarnEngine {

enum class ParticleSimulationSpace { Local, World };

class ParticleSystem : public ComponentT<ParticleSystem, Renderer> {
public:
    struct MainModule {
        float duration = 5.0f;  // seconds of one cycle
        bool loop = true;
        bool playOnAwake = true;
        float startLifetime = 2.0f;  // seconds
        float startSpeed = 2.0f;     // m/s along the emission direction
        float startSize = 0.3f;      // metres across
        Color startColor = Color::White();
        float startLifetimeRandomness = 0.2f;  // ± fraction of the value
        float startSpeedRandomness = 0.2f;
        float startSizeRandomness = 0.2f;
        float gravityModifier = 0.0f;  // × 9.81 m/s² downward
        float drag = 0.0f;             // fraction of velocity lost per second
        float simulationSpeed = 1.0f;
        int maxParticles = 500;
        ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::World;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f;  // particles per second
        // With a constant rate the multiplier is the rate itself.
        float rateOverTimeMultiplier() const { return rateOverTime; }
        void SetRateOverTimeMultiplier(float v) { rateOverTime = v; }
    };
    struct ShapeModule {
        bool enabled = true;
        float angle = 15.0f;   // cone half angle around forward, degrees
        float radius = 0.05f;  // emission disc, metres
    };
    struct ColorOverLifetime {
        bool enabled = true;
        Color start = Color::White();
        Color end{1, 1, 1, 0};  // fades out by default
    };
    struct SizeOverLifetime {
        bool enabled = false;
        float start = 1.0f, end = 1.0f;  // multipliers of the start size
    };
    struct Particle {
        Vec3 position{0};
        Vec3 velocity{0};
        float age = 0, lifetime = 1, size = 1, rotation = 0;
        Color color;
    };

    ParticleSystem();
    ParticleSystem(const ParticleSystem& o);

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetime colorOverLifetime;
    SizeOverLifetime sizeOverLifetime;

    void Play();
    void Stop(bool clear = false);  // stops emitting; live particles finish unless cleared
    void Clear();
    void Emit(int count);
    // Advances by dt seconds (Update calls it with the frame's scaled delta).
    void Simulate(float dt);
    bool isPlaying() const { return _playing; }
    bool isEmitting() const { return _playing && emission.enabled; }
    bool IsAlive() const { return _playing || !_particles.empty(); }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& particles() const { return _particles; }

    void Awake() override;
    void Update() override;
    Bounds bounds() const override;
    void CollectDraws(const CameraView& view, std::vector<DrawItem>& out) override;
    bool isEffect() const override { return true; }

    // Soft round sprite used by the default material.
    static MaterialPtr DefaultMaterial();

private:
    void Spawn();
    std::vector<Particle> _particles;
    bool _playing = false;
    float _cycleTime = 0;
    float _emitCarry = 0;
    Rng _rng;
    Mesh _mesh{"Particles"};
};

}  // namespace TarnEngine
