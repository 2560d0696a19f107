#pragma once
// GL work behind RenderSystem: programs, mesh upload, the shadow map and the passes of one
// camera. Internal to the render library.
#include <vector>

#include "platform/render/GlProgram.h"
#include "platform/render/Renderer.h"

namespace TarnEngine {

class Camera;
class Light;
struct FrameStats;

class RenderBackend {
public:
    explicit RenderBackend(bool es);
    ~RenderBackend();
    bool ok() const { return _ok; }

    // Shadow map for the sun, fitted around the main camera's view.
    void ShadowPass(const Camera* reference, FrameStats& stats);
    void DrawCamera(const Camera& cam, int targetWidth, int targetHeight, FrameStats& stats);
    static CameraView MakeView(const Camera& cam);

private:
    struct LightPick {
        const Light* light;
        float score;
    };
    void Bind(const Mesh& mesh);
    void DrawMesh(const Mesh& mesh, int submesh, FrameStats& stats);
    void SetCommon(GlProgram& p, const CameraView& view);
    void SetMaterial(GlProgram& p, const DrawItem& d, bool lit);
    void SetLights(GlProgram& p, const DrawItem& d);
    void ApplyState(const Material& m, bool invertCulling);
    void DrawSky(const CameraView& view);
    void DrawProjectors(const CameraView& view, const std::vector<DrawItem>& opaque, FrameStats& stats);
    void Collect(const CameraView& view, int cullingMask, bool shadowCasters, std::vector<DrawItem>& out);

    bool _ok = false;
    bool _es;
    GlProgram _lit, _unlit, _sky, _depth, _projector;
    unsigned _emptyVao = 0;
    unsigned _shadowFbo = 0, _shadowTex = 0;
    int _shadowSize = 0;
    bool _shadowValid = false;
    Mat4 _shadowVP{1.0f};
    float _shadowStrength = 0;
    const Light* _sun = nullptr;
    std::vector<const Light*> _frameLights;
};

}  // namespace TarnEngine
