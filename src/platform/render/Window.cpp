/*
 * Opens a hidden SDL window with a GL context, settles its anti-aliasing level, then shows it and
 * keeps Screen told of its size and scale. Create starts SDL video and calls Open, which walks a
 * list of context settings until one works. As the renderer's name can be read only from a live
 * context, Create may Close that window and Open a second one before anything is visible. Later
 * size changes, from events or a full-screen toggle, go through RefreshSize. The destructor closes
 * the context and window before it shuts SDL video down.
 */
#include "platform/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/render/GpuContext.h"

namespace TarnEngine {

namespace {
// One combination of GL flavour, version and MSAA level for Open to try; samples of 0 means no
// multisampling.
struct Attempt {
    bool es;
    int major, minor, samples;
};

// Must run before SDL_CreateWindow, because SDL chooses the window's pixel format from these
// attributes. The reset comes first so that nothing set for a failed attempt carries over into the
// next.
void SetAttributes(const Attempt& a) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        a.es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, a.samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, a.samples);
}
}  // namespace

std::unique_ptr<Window> Window::Create(int width, int height, const std::string& title, int samples) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        // No display (or the asked-for driver is missing): SDL's offscreen driver still gives
        // a GL context, so screenshots and benchmarks work on servers. It must override the
        // environment's choice, and only for this start-up.
        const std::string why = SDL_GetError();
        // The first error was copied above because SDL keeps one current message, and this second
        // start-up may replace it.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        const bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (!ok) {
            Log::Error("Video could not start: " + why + "; the offscreen driver neither: " + SDL_GetError());
            return nullptr;
        }
        Log::Warning("No display (" + why + "); rendering offscreen");
    }
    if (const char* driver = SDL_GetCurrentVideoDriver()) Log::Info(std::string("Video driver: ") + driver);
    width = std::clamp(width, 64, 16384);
    height = std::clamp(height, 64, 16384);
    std::unique_ptr<Window> w(new Window());
    std::string error;
    // The first try assumes a GPU: kAutoSamples gives 4 here, and 0 below if the renderer proves
    // to be software, so the window is remade. An explicit 8 gives 8 both times and the first
    // window stays.
    int asked = SamplesFor(samples, false);
    if (!w->Open(width, height, title, asked, error)) {
        Log::Error("No OpenGL 3.3 or OpenGL ES 3.0 context could be created: " + error);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    const bool software = IsSoftwareRenderer(w->_glRenderer);
    if (const int chosen = SamplesFor(samples, software); chosen != asked) {
        // The renderer is only known once a context exists: the window is still hidden, so it is
        // made again with the level that suits it, unseen.
        w->Close();
        asked = chosen;
        if (!w->Open(width, height, title, asked, error)) {
            Log::Error("No OpenGL 3.3 or OpenGL ES 3.0 context could be created: " + error);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return nullptr;
        }
    }
    // Shown only now that the MSAA level is final, so a discarded first window never appears.
    SDL_ShowWindow(w->_window);
    Log::Info("OpenGL context: " + w->_glVersion + " on " + w->_glRenderer);
    std::string aa = w->_samples > 0 ? std::to_string(w->_samples) + "x MSAA" : "off";
    if (samples == kAutoSamples)
        aa += software ? " (software rasteriser; --msaa 4 turns it on)" : " (--msaa 0 turns it off)";
    else if (w->_samples != asked)
        aa += " (" + std::to_string(asked) + "x was asked for and is not available)";
    Log::Info("Anti-aliasing: " + aa);
    // Screen gets its size and scale here, before the caller sees the window.
    w->RefreshSize();
    return w;
}

bool Window::Open(int width, int height, const std::string& title, int samples, std::string& error) {
    // MSAA is given up before the GL flavour is: with samples 4 the order is 3.3 at 4x, 3.3
    // without, ES 3.0 at 4x, ES 3.0 without.
    const Attempt desktop[] = {
        {false, 3, 3, samples}, {false, 3, 3, 0}, {true, 3, 0, samples}, {true, 3, 0, 0}};
    const Attempt es[] = {{true, 3, 0, samples}, {true, 3, 0, 0}, {false, 3, 3, samples}, {false, 3, 3, 0}};
    // TARN_GLES=1 asks for OpenGL ES first, as phones have it (to try the ES shaders on a desktop).
    const char* wantEs = std::getenv("TARN_GLES");
    const bool preferEs = wantEs && std::string(wantEs) == "1";
    for (const Attempt& a : preferEs ? es : desktop) {
        SetAttributes(a);
        SDL_Window* win = SDL_CreateWindow(
            title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
            SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
        if (!win) {
            error = SDL_GetError();
            continue;
        }
        SDL_GLContext ctx = SDL_GL_CreateContext(win);
        if (!ctx) {
            error = SDL_GetError();
            // The pixel format is fixed when a window is made, so the next attempt needs a new
            // window rather than this one.
            SDL_DestroyWindow(win);
            continue;
        }
        _window = win;
        _context = ctx;
        _es = a.es;
        break;
    }
    // _window is set only together with _context, so this one test covers both; error then holds
    // the message of the last attempt that failed.
    if (!_window) return false;
    // The swap interval and the GL queries below act on the current context, so this has to come
    // first.
    SDL_GL_MakeCurrent(_window, _context);
    SDL_GL_SetSwapInterval(1);
    GpuContext::Begin(_es);
    auto text = [](GLenum what) {
        // glGetString can return null, from which a std::string must not be built.
        const char* t = reinterpret_cast<const char*>(glGetString(what));
        return std::string(t ? t : "unknown");
    };
    _glVersion = text(GL_VERSION);
    _glRenderer = text(GL_RENDERER);
    GLint got = 0;
    // Reads back what the framebuffer really has, since the driver may grant another level or a
    // fallback attempt may have won; Create compares it with the level asked for.
    glGetIntegerv(GL_SAMPLES, &got);
    _samples = got;
    return true;
}

// The context is made current for GpuContext::End and deleted before its window. Clearing both
// pointers makes a second call do nothing and lets Open use _window as its success test again.
void Window::Close() {
    if (_context) {
        SDL_GL_MakeCurrent(_window, _context);
        GpuContext::End();
        SDL_GL_DeleteContext(_context);
    }
    if (_window) SDL_DestroyWindow(_window);
    _context = nullptr;
    _window = nullptr;
}

Window::~Window() {
    Close();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::IsSoftwareRenderer(std::string_view renderer) {
    // Mesa's CPU drivers, Google's SwiftShader and Microsoft's WARP ("Basic Render Driver"). Not
    // "LLVM" alone: Mesa's AMD drivers name their LLVM version too.
    std::string r(renderer);
    // Lower-cased to match the names below; the unsigned char parameter matters because tolower is
    // undefined for negative values.
    std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* name :
         {"llvmpipe", "softpipe", "swiftshader", "basic render driver", "software rasterizer"})
        if (r.find(name) != std::string::npos) return true;
    return false;
}

// kAutoSamples is -1, so it must be caught before the clamp, which would turn it into 0. Other
// values are limited: 32 becomes 16 and -5 becomes 0.
int Window::SamplesFor(int asked, bool softwareRenderer) {
    if (asked == kAutoSamples) return softwareRenderer ? 0 : 4;
    return std::clamp(asked, 0, 16);
}

void Window::MakeCurrent() {
    SDL_GL_MakeCurrent(_window, _context);
}
void Window::Swap() {
    SDL_GL_SwapWindow(_window);
}

void Window::SetPointerConfined(bool on) {
    if (on == _pointerConfined || !_window) return;
    _pointerConfined = on;
    SDL_SetWindowGrab(_window, on ? SDL_TRUE : SDL_FALSE);
}

void Window::RefreshSize() {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(_window, &ww, &wh);
    SDL_GL_GetDrawableSize(_window, &_drawW, &_drawH);
    // Without a usable drawable size, the window size stands in, which amounts to one pixel per
    // point.
    if (_drawW <= 0 || _drawH <= 0) {
        _drawW = ww;
        _drawH = wh;
    }
    Screen::SetSize(_drawW, _drawH);
    // A window 1280 wide with a drawable 2560 wide gives 2.0; a zero window width gives 1 instead
    // of dividing by zero.
    float scale = ww > 0 ? static_cast<float>(_drawW) / static_cast<float>(ww) : 1.0f;
    if (scale < 1.01f) {  // no pixel doubling: fall back to the display's DPI
        float ddpi = 0, hdpi = 0, vdpi = 0;
        // A display at 144 DPI gives 1.5, while one at 72 gives 0.75 and is raised to 1. If the
        // display or its DPI is unknown, the scale is 1.
        int display = SDL_GetWindowDisplayIndex(_window);
        if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, &hdpi, &vdpi) == 0 && hdpi > 0)
            scale = std::clamp(hdpi / 96.0f, 1.0f, 4.0f);
        else
            scale = 1.0f;
    }
    Screen::SetDpiScale(scale);
}

void Window::SetFullscreen(bool on) {
    // The desktop flavour of full screen keeps the display's own resolution. _fullscreen changes
    // only on success, so the next F11 toggles from the real state.
    if (SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Full screen could not be toggled: ") + SDL_GetError());
        return;
    }
    _fullscreen = on;
    RefreshSize();
}

bool Window::HandleEvent(const SDL_Event& e) {
    if (e.type == SDL_WINDOWEVENT && e.window.windowID == SDL_GetWindowID(_window)) {
        switch (e.window.event) {
            case SDL_WINDOWEVENT_RESIZED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Another display can have another DPI even when the window's size stays the same, so
            // the scale is worked out again.
            case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_RESTORED:
                RefreshSize();
                return true;
            default:
                return false;
        }
    }
    // Key repeats are ignored, or holding F11 would keep flipping the mode.
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
        SetFullscreen(!_fullscreen);
        return true;
    }
    return false;
}

}  // namespace TarnEngine
