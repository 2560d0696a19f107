/*
 * Collects triangles into one vertex array and cuts it into commands, each a contiguous vertex
 * range with one texture and clip. SetClip and SetSource set state that later triangles pick up,
 * so they must come before the Add calls they apply to.
 */
#include "platform/ui/UiDrawList.h"

namespace TarnEngine {

void UiDrawList::Clear() {
    _vertices.clear();
    _commands.clear();
    _sources.clear();
    _clipped = false;
    _source = nullptr;
}

void UiDrawList::SetClip(bool clipped, const UiRect& clip) {
    _clipped = clipped;
    _clip = clip;
}

void UiDrawList::AddTriangle(const Texture2D* texture, const UiVertex& a, const UiVertex& b,
                             const UiVertex& c) {
    bool fresh = _commands.empty();
    if (!fresh) {
        const UiDrawCommand& last = _commands.back();
        // The source is not compared, so graphics sharing texture and clip merge: two such quads
        // in a row make one command of 12 vertices. Clip rectangles matter only while clipping is
        // on.
        fresh = last.texture != texture || last.clipped != _clipped || (_clipped && !(last.clip == _clip));
    }
    if (fresh) {
        UiDrawCommand cmd;
        cmd.texture = texture;
        cmd.firstVertex = static_cast<int>(_vertices.size());
        cmd.clipped = _clipped;
        cmd.clip = _clip;
        cmd.source = _source;
        _commands.push_back(cmd);
    }
    if (_source && (_sources.empty() || _sources.back() != _source)) _sources.push_back(_source);
    _vertices.push_back(a);
    _vertices.push_back(b);
    _vertices.push_back(c);
    _commands.back().vertexCount += 3;
}

void UiDrawList::AddQuad(const Texture2D* texture, const Vec2 pos[4], const Vec2 uv[4], const Color& color) {
    UiVertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {pos[i], uv[i], color};
    AddTriangle(texture, v[0], v[1], v[2]);
    AddTriangle(texture, v[0], v[2], v[3]);
}

}  // namespace TarnEngine
