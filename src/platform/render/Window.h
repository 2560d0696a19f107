#pragma once
// The SDL window with its GL context (3.3 core, else OpenGL ES 3.0). Resizable, F11 toggles
// full screen, high-DPI aware: the drawable size (pixels) goes to Screen::SetSize and the
// pixel-per-point ratio (or display DPI / 96) to Screen::SetDpiScale.
//
// The SDL event loop belongs to the input system; whoever polls passes each event on to
// HandleEvent so the window sees resizes and F11. TARN_GLES=1 in the environment asks for
// OpenGL ES 3.0 first.
#include <memory>
#include <string>
#include <string_view>

union SDL_Event;
struct SDL_Window;

namespace TarnEngine {

class Window {
public:
    // Null, with an error logged, when SDL video or a GL context is unavailable. Without a
    // display it falls back to SDL's offscreen driver (with a warning).
    // samples: the MSAA level asked for first (0 = none); without it the window falls back to none.
    // kAutoSamples picks by renderer (see SamplesFor) and logs the choice.
    static constexpr int kAutoSamples = -1;
    static std::unique_ptr<Window> Create(int width, int height, const std::string& title,
                                          int samples = kAutoSamples);
    // A rasteriser that runs on the CPU (llvmpipe, softpipe, SwiftShader, WARP), from GL_RENDERER.
    static bool IsSoftwareRenderer(std::string_view renderer);
    // The MSAA level to ask for: what was asked (0..16), or for kAutoSamples 4 on a GPU and none on
    // a software rasteriser, where the multisampled buffers cost 8 bytes per sample per pixel of
    // memory (30 MB at 1280x720, 83 MB at 2400x1080) and a third of the frame time.
    static int SamplesFor(int asked, bool softwareRenderer);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Returns true when the event was a window event this window acted on.
    bool HandleEvent(const SDL_Event& e);
    void SetFullscreen(bool on);
    bool fullscreen() const { return _fullscreen; }

    void MakeCurrent();
    void Swap();
    void RefreshSize();                // re-reads the drawable size into Screen
    void SetPointerConfined(bool on);  // keeps the pointer inside the window (changes only)
    int drawableWidth() const { return _drawW; }
    int drawableHeight() const { return _drawH; }
    bool isEs() const { return _es; }
    const std::string& glVersion() const { return _glVersion; }
    const std::string& glRenderer() const { return _glRenderer; }
    int samples() const { return _samples; }  // MSAA samples of the window's framebuffer (0: none)
    SDL_Window* sdlWindow() const { return _window; }

private:
    Window() = default;
    // Makes the window (hidden) and its context; false with the last error when no attempt worked.
    bool Open(int width, int height, const std::string& title, int samples, std::string& error);
    void Close();
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _es = false;
    bool _fullscreen = false;
    bool _pointerConfined = false;
    int _drawW = 0, _drawH = 0;
    int _samples = 0;
    std::string _glVersion, _glRenderer;
};

}  // namespace TarnEngine
