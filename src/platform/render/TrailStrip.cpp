/*
 * Turns a queue of timed points into a flat ribbon mesh that fades with age. AddPoint() appends at
 * the back, LateUpdate() drops faded points from the front and can add points along the object's
 * path, and CollectDraws() rebuilds the mesh only when it is out of date. Points stay in time
 * order, so the front one is the first to fade. Each change to the queue raises _version, which is
 * what tells CollectDraws() to rebuild. A point with startsStrip set is not joined to the one
 * before it, so one queue can hold several separate ribbons.
 */
#include "platform/render/TrailStrip.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace TarnEngine {

MaterialPtr TrailStrip::DefaultMaterial() {
    // A weak pointer lets strips share one material without keeping it alive; once the last user
    // lets go, the next call makes a new one.
    static std::weak_ptr<Material> cache;
    if (auto m = cache.lock()) return m;
    auto m = Material::Create("Default-Trail", ShaderKind::Unlit);
    m->blend = BlendMode::Transparent;
    m->cull = CullMode::Off;
    m->depthWrite = false;
    cache = m;
    return m;
}

TrailStrip::TrailStrip() {
    castShadows = false;
    receiveShadows = false;
    sharedMaterials.push_back(DefaultMaterial());
}

TrailStrip::TrailStrip(const TrailStrip& o)
    : ComponentT(o),
      startColor(o.startColor),
      lifetime(o.lifetime),
      fadeTime(o.fadeTime),
      lift(o.lift),
      maxPoints(o.maxPoints),
      emitting(o.emitting),
      followTransform(o.followTransform),
      followWidth(o.followWidth),
      minVertexDistance(o.minVertexDistance) {}  // a copy starts with no marks

void TrailStrip::AddPoint(const Vec3& position, const Vec3& normal, float width, float intensity) {
    if (!emitting) return;
    // A single NaN or infinity would spoil the bounds of the whole trail, not just one segment.
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) {
        Log::Warning("TrailStrip '" + (gameObject() ? gameObject()->name : std::string()) +
                     "': a point that is not a finite position was ignored");
        return;
    }
    Point p;
    p.position = position;
    p.normal = glm::length(normal) > 1e-6f ? glm::normalize(normal) : Vec3(0, 1, 0);
    p.width = std::max(0.0f, width);
    p.intensity = std::clamp(intensity, 0.0f, 1.0f);
    p.time = Time::time();
    p.startsStrip = _breakNext || _points.empty();
    _breakNext = false;
    _points.push_back(p);
    while (static_cast<int>(_points.size()) > std::max(2, maxPoints)) _points.pop_front();
    // Trimming may have removed the start of a ribbon, so the oldest remaining point becomes one.
    if (!_points.empty()) _points.front().startsStrip = true;
    ++_version;
}

void TrailStrip::Clear() {
    _points.clear();
    _breakNext = true;
    ++_version;
}

// Gives 1 up to lifetime, then falls linearly to 0 over fadeTime. With lifetime 10 and fadeTime 2,
// age 11 gives 0.5. A lifetime of zero or less means the point never fades; a fadeTime of zero or
// less makes it vanish at once.
float TrailStrip::FadeOf(const Point& p) const {
    if (lifetime <= 0) return 1.0f;
    double age = Time::time() - p.time;
    if (age <= lifetime) return 1.0f;
    if (fadeTime <= 0) return 0.0f;
    return std::clamp(1.0f - static_cast<float>((age - lifetime) / fadeTime), 0.0f, 1.0f);
}

void TrailStrip::LateUpdate() {
    // Drop points that have faded out completely.
    size_t before = _points.size();
    while (!_points.empty() && lifetime > 0 && FadeOf(_points.front()) <= 0.0f) _points.pop_front();
    if (_points.size() != before) {
        if (!_points.empty()) _points.front().startsStrip = true;
        ++_version;
    }
    if (followTransform && emitting && transform()) {
        Vec3 p = transform()->position();
        if (_points.empty() || _breakNext || glm::distance(_points.back().position, p) >= minVertexDistance)
            AddPoint(p, transform()->up(), followWidth, 1.0f);
    }
}

// With no points this is a zero-size box at the object. Otherwise it is padded by the widest full
// width, twice what a ribbon extends to either side of its centre line.
Bounds TrailStrip::bounds() const {
    if (_points.empty()) return Bounds(transform() ? transform()->position() : Vec3(0), Vec3(0));
    Vec3 mn(1e30f), mx(-1e30f);
    float w = 0;
    for (const Point& p : _points) {
        mn = glm::min(mn, p.position);
        mx = glm::max(mx, p.position);
        w = std::max(w, p.width);
    }
    return Bounds::FromMinMax(mn - Vec3(w), mx + Vec3(w));
}

// Point i owns vertices 2i and 2i+1, the two edges of the ribbon, and each point with a
// predecessor adds a quad back to it: point 1 gives triangles 0,2,3 and 0,3,1. Changes to
// startColor or lift show up only at the next rebuild, because they are read here.
void TrailStrip::Rebuild() {
    std::vector<Vec3> verts;
    std::vector<Color> cols;
    std::vector<Vec2> uvs;
    std::vector<int> tris;
    const size_t n = _points.size();
    verts.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        const Point& p = _points[i];
        bool hasPrev = i > 0 && !p.startsStrip;
        bool hasNext = i + 1 < n && !_points[i + 1].startsStrip;
        Vec3 dir(0, 0, 1);
        if (hasNext)
            dir = _points[i + 1].position - p.position;
        else if (hasPrev)
            dir = p.position - _points[i - 1].position;
        // Inner points use the line between both neighbours, so adjoining quads share an averaged
        // edge at bends.
        if (hasPrev && hasNext) dir = _points[i + 1].position - _points[i - 1].position;
        Vec3 side = glm::cross(p.normal, dir);
        // The cross product vanishes when neighbours coincide or the path runs along the normal;
        // normalising it would then give NaN vertices.
        side = glm::length(side) > 1e-6f ? glm::normalize(side) : Vec3(1, 0, 0);
        Vec3 c = p.position + p.normal * lift;
        Color col = startColor;
        col.a *= p.intensity * FadeOf(p);
        verts.push_back(c - side * (p.width * 0.5f));
        verts.push_back(c + side * (p.width * 0.5f));
        cols.insert(cols.end(), {col, col});
        // One texture repeat per point. Dropping points from the front shifts v by whole numbers,
        // so a repeating texture does not slide.
        float v = static_cast<float>(i);
        uvs.insert(uvs.end(), {{0, v}, {1, v}});
        if (hasPrev) {
            int b = static_cast<int>(i) * 2;
            tris.insert(tris.end(), {b - 2, b, b + 1, b - 2, b + 1, b - 1});
        }
    }
    _mesh.SetVertices(std::move(verts));
    _mesh.SetColors(std::move(cols));
    _mesh.SetUVs(std::move(uvs));
    _mesh.SetTriangles(tris, 0);
    _mesh.RecalculateBounds();
}

void TrailStrip::CollectDraws(const CameraView&, std::vector<DrawItem>& out) {
    // The material test also meets the precondition of AddEffectDraw(), which reads slot 0
    // unchecked.
    if (_points.size() < 2 || sharedMaterials.empty() || !sharedMaterials[0]) return;
    // Fading changes colours over time: rebuild when points changed or while any point fades.
    bool fading = lifetime > 0 && Time::time() - _points.front().time > lifetime;
    // The time check limits fading rebuilds to one per time value, so further cameras in the same
    // frame reuse the mesh.
    if (_builtVersion != _version || (fading && _builtTime != Time::time())) {
        Rebuild();
        _builtVersion = _version;
        _builtTime = Time::time();
    }
    // Two or more points can still yield no triangles when each of them starts its own ribbon.
    if (_mesh.triangleCount() == 0) return;
    AddEffectDraw(_mesh, out);
}

}  // namespace TarnEngine
