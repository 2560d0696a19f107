/*
 * Numbers GL contexts from 1 upward so that a GPU name is deleted only under the context that made
 * it. Begin takes a fresh number, End sets the current one to 0, and the release calls compare
 * before deleting.
 */
#include "platform/render/GpuContext.h"

#include <epoxy/gl.h>

namespace TarnEngine {

void GpuContext::Begin(bool es) {
    _current = ++_generation;
    _es = es;
}
void GpuContext::End() {
    _current = 0;
}

void GpuContext::ReleaseMesh(Mesh::Gpu& gpu) {
    if (gpu.context != 0 && gpu.context == _current) {
        if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
        if (gpu.vbo) glDeleteBuffers(1, &gpu.vbo);
        if (gpu.ibo) glDeleteBuffers(1, &gpu.ibo);
    }
    // The record is reset even when nothing was deleted, so a second release does nothing.
    gpu = Mesh::Gpu();
}

void GpuContext::ReleaseTexture(unsigned& name, std::uint64_t& context) {
    if (name && context != 0 && context == _current) glDeleteTextures(1, &name);
    name = 0;
    context = 0;
}

}  // namespace TarnEngine
