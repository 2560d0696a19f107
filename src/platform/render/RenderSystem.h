#pragma once
// The forward renderer. Render() (called by the runtime once per frame) draws every enabled
// camera of the loaded scenes in ascending depth: sun shadow map, sky, opaque geometry,
// projected decals, then blended geometry back to front; then the overlays (UI) with blending
// on and depth off; then a pending screenshot is saved; then the frame is shown.
//
// Headless runs never create one (Instance() is null) and no GL call is ever made; components
// keep working without it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/render/Window.h"

namespace TarnEngine {

class Camera;
class RenderBackend;

struct FrameStats {
    int cameras = 0;
    int drawCalls = 0;
    long long triangles = 0;
    int shadowCasters = 0;
    double submitMilliseconds = 0;  // wall time from the start of Render() to the buffer swap
    double cpuMilliseconds = 0;     // wall time of the whole Render(), swap (and waiting on the GPU) included
};

class RenderSystem : public EngineSystem {
public:
    // Opens the window and GL context; null with an error logged when that cannot be had.
    static std::unique_ptr<RenderSystem> Create(int width, int height, const std::string& title,
                                                int samples = Window::kAutoSamples);
    static RenderSystem* Instance();  // the live one, or null (headless)
    ~RenderSystem() override;

    void Render() override;

    // Called after the 3D pass with the framebuffer size in pixels; returns an id for removal.
    int AddOverlay(std::function<void(int fbWidth, int fbHeight)> draw);
    void RemoveOverlay(int id);

    // Saves the next rendered frame as PNG (superSize > 1 renders it that many times larger).
    void RequestScreenshot(const std::string& path, int superSize = 1);
    bool screenshotPending() const { return !_shotPath.empty(); }
    // Path of the last screenshot written, and whether writing it worked.
    const std::string& lastScreenshot() const { return _lastShot; }
    bool lastScreenshotOk() const { return _lastShotOk; }

    const FrameStats& stats() const { return _stats; }
    // Wait for the GPU at the end of every frame, so timings include its work (benchmarks; the
    // offscreen driver's swap does not flush).
    bool finishEachFrame = false;
    // Frames the GPU may still be drawing when the next one starts. Without a bound the CPU runs
    // ahead of a slow GPU (a software rasteriser, the offscreen swap that never blocks) and every
    // queued frame keeps its command and vertex memory alive: 1 keeps CPU and GPU overlapped.
    static constexpr int kMaxFramesInFlight = 1;
    Window& window() { return *_window; }
    bool isEs() const { return _window->isEs(); }
    // "#version 330 core" or "#version 300 es" plus precision lines, for other shader writers.
    std::string ShaderPrefix() const;

private:
    RenderSystem() = default;
    void RenderFrame(unsigned framebuffer, int width, int height);
    bool Capture(const std::string& path, unsigned framebuffer, int width, int height);

    std::unique_ptr<Window> _window;
    std::unique_ptr<RenderBackend> _backend;
    std::vector<std::pair<int, std::function<void(int, int)>>> _overlays;
    int _nextOverlay = 1;
    std::string _shotPath, _lastShot;
    int _shotSuper = 1;
    bool _lastShotOk = false;
    FrameStats _stats;
    void* _frameFences[kMaxFramesInFlight] = {};  // GLsync of the last frames, oldest first
    void WaitForFrameSlot();
    void FenceFrame();
};

}  // namespace TarnEngine
