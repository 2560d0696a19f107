#pragma once
// GLSL sources shared by desktop GL 3.3 core and GL ES 3.0 (the version line is prefixed by
// GlProgram). Lit geometry, unlit geometry, sky gradient, shadow depth and projected decals.
#include <string>

namespace TarnEngine::Shaders {

constexpr int kMaxLights = 8;  // point and spot lights per draw

extern const std::string kMeshVertex;
extern const std::string kLitFragment;
extern const std::string kUnlitFragment;
extern const std::string kProjectorFragment;
extern const std::string kSkyVertex;
extern const std::string kSkyFragment;
extern const std::string kDepthVertex;
extern const std::string kDepthFragment;

}  // namespace TarnEngine::Shaders
