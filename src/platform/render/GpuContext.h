#pragma once
// Which GL context is current. GPU names made under one context are only deleted while that
// same context is alive; after it is gone (or headless, where there never was one) releasing
// is a no-op, so meshes and textures can outlive the window safely.
#include <cstdint>

#include "platform/render/Mesh.h"

namespace TarnEngine {

class GpuContext {
public:
    static std::uint64_t Current() { return _current; }  // 0: no context
    static bool IsEs() { return _es; }
    static void Begin(bool es);  // a context was created and made current
    static void End();           // it is about to be destroyed
    static void ReleaseMesh(Mesh::Gpu& gpu);
    static void ReleaseTexture(unsigned& name, std::uint64_t& context);

private:
    static inline std::uint64_t _current = 0;
    static inline std::uint64_t _generation = 0;
    static inline bool _es = false;
};

}  // namespace TarnEngine
