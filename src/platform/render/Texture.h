#pragma once
// An RGBA8 image on the CPU, uploaded to the GPU on first use (and again after edits). A
// generated image makes its pixels only when something first reads, edits or uploads them: a
// headless run, which never uploads, skips the work.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace TarnEngine {

enum class TextureWrap { Repeat, Clamp };

class Texture2D {
public:
    Texture2D(int width, int height, Color fill = Color::White());
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;
    ~Texture2D();

    // PNG/JPEG/TGA via stb_image; null with an error naming the file when it cannot be read.
    static std::shared_ptr<Texture2D> Load(const std::string& path);
    // A procedural image: fn(u, v) in 0..1 per texel centre. fn is kept until the pixels are
    // first needed, so it must own what it reads (capture by value) and give the same colour
    // for the same texel whenever it is called.
    static std::shared_ptr<Texture2D> Generate(int width, int height, std::function<Color(float, float)> fn);

    std::string name;
    TextureWrap wrap = TextureWrap::Repeat;
    bool bilinear = true;
    bool mipmaps = true;

    int width() const { return _width; }
    int height() const { return _height; }
    Color GetPixel(int x, int y) const;                // clamped to the edges
    void SetPixel(int x, int y, const Color& c);       // outside: ignored
    const std::vector<std::uint8_t>& pixels() const {  // rows from the bottom
        MakePixels();
        return _pixels;
    }
    bool pixelsMade() const { return !_generator; }  // false while a generated image waits
    void Apply() { ++_version; }                     // after SetPixel calls

    // A picture a camera draws into (Camera::targetTexture); it starts filled with `fill`.
    static std::shared_ptr<Texture2D> RenderTarget(int width, int height, Color fill = Color::Black());
    bool isRenderTarget() const { return _renderTarget; }

    // Renderer side: binds the texture (uploads if needed) to the active unit.
    void Bind() const;
    // Renderer side: binds a render target's framebuffer (made on first use, with its own depth
    // buffer); false when it is no render target or the GPU refuses it.
    bool BindTarget() const;

private:
    struct Unfilled {};
    Texture2D(int width, int height, Unfilled);
    void MakePixels() const {
        if (_generator) RunGenerator();
    }
    void RunGenerator() const;

    int _width, _height;
    mutable std::vector<std::uint8_t> _pixels;
    mutable std::function<Color(float, float)> _generator;  // set while the pixels wait
    std::uint64_t _version = 1;
    mutable unsigned _name = 0;
    mutable std::uint64_t _context = 0;
    mutable std::uint64_t _uploaded = 0;
    bool _renderTarget = false;
    mutable unsigned _fbo = 0, _depth = 0;  // render targets only
    mutable bool _targetFailed = false;
};

using TexturePtr = std::shared_ptr<Texture2D>;

}  // namespace TarnEngine
