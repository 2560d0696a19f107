#pragma once
// A view into the scene. Several cameras may draw in one frame, in ascending depth, each into
// its viewport rect (fractions of the screen, origin bottom-left). Screen points are pixels
// from the bottom-left corner with z the distance in front of the camera (metres).
#include <optional>

#include "platform/core/Bounds.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace TarnEngine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

struct CameraRect {
    float x = 0, y = 0, width = 1, height = 1;  // fractions of the screen
    bool operator==(const CameraRect&) const = default;
};

class Camera : public ComponentT<Camera> {
public:
    Camera();
    Camera(const Camera& o);
    ~Camera() override;

    float fieldOfView = 60.0f;  // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height, metres
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;    // lower draws first
    int cullingMask = ~0;  // layers drawn (bit per layer)
    CameraRect rect;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    bool invertCulling = false;  // mirror cameras flip face culling
    // Draws into this picture (before the screen's cameras) instead of onto the screen.
    std::shared_ptr<Texture2D> targetTexture;

    // The camera tagged "MainCamera" that is enabled and active, else the first enabled one.
    static Camera* main();
    static const std::vector<Camera*>& allCameras();  // every camera, enabled or not

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Mat4 worldToCameraMatrix() const;  // left-handed camera space, +z forward
    Mat4 projectionMatrix() const;     // camera space to GL clip space
    void SetProjectionMatrix(const Mat4& m) { _customProjection = m; }
    void ResetProjectionMatrix() { _customProjection.reset(); }

    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 WorldToViewportPoint(const Vec3& world) const;  // x, y in 0..1 of the viewport
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;   // screen.z: distance in front
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    Ray ScreenPointToRay(const Vec3& screen) const;
    Ray ViewportPointToRay(const Vec3& viewport) const;

private:
    Vec3 ScreenToViewport(const Vec3& s) const;
    std::optional<Mat4> _customProjection;
};

}  // namespace TarnEngine
