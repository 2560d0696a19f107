/*
 * Draws a UiDrawList with OpenGL: one shader, one vertex buffer refilled on each draw, and one
 * draw call per visible command. GL objects are made on the first non-empty draw and belong to the
 * context current at that time. Init compares that context with the current one and rebuilds when
 * they differ.
 */
#include "platform/ui/UiRenderer.h"

#include <epoxy/gl.h>

#include <cstddef>

#include "platform/core/Log.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GpuContext.h"
#include "platform/render/Texture.h"

namespace TarnEngine {
namespace {
// Maps screen pixels to clip space, both with y up: on a 1920x1080 screen, (0, 0) becomes (-1, -1)
// and (960, 540) becomes (0, 0).
const char* kVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";
const char* kFragment = R"(
uniform sampler2D uTex;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = texture(uTex, vUv) * vColor;
}
)";
}  // namespace

UiRenderer::UiRenderer(bool es) : _es(es) {}

UiRenderer::~UiRenderer() {
    // GL names may be deleted only in the context that made them; in another, the same numbers
    // could belong to other objects.
    if (_context != 0 && _context == GpuContext::Current()) {
        if (_vbo) glDeleteBuffers(1, &_vbo);
        if (_vao) glDeleteVertexArrays(1, &_vao);
    } else {
        Abandon();
    }
}

void UiRenderer::Abandon() {
    // release() rather than reset(), so the GlProgram destructor does not run.
    if (_program) (void)_program.release();  // its names died with the context
    _vao = _vbo = 0;
    _context = 0;
}

bool UiRenderer::Init() {
    // Checked first, so a failed build is not retried every frame.
    if (_failed) return false;
    if (_program && _context == GpuContext::Current()) return true;
    if (_program) Abandon();  // a new context: old names are gone
    _context = GpuContext::Current();
    _program = std::make_unique<GlProgram>();
    if (!_program->Build("ui", kVertex, kFragment, _es)) {  // Build adds the #version prefix
        _failed = true;  // the error is logged once by Build; the UI stays undrawn
        return false;
    }
    // Bound for commands without a texture: sampling white leaves the vertex colour unchanged, so
    // one shader serves both cases.
    _white = std::make_unique<Texture2D>(1, 1, Color::White());
    _white->mipmaps = false;
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    // The vertex array records the attribute layout and its buffer, so Draw need not repeat these
    // calls.
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
    return true;
}

void UiRenderer::Draw(const UiDrawList& list, int screenWidth, int screenHeight, int fbWidth, int fbHeight) {
    if (list.vertices().empty() || !Init()) return;
    glViewport(0, 0, fbWidth, fbHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage accumulates: 0.5 over 0.5 gives 0.75, where
    // GL_SRC_ALPHA would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _program->Use();
    _program->Set("uScreen", Vec2(static_cast<float>(screenWidth), static_cast<float>(screenHeight)));
    _program->Set("uTex", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_vao);
    // The vertex array does not restore this binding, and glBufferData needs it.
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices().size() * sizeof(UiVertex)),
                 list.vertices().data(), GL_STREAM_DRAW);
    // Clips are in screen pixels but glScissor takes framebuffer pixels: 3840 over 1920 gives a
    // scale of 2.
    const float sx = static_cast<float>(fbWidth) / (screenWidth > 0 ? screenWidth : 1);
    const float sy = static_cast<float>(fbHeight) / (screenHeight > 0 ? screenHeight : 1);
    for (const UiDrawCommand& cmd : list.commands()) {
        if (cmd.clipped) {
            if (cmd.clip.width <= 0 || cmd.clip.height <= 0) continue;
            glEnable(GL_SCISSOR_TEST);
            // The casts truncate, so one extra pixel keeps the far edge inside: at scale 1, x 10.6
            // and width 20 give 10 to 31, covering 30.6.
            glScissor(static_cast<GLint>(cmd.clip.x * sx), static_cast<GLint>(cmd.clip.y * sy),
                      static_cast<GLsizei>(cmd.clip.width * sx + 1),
                      static_cast<GLsizei>(cmd.clip.height * sy + 1));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        (cmd.texture ? cmd.texture : _white.get())->Bind();
        glDrawArrays(GL_TRIANGLES, cmd.firstVertex, cmd.vertexCount);
    }
    // A scissor left on would also limit later clears and draws.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

}  // namespace TarnEngine
