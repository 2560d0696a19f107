/*
 * Draws the scene with OpenGL. ShadowPass chooses the sun and the other lights and renders the
 * sun's depth map; DrawCamera then culls, sorts and draws what one camera sees, using the lights
 * and shadow state left in the members. ShadowPass therefore has to run before the frame's
 * cameras, even when shadows are off. Both get their draw items from Collect and send them through
 * DrawMesh, which uploads a mesh when its version has changed. A current GL context is needed
 * throughout.
 */
#include "platform/render/RenderBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/GpuContext.h"
#include "platform/render/Light.h"
#include "platform/render/Projector.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Shaders.h"

namespace TarnEngine {

namespace {

// Six planes taken from the rows of a view-projection matrix, using the clip rule -w <= x, y, z <=
// w: r3 + r0, for instance, is the left side. A point is inside when all six give at least 0. The
// planes are not normalised, which is enough because only the sign is tested.
struct Frustum {
    Vec4 planes[6];
    explicit Frustum(const Mat4& m) {
        Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]), r1(m[0][1], m[1][1], m[2][1], m[3][1]),
            r2(m[0][2], m[1][2], m[2][2], m[3][2]), r3(m[0][3], m[1][3], m[2][3], m[3][3]);
        planes[0] = r3 + r0;
        planes[1] = r3 - r0;
        planes[2] = r3 + r1;
        planes[3] = r3 - r1;
        planes[4] = r3 + r2;
        planes[5] = r3 - r2;
    }
    bool Visible(const Bounds& b) const {
        for (const Vec4& p : planes) {
            Vec3 n(p);
            // This is how far the box reaches along the plane normal. With normal (1, 0, 0), w 0,
            // centre x -2 and extent 1, the sum is -2 + 0 + 1 = -1, so the box is culled. A box
            // outside near a corner can still pass, which costs a draw but loses nothing visible.
            float r = glm::dot(glm::abs(n), b.extents);
            if (glm::dot(n, b.center) + p.w + r < 0) return false;
        }
        return true;
    }
};

// The range test comes first because shifting by 32 or more is undefined; a layer outside 0 to 31
// is in no mask.
bool LayerIn(int mask, int layer) {
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(mask) & (1u << static_cast<unsigned>(layer)));
}

Vec3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

// The property block of one renderer overrides its material, and the fallback serves when neither
// has the name. LookupFloat follows the same order.
Color LookupColor(const DrawItem& d, const char* name, Color fallback) {
    if (d.block) {
        auto it = d.block->colors.find(name);
        if (it != d.block->colors.end()) return it->second;
    }
    auto it = d.material->colors().find(name);
    return it != d.material->colors().end() ? it->second : fallback;
}

float LookupFloat(const DrawItem& d, const char* name, float fallback) {
    if (d.block) {
        auto it = d.block->floats.find(name);
        if (it != d.block->floats.end()) return it->second;
    }
    auto it = d.material->floats().find(name);
    return it != d.material->floats().end() ? it->second : fallback;
}

}  // namespace

RenderBackend::RenderBackend(bool es) : _es(es) {
    using namespace Shaders;
    // The chain stops at the first program that fails to build, leaving _ok false and the later
    // ones unbuilt.
    _ok = _lit.Build("Lit", kMeshVertex, kLitFragment, es) &&
          _unlit.Build("Unlit", kMeshVertex, kUnlitFragment, es) &&
          _sky.Build("Sky", kSkyVertex, kSkyFragment, es) &&
          _depth.Build("Depth", kDepthVertex, kDepthFragment, es) &&
          _projector.Build("Projector", kMeshVertex, kProjectorFragment, es);
    // The sky is drawn without vertex buffers, yet core-profile OpenGL still requires a bound
    // vertex array.
    glGenVertexArrays(1, &_emptyVao);
}

// The deletes act on whichever context is current, so the context that created these objects must
// still be current here.
RenderBackend::~RenderBackend() {
    if (_emptyVao) glDeleteVertexArrays(1, &_emptyVao);
    if (_shadowTex) glDeleteTextures(1, &_shadowTex);
    if (_shadowFbo) glDeleteFramebuffers(1, &_shadowFbo);
}

CameraView RenderBackend::MakeView(const Camera& cam) {
    CameraView v;
    v.camera = &cam;
    v.view = cam.worldToCameraMatrix();
    v.proj = cam.projectionMatrix();
    v.viewProj = v.proj * v.view;
    const Transform* t = cam.transform();
    v.position = t->position();
    v.forward = t->forward();
    v.up = t->up();
    v.right = t->right();
    return v;
}

// ---------------------------------------------------------------- meshes

void RenderBackend::Bind(const Mesh& mesh) {
    Mesh::Gpu& g = mesh.gpu();
    // The old names are dropped without deleting them, since in the new context the same numbers
    // may belong to other objects.
    if (g.context != GpuContext::Current()) g = Mesh::Gpu();  // names of a dead context
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        g.context = GpuContext::Current();
    }
    // Bound before the version test, because the caller draws from this array even when nothing
    // needs uploading.
    glBindVertexArray(g.vao);
    if (g.version == mesh.version()) return;
    const size_t n = mesh.vertices().size();
    // A channel whose length differs from the vertex count is treated as absent, so the GPU does
    // not read past its data.
    const bool hasN = mesh.normals().size() == n, hasUV = mesh.uv().size() == n,
               hasC = mesh.colors().size() == n;
    const size_t posBytes = n * sizeof(Vec3), nBytes = hasN ? n * sizeof(Vec3) : 0,
                 uvBytes = hasUV ? n * sizeof(Vec2) : 0, cBytes = hasC ? n * sizeof(Color) : 0;
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    // Reserves one buffer for all channels, laid end to end. For 100 vertices with normals and uv
    // but no colours, positions start at byte 0, normals at 1200 and uv at 2400, 3200 bytes in
    // total.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(posBytes + nBytes + uvBytes + cBytes), nullptr,
                 GL_DYNAMIC_DRAW);
    size_t off = 0;
    auto channel = [&](GLuint loc, int comps, const void* data, size_t bytes) {
        // With its array disabled, an attribute reads the constant value that DrawCamera sets with
        // glVertexAttrib.
        if (!bytes) {
            glDisableVertexAttribArray(loc);
            return;
        }
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(off), static_cast<GLsizeiptr>(bytes), data);
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, comps, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<const void*>(off));
        off += bytes;
    };
    channel(0, 3, mesh.vertices().data(), posBytes);
    channel(1, 3, mesh.normals().data(), nBytes);
    channel(2, 2, mesh.uv().data(), uvBytes);
    channel(3, 4, mesh.colors().data(), cBytes);
    std::vector<unsigned> indices;
    g.ranges.clear();
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& t = mesh.GetTriangles(s);
        // Submeshes of 6 and 9 indices become the ranges (0, 6) and (6, 9) of one shared index
        // buffer.
        g.ranges.emplace_back(static_cast<int>(indices.size()), static_cast<int>(t.size()));
        indices.insert(indices.end(), t.begin(), t.end());
    }
    // The element buffer binding is stored in the bound vertex array, so later draws need only
    // bind that array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)),
                 indices.data(), GL_DYNAMIC_DRAW);
    g.version = mesh.version();
}

void RenderBackend::DrawMesh(const Mesh& mesh, int submesh, FrameStats& stats) {
    // Bind comes before the ranges are read, as an upload rewrites them.
    Bind(mesh);
    const auto& ranges = mesh.gpu().ranges;
    if (submesh < 0 || static_cast<size_t>(submesh) >= ranges.size()) return;
    auto [first, count] = ranges[static_cast<size_t>(submesh)];
    if (count <= 0) return;
    // The offset is in bytes: a range starting at index 6 begins at byte 24.
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<size_t>(first) * sizeof(unsigned)));
    ++stats.drawCalls;
    stats.triangles += count / 3;
}

// ---------------------------------------------------------------- state and uniforms

void RenderBackend::ApplyState(const Material& m, bool invertCulling) {
    // GL state persists between draws, so each case sets all it relies on instead of trusting the
    // previous material.
    switch (m.blend) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            break;
        case BlendMode::Transparent:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            break;
        case BlendMode::Multiply:
            glEnable(GL_BLEND);
            // The result is source times destination: a source of 0.5 halves what is there, and
            // white leaves it unchanged.
            glBlendFunc(GL_DST_COLOR, GL_ZERO);
            break;
    }
    glDepthMask(m.depthWrite ? GL_TRUE : GL_FALSE);
    if (m.cull == CullMode::Off) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(invertCulling ? GL_CCW : GL_CW);  // our front faces are clockwise on screen
    }
}

// Uniform values belong to a program, so this runs after each switch to another one and whenever
// the view changes.
void RenderBackend::SetCommon(GlProgram& p, const CameraView& view) {
    p.Use();
    p.Set("uViewProj", view.viewProj);
    p.Set("uCamPos", view.position);
    int fog = 0;
    // 0 means no fog, so the modes are shifted up by one.
    if (RenderSettings::fog) fog = 1 + static_cast<int>(RenderSettings::fogMode);
    p.Set("uFogMode", fog);
    p.Set("uFogParams",
          Vec3(RenderSettings::fogStartDistance, RenderSettings::fogEndDistance, RenderSettings::fogDensity));
    p.Set("uFogColor", Rgb(RenderSettings::fogColor));
    p.Set("uSkyTop", Rgb(RenderSettings::skyTop));
    p.Set("uSkyHorizon", Rgb(RenderSettings::skyHorizon));
    p.Set("uSkyGround", Rgb(RenderSettings::skyGround));
    // Without a sun the colour stays black, so the direction has no effect on the lighting.
    Vec3 sunDir(0, -1, 0), sunColor(0);
    if (_sun) {
        sunDir = _sun->transform()->forward();
        sunColor = Rgb(_sun->color) * _sun->intensity;
    }
    p.Set("uSunDir", sunDir);
    p.Set("uSunColor", sunColor);
    p.Set("uAmbSky", Rgb(RenderSettings::ambientSky) * RenderSettings::ambientIntensity);
    p.Set("uAmbGround", Rgb(RenderSettings::ambientGround) * RenderSettings::ambientIntensity);
    p.Set("uShadowVP", _shadowVP);
    p.Set("uTex", 0);
    p.Set("uShadowMap", 1);
    // A 2048 map gives 1/2048; before a map exists, or after its creation failed, the size is not
    // positive and the step is 0.
    p.Set("uShadowTexel", _shadowSize > 0 ? 1.0f / static_cast<float>(_shadowSize) : 0.0f);
    p.Set("uShadowStrength", _shadowStrength);
}

void RenderBackend::SetMaterial(GlProgram& p, const DrawItem& d, bool lit) {
    const Material& m = *d.material;
    p.Set("uColor", LookupColor(d, "_Color", Color::White()));
    p.Set("uAlpha", LookupFloat(d, "_Alpha", 1.0f));
    TexturePtr tex = m.mainTexture();
    glActiveTexture(GL_TEXTURE0);
    if (tex) tex->Bind();
    // Without a texture, unit 0 keeps whatever was bound last, so the shader has to be told not to
    // use it.
    p.Set("uHasTex", tex ? 1 : 0);
    p.Set("uUVScaleOffset", Vec4(m.mainTextureScale, m.mainTextureOffset));
    if (lit) {
        Color e = m.IsKeywordEnabled("_EMISSION") ? LookupColor(d, "_EmissionColor", Color::Black())
                                                  : Color::Black();
        p.Set("uEmission", Rgb(e));
        p.Set("uGloss", std::clamp(LookupFloat(d, "_Glossiness", 0.3f), 0.0f, 1.0f));
        p.Set("uShadowOn", (_shadowValid && d.receiveShadows) ? 1 : 0);
    } else {
        // Additive colour is summed with a background that has its own fog, so fading it towards
        // the fog colour would add that colour a second time.
        p.Set("uFogToBlack", m.blend == BlendMode::Additive ? 1 : 0);
    }
    p.Set("uModel", d.model);
    // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2
    // scales a normal's x by 0.5. The model matrix must be invertible, so no axis may be scaled to
    // zero.
    p.Set("uNormalMat", glm::transpose(glm::inverse(glm::mat3(d.model))));
}

// Chooses up to kMaxLights lights for this one object, so a scene may hold more lights than the
// shader's arrays. Lights are skipped by layer and range, then ranked by estimated strength at the
// object.
void RenderBackend::SetLights(GlProgram& p, const DrawItem& d) {
    LightPick picks[Shaders::kMaxLights];
    int count = 0;
    for (const Light* l : _frameLights) {
        if (!LayerIn(l->cullingMask, d.layer)) continue;
        Vec3 pos = l->transform()->position();
        // Distance is taken to the nearest point of the box, not its centre, so a long road is
        // still lit by a lamp at one end. A light inside the box has distance 0.
        Vec3 nearest = glm::clamp(pos, d.worldBounds.min(), d.worldBounds.max());
        float dist = glm::length(nearest - pos);
        if (dist >= l->range) continue;
        // A white light of intensity 2 at 3 m scores 2 * 3 / (1 + 9) = 0.6.
        float score = l->intensity * (l->color.r + l->color.g + l->color.b) / (1.0f + dist * dist);
        if (count < Shaders::kMaxLights) {
            picks[count++] = {l, score};
        } else {
            // Once the list is full, a new light replaces the weakest pick only if it scores
            // higher; the picks stay unsorted.
            int worst = 0;
            for (int i = 1; i < count; ++i)
                if (picks[i].score < picks[worst].score) worst = i;
            if (score > picks[worst].score) picks[worst] = {l, score};
        }
    }
    Vec4 pos[Shaders::kMaxLights], col[Shaders::kMaxLights], dir[Shaders::kMaxLights];
    float inner[Shaders::kMaxLights];
    for (int i = 0; i < count; ++i) {
        const Light* l = picks[i].light;
        const Transform* t = l->transform();
        pos[i] = Vec4(t->position(), std::max(l->range, 0.01f));
        // The fourth component carries the type: 2 for a spot, 1 for other lights.
        col[i] = Vec4(Rgb(l->color) * l->intensity, l->type == LightType::Spot ? 2.0f : 1.0f);
        float half = glm::radians(std::clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f);
        // Capping the fraction at 0.99 keeps the inner cone narrower than the outer, so their
        // cosines differ. A spotAngle of 60 with fraction 0.5 gives half angles of 30 and 15
        // degrees.
        float innerHalf = half * std::clamp(l->innerSpotFraction, 0.0f, 0.99f);
        dir[i] = Vec4(t->forward(), std::cos(half));
        inner[i] = std::cos(innerHalf);
    }
    p.Set("uLightCount", count);
    // The shader arrays are set only when there are lights; with a count of 0 their old contents
    // remain.
    if (count) {
        glUniform4fv(p.Location("uLightPos"), count, &pos[0].x);
        glUniform4fv(p.Location("uLightColor"), count, &col[0].x);
        glUniform4fv(p.Location("uLightDir"), count, &dir[0].x);
        glUniform1fv(p.Location("uLightInner"), count, inner);
    }
}

// ---------------------------------------------------------------- collection

void RenderBackend::Collect(const CameraView& view, int cullingMask, bool shadowCasters,
                            std::vector<DrawItem>& out) {
    // The camera and shadow passes share this path; for shadows the view holds the sun's matrix,
    // so casters outside the camera's picture are still found.
    Frustum frustum(view.viewProj);
    for (Renderer* r : Renderer::All()) {
        if (!r->isActiveAndEnabled()) continue;
        if (!LayerIn(cullingMask, r->gameObject()->layer)) continue;
        if (shadowCasters && (!r->castShadows || r->isEffect())) continue;
        if (!frustum.Visible(r->bounds())) continue;
        // Only camera passes mark a renderer as seen; casting a shadow into the picture does not
        // count.
        if (!shadowCasters) r->MarkVisible(Time::frameCount());
        r->CollectDraws(view, out);
    }
}

// ---------------------------------------------------------------- shadows

void RenderBackend::ShadowPass(const Camera* reference, FrameStats& stats) {
    // Lights are gathered before any early return, since SetCommon and SetLights need them whether
    // or not shadows are drawn. The first active directional light becomes the sun, and further
    // directional ones are left out of both lists.
    _sun = nullptr;
    _frameLights.clear();
    for (const Light* l : Light::All()) {
        if (!l->isActiveAndEnabled() || l->intensity <= 0) continue;
        if (l->type == LightType::Directional) {
            if (!_sun) _sun = l;
        } else {
            _frameLights.push_back(l);
        }
    }
    // Cleared up front and set again only at the end, so each early return leaves the cameras
    // drawing without shadows.
    _shadowValid = false;
    _shadowStrength = 0;
    if (!_sun || _sun->shadows == LightShadows::None || !reference) return;

    int size = std::clamp(RenderSettings::shadowResolution, 256, 8192);
    // The texture is allocated again only when the clamped size changes; a setting of 100 becomes
    // 256.
    if (size != _shadowSize) {
        if (!_shadowTex) glGenTextures(1, &_shadowTex);
        glBindTexture(GL_TEXTURE_2D, _shadowTex);
        // 16-bit depth: half the memory of 24 (stored in 32), 16.8 -> 8.4 MB at 2048. Its step over
        // the sun's depth range (about 110 m) is under 2 mm, far finer than the shader's bias of
        // one to three texels, so the shadows look the same.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_SHORT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // In compare mode a lookup returns the result of testing a reference depth against the
        // map, not the stored depth.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        if (!_shadowFbo) glGenFramebuffers(1, &_shadowFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowTex, 0);
        GLenum none = GL_NONE;
        // The framebuffer has depth only, so colour drawing and reading are switched off for it.
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error("The shadow map framebuffer is incomplete; sun shadows are off");
            // -1 matches no clamped size, so the next pass tries the setup again.
            _shadowSize = -1;
            return;
        }
        _shadowSize = size;
    }
    if (_shadowSize <= 0) return;

    // A sphere in front of the camera, seen from the sun, snapped to whole texels.
    const Transform* ct = reference->transform();
    // A shadowDistance of 40 gives radius 22 around a point 18 m ahead, covering from 4 m behind
    // the camera to 40 m in front.
    float reach = std::max(1.0f, RenderSettings::shadowDistance);
    float radius = reach * 0.55f;
    Vec3 centre = ct->position() + ct->forward() * (reach * 0.45f);
    Quat rot = _sun->transform()->rotation();
    // Rotation only, without the camera's position, so the texel grid below stays fixed in the
    // world as the camera moves.
    Mat4 lightView = glm::inverse(glm::mat4_cast(rot));
    Vec3 lc = Vec3(lightView * Vec4(centre, 1));
    // Radius 22 on a 2048 map makes a texel about 2.1 cm. Moving the centre only in whole texels
    // stops shadow edges from crawling as the camera moves.
    float texel = 2.0f * radius / static_cast<float>(_shadowSize);
    lc.x = std::floor(lc.x / texel) * texel;
    lc.y = std::floor(lc.y / texel) * texel;
    // Four radii towards the sun take in tall or distant casters that stand outside the sphere but
    // throw shadows into it.
    float depthReach = radius * 4.0f;
    Mat4 flip = glm::scale(Mat4(1.0f), Vec3(1, 1, -1));
    // With the flip, ortho's near and far are light-space depths: from behind the casters
    // (towards the sun) to just past the far side of the sphere.
    Mat4 proj = glm::ortho(lc.x - radius, lc.x + radius, lc.y - radius, lc.y + radius, lc.z - depthReach,
                           lc.z + radius);
    Mat4 lightVP = proj * flip * lightView;

    // right and up are not filled in: ParticleSystem reads them, but it is an effect, and Collect
    // skips effects for shadows.
    CameraView sv;
    sv.view = lightView;
    sv.viewProj = lightVP;
    sv.position = centre - rot * Vec3(0, 0, 1) * depthReach;
    sv.forward = rot * Vec3(0, 0, 1);
    std::vector<DrawItem> items;
    Collect(sv, _sun->cullingMask, true, items);
    stats.shadowCasters = static_cast<int>(items.size());

    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glViewport(0, 0, _shadowSize, _shadowSize);
    // glClear obeys both the scissor box and the depth mask, so both are set before the map is
    // cleared.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // Both sides are drawn, so open or single-sided meshes cast a shadow whichever way they face
    // the sun.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the sun, so lit surfaces do not shadow
    // themselves through rounding.
    glPolygonOffset(1.5f, 3.0f);
    _depth.Use();
    _depth.Set("uViewProj", lightVP);
    for (const DrawItem& d : items) {
        if (d.material->blend != BlendMode::Opaque) continue;
        _depth.Set("uModel", d.model);
        DrawMesh(*d.mesh, d.submesh, stats);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The matrix that drew the map is kept, because the camera passes must look it up with exactly
    // the same one.
    _shadowVP = lightVP;
    _shadowValid = true;
    _shadowStrength = std::clamp(_sun->shadowStrength, 0.0f, 1.0f);
}

// ---------------------------------------------------------------- camera passes

void RenderBackend::DrawSky(const CameraView& view) {
    // The sky goes behind everything, so it neither tests nor writes depth. The test is switched
    // back on below, while the depth mask stays off until ApplyState sets it for the next mesh.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    SetCommon(_sky, view);
    // Lets the shader turn a screen position back into a world position, and so into a view
    // direction.
    _sky.Set("uInvViewProj", glm::inverse(view.viewProj));
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_DEPTH_TEST);
}

// Draws the opaque items inside each projector's box a second time and blends the projected colour
// over them. It relies on the depth those items have already written.
void RenderBackend::DrawProjectors(const CameraView& view, const std::vector<DrawItem>& opaque,
                                   FrameStats& stats) {
    bool any = false;
    for (Projector* pr : Projector::All()) {
        if (!pr->isActiveAndEnabled() || !pr->material) continue;
        // Shared state is set at the first usable projector, so a scene without one pays nothing.
        if (!any) {
            SetCommon(_projector, view);
            glEnable(GL_POLYGON_OFFSET_FILL);
            // Pulls the repeated surfaces slightly towards the camera, so they pass the depth test
            // against their own first drawing.
            glPolygonOffset(-1.0f, -2.0f);
            any = true;
        }
        const Material& m = *pr->material;
        Bounds box = pr->worldBounds();
        int mode = m.blend == BlendMode::Multiply ? 0 : (m.blend == BlendMode::Additive ? 1 : 2);
        _projector.Set("uProjVP", pr->viewProjection());
        _projector.Set("uProjDir", pr->transform()->forward());
        _projector.Set("uColor", m.color());
        TexturePtr tex = m.mainTexture();
        glActiveTexture(GL_TEXTURE0);
        if (tex) tex->Bind();
        _projector.Set("uHasTex", tex ? 1 : 0);
        _projector.Set("uMode", mode);
        glEnable(GL_BLEND);
        // Additive projection adds the shader's colour as it is, whereas ApplyState weights
        // additive materials by alpha.
        if (mode == 0)
            glBlendFunc(GL_DST_COLOR, GL_ZERO);
        else if (mode == 1)
            glBlendFunc(GL_ONE, GL_ONE);
        else
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (const DrawItem& d : opaque) {
            // The box test is coarse: it only saves drawing items that the projection cannot
            // reach.
            if (!d.projectable || LayerIn(pr->ignoreLayers, d.layer) || !box.Intersects(d.worldBounds))
                continue;
            if (d.material->cull == CullMode::Off)
                glDisable(GL_CULL_FACE);
            else
                glEnable(GL_CULL_FACE);
            _projector.Set("uModel", d.model);
            _projector.Set("uNormalMat", glm::transpose(glm::inverse(glm::mat3(d.model))));
            DrawMesh(*d.mesh, d.submesh, stats);
        }
    }
    if (any) glDisable(GL_POLYGON_OFFSET_FILL);
}

void RenderBackend::DrawCamera(const Camera& cam, int targetW, int targetH, FrameStats& stats) {
    CameraView view = MakeView(cam);
    const CameraRect& r = cam.rect;
    // Edges are rounded, not widths, so neighbouring views meet exactly. Two halves of a target
    // 101 pixels wide cover 0 to 51 and 51 to 101, with no gap or overlap.
    int x0 = std::clamp(static_cast<int>(std::lround(r.x * targetW)), 0, targetW);
    int y0 = std::clamp(static_cast<int>(std::lround(r.y * targetH)), 0, targetH);
    int x1 = std::clamp(static_cast<int>(std::lround((r.x + r.width) * targetW)), 0, targetW);
    int y1 = std::clamp(static_cast<int>(std::lround((r.y + r.height) * targetH)), 0, targetH);
    if (x1 <= x0 || y1 <= y0) return;
    glViewport(x0, y0, x1 - x0, y1 - y0);
    // glClear ignores the viewport, so without the scissor box one camera would wipe the others'
    // parts of the target.
    glScissor(x0, y0, x1 - x0, y1 - y0);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    switch (cam.clearFlags) {
        case CameraClearFlags::Skybox:
            // Colour need not be cleared, as the sky then covers the whole viewport.
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::SolidColor:
            glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    if (cam.clearFlags == CameraClearFlags::Skybox) DrawSky(view);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glVertexAttrib3f(1, 0, 1, 0);  // meshes without normals face up
    glVertexAttrib2f(2, 0, 0);
    glVertexAttrib4f(3, 1, 1, 1, 1);  // and without colours are white
    if (_shadowValid) {
        // Unit 1 is the one SetCommon assigns to uShadowMap; SetMaterial switches back to unit 0
        // for its own texture.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, _shadowTex);
    }

    std::vector<DrawItem> items;
    Collect(view, cam.cullingMask, false, items);
    std::vector<DrawItem> opaque, blended;
    for (DrawItem& d : items) (d.material->blend == BlendMode::Opaque ? opaque : blended).push_back(d);
    // Within a queue, items are grouped by shader and then material, which keeps program switches
    // few. Their order does not affect the picture, since the depth test settles what is in front.
    std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.material->renderQueue() != b.material->renderQueue())
            return a.material->renderQueue() < b.material->renderQueue();
        if (a.material->shader != b.material->shader) return a.material->shader < b.material->shader;
        return a.material < b.material;
    });
    auto depthOf = [&](const DrawItem& d) {
        return glm::dot(d.worldBounds.center - view.position, view.forward);
    };
    // Blended items go far to near within a queue, because each mixes with what is already there.
    // The stable sort keeps collection order for equal depths, so ties do not flicker.
    std::stable_sort(blended.begin(), blended.end(), [&](const DrawItem& a, const DrawItem& b) {
        if (a.material->renderQueue() != b.material->renderQueue())
            return a.material->renderQueue() < b.material->renderQueue();
        return depthOf(a) > depthOf(b);
    });

    GlProgram* current = nullptr;
    auto draw = [&](const DrawItem& d) {
        bool lit = d.material->shader == ShaderKind::Lit;
        GlProgram* p = lit ? &_lit : &_unlit;
        // SetCommon is repeated only when the program changes; the material, lights and state are
        // set for each item.
        if (p != current) {
            SetCommon(*p, view);
            current = p;
        }
        SetMaterial(*p, d, lit);
        if (lit) SetLights(*p, d);
        ApplyState(*d.material, cam.invertCulling);
        DrawMesh(*d.mesh, d.submesh, stats);
    };
    for (const DrawItem& d : opaque) draw(d);
    // Projectors come after the opaque items, whose depth they need, and before the blended ones,
    // which they must not be painted over.
    DrawProjectors(view, opaque, stats);
    // DrawProjectors may have made its own program current. Forgetting ours makes the next draw
    // call Use and SetCommon again, or its uniforms would go to the wrong program.
    current = nullptr;
    for (const DrawItem& d : blended) draw(d);

    // Leaves depth writes on and the scissor off, so that later clears reach the whole target, and
    // unbinds the vertex array so that later buffer bindings cannot alter it.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

}  // namespace TarnEngine
