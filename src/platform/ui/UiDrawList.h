#pragma once
// What the UI draws in a frame, in order: triangles in screen pixels (lower-left origin) with
// texture coordinates and colours, split into commands by texture and clip rectangle. Built
// headless too, so tests can check what would be drawn; the GL renderer only uploads it.
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/UiRect.h"

namespace TarnEngine {

class Texture2D;

struct UiVertex {
    Vec2 position;  // screen pixels
    Vec2 uv;
    Color color;
};

struct UiDrawCommand {
    const Texture2D* texture = nullptr;  // null: plain colour
    int firstVertex = 0;
    int vertexCount = 0;
    bool clipped = false;
    UiRect clip;                   // screen pixels, when clipped
    const void* source = nullptr;  // the graphic that emitted the first triangles (tests)
};

class UiDrawList {
public:
    void Clear();
    void SetClip(bool clipped, const UiRect& clip = {});
    void SetSource(const void* graphic) { _source = graphic; }
    // One triangle; a new command starts when the texture or the clip changes.
    void AddTriangle(const Texture2D* texture, const UiVertex& a, const UiVertex& b, const UiVertex& c);
    // Quad corners in order lower-left, upper-left, upper-right, lower-right.
    void AddQuad(const Texture2D* texture, const Vec2 pos[4], const Vec2 uv[4], const Color& color);

    const std::vector<UiVertex>& vertices() const { return _vertices; }
    const std::vector<UiDrawCommand>& commands() const { return _commands; }
    // Graphics in the order they were drawn (each once), for tests.
    const std::vector<const void*>& sources() const { return _sources; }

private:
    std::vector<UiVertex> _vertices;
    std::vector<UiDrawCommand> _commands;
    std::vector<const void*> _sources;
    bool _clipped = false;
    UiRect _clip;
    const void* _source = nullptr;
};

}  // namespace TarnEngine
