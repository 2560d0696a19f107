/*
 * Holds the GLSL bodies of the renderer's programs, without a version line, which has to be put in
 * front before compiling. One mesh vertex shader feeds the lit, unlit and projector fragment
 * shaders, so its outputs and their inputs must keep the same names and types. Those three and the
 * sky fragment shader start with the same fog and sky block, which keeps distant geometry,
 * reflections and background in agreement. The strings are built during static initialisation, so
 * static initialisers in other source files cannot count on them being filled.
 */
#include "platform/render/Shaders.h"

#include <string>

namespace TarnEngine::Shaders {

// Takes a vertex to world space once and derives both the screen and the shadow map position from
// it. The UV uniform scales with xy, then shifts with zw: (2, 2, 0.5, 0) turns UV (0.25, 0.5) into
// (1, 1). Normals leave here unnormalised, since interpolation would change their length anyway.
const std::string kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform mat4 uShadowVP;
uniform vec4 uUVScaleOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec4 vShadow;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = uNormalMat * aNormal;
    vUV = aUV * uUVScaleOffset.xy + uUVScaleOffset.zw;
    vColor = aColor;
    vShadow = uShadowVP * w;
    gl_Position = uViewProj * w;
}
)";

namespace {
// Fog and the sky gradient are shared by several fragment programs.
const char* const kCommonFragment = R"(
uniform vec3 uCamPos;
uniform int uFogMode;      // 0 none, 1 linear, 2 exp, 3 exp2
uniform vec3 uFogParams;   // start, end, density
uniform vec3 uFogColor;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
float fogFactor(vec3 world) {  // 1 clear, 0 all fog
    if (uFogMode == 0) return 1.0;
    float d = length(world - uCamPos);
    if (uFogMode == 1) return clamp((uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 0.001), 0.0, 1.0);
    if (uFogMode == 2) return exp(-uFogParams.z * d);
    return exp(-(uFogParams.z * d) * (uFogParams.z * d));
}
vec3 applyFog(vec3 c, vec3 world) { return mix(uFogColor, c, fogFactor(world)); }
vec3 skyColor(vec3 d) {
    float t = d.y;
    if (t >= 0.0) return mix(uSkyHorizon, uSkyTop, pow(clamp(t, 0.0, 1.0), 0.6));
    return mix(uSkyHorizon, uSkyGround, pow(clamp(-t, 0.0, 1.0), 0.35));
}
)";
}  // namespace

// Sums ambient, sun and up to eight local lights, then adds a sky reflection, emission and fog.
// The literal 8 in the arrays and the loop must stay equal to kMaxLights. Points outside the
// shadow map count as lit, and the depth bias grows from one to three texels as the surface turns
// edge-on to the sun. Gloss 0 to 1 maps to a specular exponent of 4 to 2048. Local lights reach
// exactly zero at their range; halfway out, 0.75 squared over 3 leaves 0.1875. Back faces flip the
// normal, so two-sided surfaces are lit from the side being seen.
const std::string kLitFragment = std::string(kCommonFragment) + R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec4 vShadow;
out vec4 fragColor;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uAlpha;
uniform float uGloss;
uniform int uHasTex;
uniform sampler2D uTex;
uniform vec3 uSunDir;     // the way sunlight travels
uniform vec3 uSunColor;   // colour x intensity; black without a sun
uniform vec3 uAmbSky;
uniform vec3 uAmbGround;
uniform int uShadowOn;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform sampler2DShadow uShadowMap;
uniform int uLightCount;
uniform vec4 uLightPos[8];    // xyz position, w range
uniform vec4 uLightColor[8];  // rgb colour x intensity, w: 1 point, 2 spot
uniform vec4 uLightDir[8];    // xyz spot direction, w cos of the outer half angle
uniform float uLightInner[8]; // cos of the inner half angle

float sunShadow(vec3 n) {
    if (uShadowOn == 0) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = uShadowTexel * (1.0 + 2.0 * (1.0 - abs(dot(n, uSunDir))));
    // Four bilinear compare taps half a texel apart: a 3x3-texel soft edge.
    vec2 o = vec2(0.5 * uShadowTexel);
    float z = p.z - bias;
    float s = texture(uShadowMap, vec3(p.xy + vec2(-o.x, -o.y), z)) + texture(uShadowMap, vec3(p.xy + vec2(o.x, -o.y), z)) +
              texture(uShadowMap, vec3(p.xy + vec2(-o.x, o.y), z)) + texture(uShadowMap, vec3(p.xy + vec2(o.x, o.y), z));
    s *= 0.25;
    return mix(1.0, s, uShadowStrength);
}

void main() {
    vec4 base = uColor * vColor;
    if (uHasTex != 0) base *= texture(uTex, vUV);
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(uCamPos - vWorld);
    float shininess = exp2(uGloss * 9.0 + 2.0);
    float specAmount = uGloss * 0.6;

    vec3 ambient = mix(uAmbGround, uAmbSky, n.y * 0.5 + 0.5);
    vec3 diffuse = ambient;
    vec3 spec = vec3(0.0);

    vec3 l = -uSunDir;
    float ndl = max(dot(n, l), 0.0);
    if (ndl > 0.0) {
        float sh = sunShadow(n);
        diffuse += uSunColor * ndl * sh;
        vec3 h = normalize(l + v);
        spec += uSunColor * pow(max(dot(n, h), 0.0), shininess) * specAmount * sh;
    }
    for (int i = 0; i < 8; ++i) {
        if (i >= uLightCount) break;
        vec3 toL = uLightPos[i].xyz - vWorld;
        float d = length(toL);
        float range = uLightPos[i].w;
        if (d >= range) continue;
        vec3 ld = toL / max(d, 1e-4);
        float q = d / range;
        float att = clamp(1.0 - q * q, 0.0, 1.0);
        att = att * att / (1.0 + 8.0 * q * q);
        if (uLightColor[i].w > 1.5) {
            float c = dot(-ld, uLightDir[i].xyz);
            att *= smoothstep(uLightDir[i].w, uLightInner[i], c);
        }
        float nl = max(dot(n, ld), 0.0);
        diffuse += uLightColor[i].rgb * nl * att;
        vec3 h = normalize(ld + v);
        spec += uLightColor[i].rgb * pow(max(dot(n, h), 0.0), shininess) * specAmount * att * step(0.0, nl);
    }
    vec3 c = base.rgb * diffuse + spec;
    // Glossy surfaces mirror a little of the sky, most at grazing angles.
    float fres = pow(1.0 - max(dot(n, v), 0.0), 4.0);
    c += skyColor(reflect(-v, n)) * (0.04 + 0.5 * fres) * uGloss;
    c += uEmission;
    fragColor = vec4(applyFog(c, vWorld), base.a * uAlpha);
}
)";

// Normal and shadow inputs are declared only to match kMeshVertex. With linear fog from 50 to 150,
// a point 100 away keeps half its colour; the rest becomes fog colour, or black when uFogToBlack
// is set, because additive blending would otherwise add the fog colour on top of what is already
// there. Fog leaves alpha alone.
const std::string kUnlitFragment = std::string(kCommonFragment) + R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec4 vShadow;
out vec4 fragColor;
uniform vec4 uColor;
uniform float uAlpha;
uniform int uHasTex;
uniform sampler2D uTex;
uniform int uFogToBlack;   // additive effects fade out with distance instead of greying
void main() {
    vec4 c = uColor * vColor;
    if (uHasTex != 0) c *= texture(uTex, vUV);
    vec3 rgb = uFogToBlack != 0 ? c.rgb * fogFactor(vWorld) : applyFog(c.rgb, vWorld);
    fragColor = vec4(rgb, c.a * uAlpha);
}
)";

// Runs on the receiving geometry and maps each world position into the projector's clip box,
// dropping whatever lies outside or behind it. Without a texture the decal is a round spot, solid
// to radius 0.35 and gone at 1. Surfaces turned away from the projector get nothing, full strength
// starts at a cosine of one third, and the last fifth of the depth range fades out. The blend
// state must match uMode: multiply moves towards white, which leaves the target unchanged, so
// colour 0.2 at strength 0.5 multiplies by 0.6.
const std::string kProjectorFragment = std::string(kCommonFragment) + R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec4 vShadow;
out vec4 fragColor;
uniform mat4 uProjVP;    // world to the projector's clip space
uniform vec3 uProjDir;   // the projector's forward
uniform vec4 uColor;
uniform int uHasTex;
uniform sampler2D uTex;
uniform int uMode;       // 0 multiply, 1 additive, 2 alpha blended
void main() {
    vec4 p = uProjVP * vec4(vWorld, 1.0);
    vec3 q = p.xyz / p.w;
    if (p.w <= 0.0 || abs(q.x) > 1.0 || abs(q.y) > 1.0 || q.z < -1.0 || q.z > 1.0) discard;
    vec2 uv = q.xy * 0.5 + 0.5;
    vec4 c = uColor;
    float a;
    if (uHasTex != 0) {
        vec4 t = texture(uTex, uv);
        c.rgb *= t.rgb;
        a = t.a;
    } else {
        float r = length(q.xy);
        a = 1.0 - smoothstep(0.35, 1.0, r);
    }
    float facing = clamp(dot(normalize(vNormal), -uProjDir) * 3.0, 0.0, 1.0);
    float fade = 1.0 - smoothstep(0.8, 1.0, q.z * 0.5 + 0.5);
    a *= c.a * facing * fade;
    if (uMode == 0) fragColor = vec4(mix(vec3(1.0), c.rgb, a), 1.0);
    else if (uMode == 1) fragColor = vec4(c.rgb * a * fogFactor(vWorld), 1.0);
    else fragColor = vec4(applyFog(c.rgb, vWorld), a);
}
)";

// Needs no vertex buffer: a draw of three vertices gives (-1,-1), (3,-1) and (-1,3), one triangle
// covering the whole screen. vFar is the far-plane point behind each corner. The output depth is
// mid-range, not far, so draw order and depth state have to keep the sky behind geometry.
const std::string kSkyVertex = R"(
uniform mat4 uInvViewProj;
out vec3 vFar;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vec4 w = uInvViewProj * vec4(p, 1.0, 1.0);
    vFar = w.xyz / w.w;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const std::string kSkyFragment = std::string(kCommonFragment) + R"(
in vec3 vFar;
out vec4 fragColor;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
void main() {
    vec3 d = normalize(vFar - uCamPos);
    vec3 c = skyColor(d);
    float s = max(dot(d, -uSunDir), 0.0);
    c += uSunColor * (pow(s, 800.0) * 2.0 + pow(s, 12.0) * 0.12);
    if (uFogMode != 0 && d.y < 0.15) c = mix(c, uFogColor, clamp(1.0 - d.y / 0.15, 0.0, 1.0) * 0.8);
    fragColor = vec4(c, 1.0);
}
)";

// Reads position alone, at the same location 0 as kMeshVertex, so the same mesh layout serves
// both. The matrices are multiplied in a different order than there, so depths can differ in the
// last bits and should not be compared for equality.
const std::string kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * uModel * vec4(aPos, 1.0); }
)";

// The colour is a placeholder; depth is the result that counts. No texture or alpha is read, so a
// transparent texel casts the same shadow as a solid one.
const std::string kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

}  // namespace TarnEngine::Shaders
