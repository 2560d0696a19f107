#pragma once
// A linked shader program with cached uniform locations. Sources are written once in the
// common subset of GLSL 3.30 core and GLSL ES 3.00; the version line is prefixed here.
#include <string>
#include <unordered_map>

#include "platform/core/Math.h"

namespace TarnEngine {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; logs the compiler's message with the program name on failure.
    bool Build(const std::string& name, const std::string& vertex, const std::string& fragment, bool es);
    static std::string Prefix(bool es);
    void Use() const;
    bool valid() const { return _program != 0; }
    int Location(const char* uniform);
    void Set(const char* u, int v);
    void Set(const char* u, float v);
    void Set(const char* u, const Vec2& v);
    void Set(const char* u, const Vec3& v);
    void Set(const char* u, const Vec4& v);
    void Set(const char* u, const Color& c);
    void Set(const char* u, const Mat4& m);
    void Set(const char* u, const glm::mat3& m);

private:
    unsigned _program = 0;
    std::unordered_map<std::string, int> _locations;
};

}  // namespace TarnEngine
