/*
 * Compiles a vertex and a fragment shader behind a version prefix, links them into one GL program
 * and sends uniform values to it. Build keeps the program name only after a good link, so valid()
 * stays false when a first build fails. Set goes through Location, which asks GL once per name and
 * caches the answer. glUniform calls write to the program in use, so call Use before Set.
 */
#include "platform/render/GlProgram.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "platform/core/Log.h"

namespace TarnEngine {

GlProgram::~GlProgram() {
    // Deleting needs the context; the render system destroys programs before the window.
    if (_program) glDeleteProgram(_program);
}

// GLSL wants the version line first, so sources must not bring their own. GLSL ES has no default
// precision for floats in fragment shaders or for sampler2DShadow, and code using them would not
// compile without these lines.
std::string GlProgram::Prefix(bool es) {
    return es ? "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp "
                "sampler2DShadow;\n"
              : "#version 330 core\n";
}

namespace {
// Gives the new shader's name, or 0 after logging the driver's message and deleting the failed
// shader.
unsigned Compile(const std::string& name, GLenum kind, const std::string& src) {
    unsigned s = glCreateShader(kind);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<size_t>(std::max(1, len)));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        Log::Error("Shader '" + name + "' (" + (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                   ") failed to compile: " + log.data());
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

bool GlProgram::Build(const std::string& name, const std::string& vertex, const std::string& fragment,
                      bool es) {
    std::string prefix = Prefix(es);
    unsigned vs = Compile(name, GL_VERTEX_SHADER, prefix + vertex);
    unsigned fs = Compile(name, GL_FRAGMENT_SHADER, prefix + fragment);
    // Both stages are compiled before this test, so one run logs the errors of both.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    unsigned p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // While attached, the shaders are only marked for deletion; GL frees them together with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {0};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Log::Error("Shader '" + name + "' failed to link: " + log);
        glDeleteProgram(p);
        return false;
    }
    _program = p;
    return true;
}

void GlProgram::Use() const {
    glUseProgram(_program);
}

int GlProgram::Location(const char* u) {
    auto it = _locations.find(u);
    if (it != _locations.end()) return it->second;
    int loc = glGetUniformLocation(_program, u);
    // A name the linked program does not use gives -1, which is cached too; glUniform ignores -1,
    // so setting it has no effect.
    _locations.emplace(u, loc);
    return loc;
}

void GlProgram::Set(const char* u, int v) {
    glUniform1i(Location(u), v);
}
void GlProgram::Set(const char* u, float v) {
    glUniform1f(Location(u), v);
}
void GlProgram::Set(const char* u, const Vec2& v) {
    glUniform2f(Location(u), v.x, v.y);
}
void GlProgram::Set(const char* u, const Vec3& v) {
    glUniform3f(Location(u), v.x, v.y, v.z);
}
void GlProgram::Set(const char* u, const Vec4& v) {
    glUniform4f(Location(u), v.x, v.y, v.z, v.w);
}
void GlProgram::Set(const char* u, const Color& c) {
    glUniform4f(Location(u), c.r, c.g, c.b, c.a);
}
// GLM stores matrices column by column as GL expects, hence no transpose.
void GlProgram::Set(const char* u, const Mat4& m) {
    glUniformMatrix4fv(Location(u), 1, GL_FALSE, glm::value_ptr(m));
}
void GlProgram::Set(const char* u, const glm::mat3& m) {
    glUniformMatrix3fv(Location(u), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace TarnEngine
