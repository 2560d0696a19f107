#pragma once
// Draws a UiDrawList with OpenGL (3.3 core or ES 3.0): one streamed vertex buffer, one shader,
// a scissor per clipped command. Only the UI system's overlay creates one, with the context
// current.
#include <cstdint>
#include <memory>

#include "platform/ui/UiDrawList.h"

namespace TarnEngine {

class GlProgram;
class Texture2D;

class UiRenderer {
public:
    explicit UiRenderer(bool es);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // screen: the size the UI was laid out in (pixels); fb: the framebuffer being drawn.
    void Draw(const UiDrawList& list, int screenWidth, int screenHeight, int fbWidth, int fbHeight);
    // The GL context is gone: forget the GPU names without calling GL.
    void Abandon();

private:
    bool Init();
    bool _es;
    bool _failed = false;
    std::unique_ptr<GlProgram> _program;
    std::unique_ptr<Texture2D> _white;
    unsigned _vao = 0, _vbo = 0;
    std::uint64_t _context = 0;
};

}  // namespace TarnEngine
