/*
 * Spawns, moves and ages particles on the CPU, then rebuilds one mesh of quads from them whenever
 * a view collects draws. Play and Emit wake the component, Update steps Simulate, and the
 * component goes idle once it is stopped and empty. Positions are kept in world or object space
 * according to main.simulationSpace, so Spawn, Simulate, bounds and CollectDraws must agree on how
 * they read that setting.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <numeric>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace TarnEngine {

namespace {
// The counter gives each system its own sequence, while the same application seed and creation
// order repeat the same numbers.
std::uint32_t NextSeed() {
    static std::uint32_t counter = 0;
    return Application::seed() * 2654435761u + (++counter) * 40503u;
}
// A value of 2 with fraction 0.2 lands between 1.6 and 2.4; clamping the fraction to 1 keeps the
// factor from going negative.
float Jitter(Rng& rng, float value, float fraction) {
    return value * (1.0f + rng.Range(-1.0f, 1.0f) * std::clamp(fraction, 0.0f, 1.0f));
}
}  // namespace

MaterialPtr ParticleSystem::DefaultMaterial() {
    // A weak pointer, so the cache does not keep the material alive; after the last user drops it,
    // the next call builds it again.
    static std::weak_ptr<Material> cache;
    if (auto m = cache.lock()) return m;
    auto m = Material::Create("Default-Particle", ShaderKind::Unlit);
    m->blend = BlendMode::Transparent;
    m->cull = CullMode::Off;
    m->depthWrite = false;
    auto tex = Texture2D::Generate(64, 64, [](float u, float v) {
        float d = std::min(1.0f, 2.0f * std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)));
        // Opacity is 1 at the centre, 0.5 at half radius and 0 from the rim outwards.
        float a = 1.0f - d * d * (3.0f - 2.0f * d);  // smooth falloff to the rim
        return Color(1, 1, 1, a);
    });
    tex->wrap = TextureWrap::Clamp;
    tex->name = "Default-Particle";
    m->SetMainTexture(tex);
    cache = m;
    return m;
}

ParticleSystem::ParticleSystem() : _rng(NextSeed()) {
    castShadows = false;
    receiveShadows = false;
    sharedMaterials.push_back(DefaultMaterial());
}

// A copy takes the settings but starts stopped and empty, with its own seed so that it does not
// mirror the source particle for particle.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : ComponentT(o),
      main(o.main),
      emission(o.emission),
      shape(o.shape),
      colorOverLifetime(o.colorOverLifetime),
      sizeOverLifetime(o.sizeOverLifetime),
      _rng(NextSeed()) {}

void ParticleSystem::Awake() {
    if (main.playOnAwake) Play();
}

void ParticleSystem::Play() {
    // Playing again while already playing keeps the cycle clock, so it does not prolong a system
    // that does not loop.
    if (!_playing) _cycleTime = 0;
    _playing = true;
    SetUpdateIdle(false);
}

void ParticleSystem::Stop(bool clear) {
    _playing = false;
    _emitCarry = 0;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    _particles.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
    if (!_particles.empty()) SetUpdateIdle(false);
}

void ParticleSystem::Spawn() {
    if (static_cast<int>(_particles.size()) >= std::max(0, main.maxParticles)) return;
    Particle p;
    Vec3 dir(0, 0, 1), offset(0);
    if (shape.enabled) {
        // The square root stops directions from bunching at the axis: a draw of 0.25 with a 15
        // degree cone gives 7.5 degrees, not 3.75. The disc radius below uses the same trick.
        float a = glm::radians(std::clamp(shape.angle, 0.0f, 180.0f)) * std::sqrt(_rng.Value());
        float phi = _rng.Range(0.0f, 2.0f * Mathf::PI);
        dir = Vec3(std::sin(a) * std::cos(phi), std::sin(a) * std::sin(phi), std::cos(a));
        float r = shape.radius * std::sqrt(_rng.Value());
        float phi2 = _rng.Range(0.0f, 2.0f * Mathf::PI);
        offset = Vec3(r * std::cos(phi2), r * std::sin(phi2), 0);
    }
    float speed = Jitter(_rng, main.startSpeed, main.startSpeedRandomness);
    // World particles are placed once and then stay behind when the emitter moves; local ones are
    // carried along by the transform at draw time.
    if (main.simulationSpace == ParticleSimulationSpace::World && transform()) {
        p.position = transform()->TransformPoint(offset);
        p.velocity = transform()->TransformDirection(dir) * speed;
    } else {
        p.position = offset;
        p.velocity = dir * speed;
    }
    // The floor keeps age / lifetime in CollectDraws from dividing by zero.
    p.lifetime = std::max(0.01f, Jitter(_rng, main.startLifetime, main.startLifetimeRandomness));
    p.size = std::max(0.0f, Jitter(_rng, main.startSize, main.startSizeRandomness));
    p.rotation = _rng.Range(0.0f, 2.0f * Mathf::PI);
    p.color = main.startColor;
    _particles.push_back(p);
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
    // Stopped with nothing alive: nothing changes until Play or Emit, which wake it.
    SetUpdateIdle(!_playing && _particles.empty());
}

void ParticleSystem::Simulate(float dt) {
    dt *= std::max(0.0f, main.simulationSpeed);
    if (dt <= 0) return;
    Vec3 gravity(0, -9.81f * main.gravityModifier, 0);
    // Local velocities live in object space, so gravity is turned into it and still pulls down in
    // the world when the emitter is tilted.
    if (main.simulationSpace == ParticleSimulationSpace::Local && transform())
        gravity = transform()->InverseTransformDirection(gravity);
    // Drag 0.5 over 0.1 s keeps 0.95 of the velocity; the floor at 0 stops a long step from
    // reversing it.
    float keep = std::max(0.0f, 1.0f - main.drag * dt);
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
    }
    // Expired particles go before emission, which frees their places under maxParticles for this
    // step's new ones.
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!_playing) return;
    _cycleTime += dt;
    if (!main.loop && _cycleTime >= main.duration) {
        _playing = false;
        return;
    }
    if (emission.enabled && emission.rateOverTime > 0) {
        // The fraction is carried between steps: 10 per second at 0.016 s adds 0.16, so the
        // seventh step reaches 1.12, emits one and keeps 0.12.
        _emitCarry += emission.rateOverTime * dt;
        int n = static_cast<int>(_emitCarry);
        _emitCarry -= static_cast<float>(n);
        Emit(n);
    }
}

Bounds ParticleSystem::bounds() const {
    Mat4 world = main.simulationSpace == ParticleSimulationSpace::Local ? transform()->localToWorldMatrix()
                                                                        : Mat4(1.0f);
    if (_particles.empty()) return Bounds(transform()->position(), Vec3(0));
    Vec3 mn(1e30f), mx(-1e30f);
    float big = 0;
    for (const Particle& p : _particles) {
        Vec3 w = Vec3(world * Vec4(p.position, 1));
        mn = glm::min(mn, w);
        mx = glm::max(mx, w);
        big = std::max(big, p.size);
    }
    // Half the diagonal of a quad is about 0.71 of its size, so padding by the full largest size
    // covers every rotation.
    float s =
        big * std::max(1.0f, sizeOverLifetime.enabled ? std::max(sizeOverLifetime.start, sizeOverLifetime.end)
                                                      : 1.0f);
    return Bounds::FromMinMax(mn - Vec3(s), mx + Vec3(s));
}

void ParticleSystem::CollectDraws(const CameraView& view, std::vector<DrawItem>& out) {
    if (_particles.empty() || sharedMaterials.empty() || !sharedMaterials[0]) return;
    Mat4 world = main.simulationSpace == ParticleSimulationSpace::Local ? transform()->localToWorldMatrix()
                                                                        : Mat4(1.0f);
    const size_t n = _particles.size();
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::vector<Vec3> centres(n);
    for (size_t i = 0; i < n; ++i) centres[i] = Vec3(world * Vec4(_particles[i].position, 1));
    // Alpha blending depends on what is already drawn, so quads are sorted by depth along the view
    // direction; other blend modes keep the storage order.
    if (sharedMaterials[0]->blend == BlendMode::Transparent) {  // far ones first
        std::vector<float> depth(n);
        for (size_t i = 0; i < n; ++i) depth[i] = glm::dot(centres[i] - view.position, view.forward);
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return depth[a] > depth[b]; });
    }
    std::vector<Vec3> verts;
    std::vector<Vec2> uvs;
    std::vector<Color> cols;
    std::vector<int> tris;
    verts.reserve(n * 4);
    uvs.reserve(n * 4);
    cols.reserve(n * 4);
    tris.reserve(n * 6);
    for (size_t k = 0; k < n; ++k) {
        const Particle& p = _particles[order[k]];
        float t = p.age / p.lifetime;
        float size =
            p.size *
            (sizeOverLifetime.enabled ? Mathf::Lerp(sizeOverLifetime.start, sizeOverLifetime.end, t) : 1.0f);
        Color c = p.color;
        if (colorOverLifetime.enabled) {
            Color m = Color::Lerp(colorOverLifetime.start, colorOverLifetime.end, t);
            c = {c.r * m.r, c.g * m.g, c.b * m.b, c.a * m.a};
        }
        // The half size is folded into cs and sn, making a and b perpendicular half edges in the
        // camera plane. At rotation 0 they are right * h and up * h.
        float h = size * 0.5f, cs = std::cos(p.rotation) * h, sn = std::sin(p.rotation) * h;
        Vec3 a = view.right * cs + view.up * sn, b = -view.right * sn + view.up * cs;
        int base = static_cast<int>(verts.size());
        const Vec3& o = centres[order[k]];
        verts.insert(verts.end(), {o - a - b, o - a + b, o + a + b, o + a - b});
        uvs.insert(uvs.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        cols.insert(cols.end(), {c, c, c, c});
        tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    // One mesh is reused, so collecting for a second camera replaces the quads turned towards the
    // first.
    _mesh.SetVertices(std::move(verts));
    _mesh.SetUVs(std::move(uvs));
    _mesh.SetColors(std::move(cols));
    _mesh.SetTriangles(tris, 0);
    _mesh.RecalculateBounds();
    AddEffectDraw(_mesh, out);
}

}  // namespace TarnEngine
