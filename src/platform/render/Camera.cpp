/*
 * Keeps a registry of live cameras and converts points between world, viewport and screen space.
 * The conversions build on worldToCameraMatrix and projectionMatrix, which are computed anew on
 * each call, so changes to the transform or the lens fields take effect at once. Screen functions
 * add or remove the viewport rect's offset and scale around the viewport functions, and the
 * inverse direction goes through a ray from the near plane.
 */
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/render/Registry.h"

namespace TarnEngine {

Camera::Camera() {
    Registry<Camera>::Add(this);
}
// A copy must register itself, because the default constructor doesn't run for it. Members are
// listed by hand, so a new field has to be added here or copies silently get its default. The
// target texture is shared, not duplicated.
Camera::Camera(const Camera& o)
    : ComponentT(o),
      fieldOfView(o.fieldOfView),
      orthographic(o.orthographic),
      orthographicSize(o.orthographicSize),
      nearClipPlane(o.nearClipPlane),
      farClipPlane(o.farClipPlane),
      depth(o.depth),
      cullingMask(o.cullingMask),
      rect(o.rect),
      clearFlags(o.clearFlags),
      backgroundColor(o.backgroundColor),
      invertCulling(o.invertCulling),
      targetTexture(o.targetTexture),
      _customProjection(o._customProjection) {
    Registry<Camera>::Add(this);
}
Camera::~Camera() {
    Registry<Camera>::Remove(this);
}

const std::vector<Camera*>& Camera::allCameras() {
    return Registry<Camera>::All();
}

// Cameras that render into a texture are passed over even when tagged. The result is null when no
// camera qualifies.
Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : allCameras()) {
        if (!c->isActiveAndEnabled() || c->targetTexture) continue;
        if (c->gameObject()->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

int Camera::pixelWidth() const {
    const int w = targetTexture ? targetTexture->width() : Screen::width();
    // Adding 0.5 rounds to the nearest pixel: half of 1281 is 640.5 and gives 641. The minimum of
    // 1 keeps aspect() from dividing by zero.
    return std::max(1, static_cast<int>(rect.width * w + 0.5f));
}
int Camera::pixelHeight() const {
    const int h = targetTexture ? targetTexture->height() : Screen::height();
    return std::max(1, static_cast<int>(rect.height * h + 0.5f));
}
float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

Mat4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    // The transform's scale is left out, so scaling the object doesn't distort the view.
    Mat4 m = glm::translate(Mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
    return glm::inverse(m);
}

Mat4 Camera::projectionMatrix() const {
    // A custom matrix is returned as it stands, without the z flip or the clip plane limits below,
    // so it must itself accept camera space with +z forward.
    if (_customProjection) return *_customProjection;
    float n = std::max(nearClipPlane, 1e-4f);
    float f = std::max(farClipPlane, n + 1e-3f);
    Mat4 flip = glm::scale(Mat4(1.0f), Vec3(1, 1, -1));  // camera looks along +z; GL along -z
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        return glm::ortho(-w, w, -h, h, n, f) * flip;
    }
    float fov = glm::radians(glm::clamp(fieldOfView, 0.01f, 179.0f));
    return glm::perspective(fov, aspect(), n, f) * flip;
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    Vec4 cam = worldToCameraMatrix() * Vec4(world, 1.0f);
    Vec4 clip = projectionMatrix() * cam;
    // In perspective, w equals the distance in front, so a point in the camera's own plane would
    // divide by zero. Behind the camera w is negative, which mirrors x and y; callers can tell by
    // the negative z.
    float w = std::abs(clip.w) > 1e-7f ? clip.w : 1e-7f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, cam.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    Vec3 v = WorldToViewportPoint(world);
    return {rect.x * Screen::width() + v.x * pixelWidth(), rect.y * Screen::height() + v.y * pixelHeight(),
            v.z};
}

Vec3 Camera::ScreenToViewport(const Vec3& s) const {
    return {(s.x - rect.x * Screen::width()) / pixelWidth(),
            (s.y - rect.y * Screen::height()) / pixelHeight(), s.z};
}

Ray Camera::ViewportPointToRay(const Vec3& vp) const {
    Mat4 inv = glm::inverse(projectionMatrix() * worldToCameraMatrix());
    Vec2 ndc(vp.x * 2 - 1, vp.y * 2 - 1);
    Vec4 a = inv * Vec4(ndc, -1, 1), b = inv * Vec4(ndc, 1, 1);
    Vec3 pa = Vec3(a) / a.w, pb = Vec3(b) / b.w;
    // Rays start at the camera's near plane, as a pick ray should.
    return Ray(pa, pb - pa);
}

Ray Camera::ScreenPointToRay(const Vec3& screen) const {
    return ViewportPointToRay(ScreenToViewport(screen));
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& vp) const {
    Ray r = ViewportPointToRay(vp);
    Mat4 view = worldToCameraMatrix();
    float z0 = (view * Vec4(r.origin, 1)).z;
    float dz = (view * Vec4(r.direction, 0)).z;
    // Depth is measured along the camera's forward axis, not along the ray. With z0 = 0.3, dz = 2
    // and a wanted depth of 10, t is 4.85. A ray that gains no depth falls back to its origin.
    float t = std::abs(dz) > 1e-7f ? (vp.z - z0) / dz : 0.0f;
    return r.GetPoint(t);
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewport(screen));
}

}  // namespace TarnEngine
