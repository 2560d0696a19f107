#pragma once
// A ribbon laid along points in world space: skidmarks (AddPoint from the wheel contact, with
// width and intensity) or a trail behind a moving object (followTransform). Points fade out
// over fadeTime seconds after they are `lifetime` seconds old; the oldest points are dropped
// past maxPoints so a long drive never grows memory.
#include <deque>

#include "platform/render/Renderer.h"

namespace TarnEngine {

class TrailStrip : public ComponentT<TrailStrip, Renderer> {
public:
    struct Point {
        Vec3 position{0};
        Vec3 normal{0, 1, 0};
        float width = 0.2f;      // metres
        float intensity = 1.0f;  // 0..1, multiplies the colour's alpha
        double time = 0;         // when it was laid (scaled clock)
        bool startsStrip = false;
    };

    TrailStrip();
    TrailStrip(const TrailStrip& o);

    Color startColor{0.05f, 0.05f, 0.05f, 0.85f};
    float lifetime = 30.0f;  // seconds at full strength; <= 0 never fades
    float fadeTime = 5.0f;   // seconds to fade out afterwards
    float lift = 0.015f;     // metres along the normal, against z-fighting
    int maxPoints = 4000;
    bool emitting = true;  // AddPoint and following do nothing while false

    // Following mode: every frame the transform moved by minVertexDistance adds a point.
    bool followTransform = false;
    float followWidth = 0.3f;
    float minVertexDistance = 0.1f;

    // Continues the current strip (or starts one after EndStrip or a far jump).
    void AddPoint(const Vec3& position, const Vec3& normal, float width, float intensity);
    void EndStrip() { _breakNext = true; }
    void Clear();
    int pointCount() const { return static_cast<int>(_points.size()); }
    const std::deque<Point>& points() const { return _points; }
    // Alpha factor of a point now: 1 until lifetime, then down to 0 over fadeTime.
    float FadeOf(const Point& p) const;

    void LateUpdate() override;
    Bounds bounds() const override;
    void CollectDraws(const CameraView& view, std::vector<DrawItem>& out) override;
    bool isEffect() const override { return true; }

    static MaterialPtr DefaultMaterial();

private:
    void Rebuild();
    std::deque<Point> _points;
    bool _breakNext = true;
    Bounds _bounds;
    Mesh _mesh{"Trail"};
    std::uint64_t _builtVersion = 0, _version = 1;
    double _builtTime = -1;
};

}  // namespace TarnEngine
