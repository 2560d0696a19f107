/*
 * Owns the window and the GL backend and turns the enabled cameras into a picture once per Render
 * call. Create builds the window first, because the backend needs its GL context, and registers
 * the single instance only when both work. Render waits for a free frame slot, draws through
 * RenderFrame to the window or to a larger offscreen target, serves a pending screenshot, swaps
 * and leaves a fence for later frames to wait on. RequestScreenshot only stores a path and factor,
 * which Render picks up.
 */
#include "platform/render/RenderSystem.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/GlProgram.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Renderer.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace TarnEngine {

namespace {
// Non-owning: the caller of Create holds the unique_ptr, and the destructor clears this pointer.
RenderSystem* g_instance = nullptr;
}

std::unique_ptr<RenderSystem> RenderSystem::Create(int width, int height, const std::string& title,
                                                   int samples) {
    if (g_instance) {
        Log::Error("A render system already exists; a second one was not created");
        return nullptr;
    }
    auto window = Window::Create(width, height, title, samples);
    if (!window) return nullptr;
    std::unique_ptr<RenderSystem> rs(new RenderSystem());
    rs->_window = std::move(window);
    rs->_backend = std::make_unique<RenderBackend>(rs->_window->isEs());
    // On this path g_instance is still null, so the half-built object's destructor leaves the
    // rendering flag alone and Create can be called again.
    if (!rs->_backend->ok()) {
        Log::Error("The renderer's shaders could not be built; rendering is off");
        rs->_backend.reset();
        return nullptr;
    }
    g_instance = rs.get();
    Runtime::SetRendering(true);  // screen-only hooks run from now on
    return rs;
}

RenderSystem* RenderSystem::Instance() {
    return g_instance;
}

// The order matters: the system leaves the runtime first, then the context is made current because
// GL deletes act on the current one, and the window goes last.
RenderSystem::~RenderSystem() {
    if (Runtime::Exists()) Runtime::Get().RemoveSystem(this);
    if (_window) _window->MakeCurrent();
    for (void* f : _frameFences)
        if (f) glDeleteSync(static_cast<GLsync>(f));
    _backend.reset();  // GL objects go while the context lives
    _window.reset();
    if (g_instance == this) {
        g_instance = nullptr;
        Runtime::SetRendering(false);
    }
}

std::string RenderSystem::ShaderPrefix() const {
    return GlProgram::Prefix(isEs());
}

// Ids count up and are not reused after a removal. Overlays draw in the order they were added, so
// a later one lands on top.
int RenderSystem::AddOverlay(std::function<void(int, int)> draw) {
    int id = _nextOverlay++;
    _overlays.emplace_back(id, std::move(draw));
    return id;
}

void RenderSystem::RemoveOverlay(int id) {
    std::erase_if(_overlays, [id](const auto& o) { return o.first == id; });
}

// Holds one request at a time: a second call before it is served replaces the first. A factor of 9
// falls back to 1, not to 8.
void RenderSystem::RequestScreenshot(const std::string& path, int superSize) {
    if (path.empty()) {
        Log::Error("Screenshot asked for without a file name; ignored");
        return;
    }
    if (superSize < 1 || superSize > 8) {
        Log::Warning("Screenshot size factor " + std::to_string(superSize) + " is outside 1..8; 1 is used");
        superSize = 1;
    }
    _shotPath = path;
    _shotSuper = superSize;
}

void RenderSystem::RenderFrame(unsigned framebuffer, int w, int h) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, w, h);
    // glClear obeys the scissor box and the depth mask, so state left from earlier drawing would
    // otherwise leave parts of the target uncleared.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    std::vector<Camera*> cams;
    for (Camera* c : Camera::allCameras())
        if (c->isActiveAndEnabled()) cams.push_back(c);
    // Lower depth draws first, so higher depth ends up on top. The stable sort keeps equal depths
    // in their listed order: depths 1, 0, 0 become the two zeros as they were, then 1.
    std::stable_sort(cams.begin(), cams.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    _stats.cameras = static_cast<int>(cams.size());

    Camera* reference = Camera::main();
    // Without a main camera the shadow map follows the lowest-depth one; with no enabled camera
    // either, null is passed on.
    if (!reference && !cams.empty()) reference = cams.front();
    _backend->ShadowPass(reference, _stats);
    // Pictures first (mirrors), so the screen's cameras show this frame's.
    for (Camera* c : cams)
        if (const Texture2D* t = c->targetTexture.get(); t && t->BindTarget())
            _backend->DrawCamera(*c, t->width(), t->height(), _stats);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    for (Camera* c : cams)
        if (!c->targetTexture) _backend->DrawCamera(*c, w, h, _stats);

    // Overlays are blended over the finished picture in pixel coordinates of the whole target,
    // whatever viewport the last camera used.
    glViewport(0, 0, w, h);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Iterating over a copy keeps the loop valid when a callback changes the list; such a change
    // shows from the next RenderFrame, so an overlay removed here may still draw once more.
    auto overlays = _overlays;  // an overlay may add or remove overlays
    for (auto& [id, draw] : overlays) {
        draw(w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, w, h);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

bool RenderSystem::Capture(const std::string& path, unsigned framebuffer, int w, int h) {
    // Four bytes per pixel: 1920 x 1080 takes 8,294,400. Casting w first makes the whole product
    // size_t, so large shots don't overflow int.
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;  // the frame is opaque
    // GL returns the bottom row first while PNG stores the top row first.
    stbi_flip_vertically_on_write(1);
    bool ok = stbi_write_png(path.c_str(), w, h, 4, px.data(), w * 4) != 0;
    if (ok)
        Log::Info("Screenshot saved: " + path);
    else
        Log::Error("Screenshot could not be written to '" + path + "'");
    return ok;
}

// Blocks while the GPU is too many frames behind. Slot 0 holds the oldest fence; it is null during
// the first frames, and then there is nothing to wait for.
void RenderSystem::WaitForFrameSlot() {
    void*& oldest = _frameFences[0];
    if (!oldest) return;
    // Nanoseconds; a GPU that never signals (lost device) costs a second, not a hang.
    glClientWaitSync(static_cast<GLsync>(oldest), GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000ull);
    glDeleteSync(static_cast<GLsync>(oldest));
    oldest = nullptr;
}

void RenderSystem::FenceFrame() {
    // Shifts the slots left, moving the one WaitForFrameSlot emptied to the end for the new fence.
    // With three slots, for example, frame 4 would wait for frame 1.
    std::rotate(std::begin(_frameFences), std::begin(_frameFences) + 1, std::end(_frameFences));
    void*& newest = _frameFences[kMaxFramesInFlight - 1];
    if (newest) glDeleteSync(static_cast<GLsync>(newest));
    newest = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();  // the fence must reach the GPU, or waiting on it could wait for nothing
}

// Does nothing without a window and backend. The size is refreshed before it is read, and the
// statistics are reset before the passes that fill them.
void RenderSystem::Render() {
    if (!_window || !_backend) return;
    auto t0 = std::chrono::steady_clock::now();
    _window->MakeCurrent();
    WaitForFrameSlot();
    _window->RefreshSize();
    _window->SetPointerConfined(Application::cursorConfined());
    const int w = _window->drawableWidth(), h = _window->drawableHeight();
    _stats = FrameStats();
    Renderer::SetRenderedFrame(Time::frameCount());

    if (!_shotPath.empty() && _shotSuper > 1) {
        // Render the whole frame larger into an offscreen target, save it, then show it scaled down.
        const int sw = w * _shotSuper, sh = h * _shotSuper;
        unsigned fbo = 0, rb[2] = {0, 0};
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(2, rb);
        glBindRenderbuffer(GL_RENDERBUFFER, rb[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, sw, sh);
        glBindRenderbuffer(GL_RENDERBUFFER, rb[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, sw, sh);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb[1]);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
            Screen::SetSize(sw, sh);  // cameras and overlays lay out for the big frame
            RenderFrame(fbo, sw, sh);
            _lastShotOk = Capture(_shotPath, fbo, sw, sh);
            // The real size must be back before anything outside this frame reads Screen.
            Screen::SetSize(w, h);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            glBlitFramebuffer(0, 0, sw, sh, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        } else {
            Log::Error("Screenshot at " + std::to_string(_shotSuper) +
                       "x size could not be rendered; saved at 1x");
            RenderFrame(0, w, h);
            _lastShotOk = Capture(_shotPath, 0, w, h);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &fbo);
        glDeleteRenderbuffers(2, rb);
        _lastShot = _shotPath;
        // An empty path means no request is pending. It is cleared even when saving failed, so a
        // bad path is not retried every frame; _lastShotOk keeps the result.
        _shotPath.clear();
    } else {
        RenderFrame(0, w, h);
        if (!_shotPath.empty()) {
            // Read before Swap, since the back buffer's contents are undefined afterwards.
            _lastShotOk = Capture(_shotPath, 0, w, h);
            _lastShot = _shotPath;
            _shotPath.clear();
        }
    }
    // Includes the wait for a frame slot but not the swap; cpuMilliseconds below covers both.
    _stats.submitMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    _window->Swap();
    // glFinish blocks until the GPU is done, so cpuMilliseconds then includes the remaining GPU
    // work.
    if (finishEachFrame) glFinish();
    FenceFrame();
    _stats.cpuMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace TarnEngine
