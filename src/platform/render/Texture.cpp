/*
 * Keeps an RGBA8 image in memory and mirrors it to a GL texture on demand. Edits raise _version,
 * and Bind() uploads the whole image again when that differs from _uploaded. Generated images hold
 * a function instead of pixels until MakePixels() runs it. GL names belong to the context they
 * were made in, so Bind() forgets them when the current context is another one; BindTarget()
 * relies on this and calls Bind() first.
 */
#include "platform/render/Texture.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/GpuContext.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace TarnEngine {

namespace {
// Clamps, then rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128, and 1.0 becomes 255.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
// One texel, RGBA8.
void Store(std::uint8_t* p, const Color& c) {
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}
}  // namespace

Texture2D::Texture2D(int width, int height, Color fill)
    : _width(std::max(1, width)), _height(std::max(1, height)) {
    _pixels.resize(static_cast<size_t>(_width) * _height * 4);
    for (size_t i = 0; i < _pixels.size(); i += 4) Store(&_pixels[i], fill);
}

Texture2D::Texture2D(int width, int height, Unfilled)
    : _width(std::max(1, width)), _height(std::max(1, height)) {}

Texture2D::~Texture2D() {
    // Framebuffer and renderbuffer names mean something only in their own context; deleting them
    // under another could destroy unrelated objects that have the same numbers.
    if (_context != 0 && _context == GpuContext::Current()) {
        if (_fbo) glDeleteFramebuffers(1, &_fbo);
        if (_depth) glDeleteRenderbuffers(1, &_depth);
    }
    GpuContext::ReleaseTexture(_name, _context);
}

std::shared_ptr<Texture2D> Texture2D::RenderTarget(int width, int height, Color fill) {
    auto t = std::make_shared<Texture2D>(width, height, fill);
    t->_renderTarget = true;
    // Drawing fills only level 0, so a mipmapped filter would sample smaller levels left over from
    // the initial fill.
    t->mipmaps = false;
    t->wrap = TextureWrap::Clamp;
    return t;
}

bool Texture2D::BindTarget() const {
    if (!_renderTarget || _targetFailed) return false;
    Bind();  // the colour storage, and fresh names after a context change
    if (!_fbo) {
        glGenFramebuffers(1, &_fbo);
        glGenRenderbuffers(1, &_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, _depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, _width, _height);
        glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _name, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error("Render target '" + name + "' (" + std::to_string(_width) + "x" +
                       std::to_string(_height) + ") cannot be drawn into on this GPU; its camera is skipped");
            // Remembered so that later frames return early instead of repeating the attempt and
            // the error message.
            _targetFailed = true;
            return false;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    return true;
}

std::shared_ptr<Texture2D> Texture2D::Load(const std::string& path) {
    int w = 0, h = 0, n = 0;
    // Image files store the top row first, while pixels() and GL count rows from the bottom. The
    // final 4 in the load call forces RGBA whatever the file holds, which the copy below depends
    // on.
    stbi_set_flip_vertically_on_load(1);
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        Log::Error("Texture '" + path +
                   "' could not be read: " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown"));
        return nullptr;
    }
    auto t = std::make_shared<Texture2D>(w, h);
    std::copy(data, data + static_cast<size_t>(w) * h * 4, t->_pixels.begin());
    stbi_image_free(data);
    t->name = path;
    return t;
}

std::shared_ptr<Texture2D> Texture2D::Generate(int width, int height, std::function<Color(float, float)> fn) {
    // Plain new, because make_shared cannot reach the private constructor. That constructor leaves
    // _pixels empty, so every access must go through MakePixels().
    std::shared_ptr<Texture2D> t(new Texture2D(width, height, Unfilled{}));
    t->_generator = std::move(fn);
    return t;
}

void Texture2D::RunGenerator() const {
    const auto fn = std::move(_generator);
    // A moved-from std::function may still test as set, so it is cleared explicitly; otherwise
    // MakePixels() could run again and overwrite edits. The captures are freed when fn goes out of
    // scope.
    _generator = nullptr;
    _pixels.resize(static_cast<size_t>(_width) * _height * 4);
    std::uint8_t* p = _pixels.data();
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x, p += 4) Store(p, fn((x + 0.5f) / _width, (y + 0.5f) / _height));
}

Color Texture2D::GetPixel(int x, int y) const {
    MakePixels();
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    const std::uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    // Pending pixels must be made before the edit, or there would be no storage to write to.
    MakePixels();
    Store(&_pixels[(static_cast<size_t>(y) * _width + x) * 4], c);
    ++_version;
}

void Texture2D::Bind() const {
    if (_context != GpuContext::Current()) {
        _name = _fbo = _depth = 0;  // names of a dead context are gone with it
        _uploaded = 0;
    }
    if (!_name) {
        glGenTextures(1, &_name);
        _context = GpuContext::Current();
    }
    glBindTexture(GL_TEXTURE_2D, _name);
    MakePixels();
    // _version starts at 1 and _uploaded at 0, so the first bind always uploads. Wrap and filter
    // settings are applied only past this point; changing them later needs Apply() to take effect.
    // For a render target, another upload replaces what was drawn with the CPU pixels.
    if (_uploaded == _version) return;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, _pixels.data());
    GLint wrapMode = wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapMode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapMode);
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    bilinear ? (mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR) : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, bilinear ? GL_LINEAR : GL_NEAREST);
    _uploaded = _version;
}

}  // namespace TarnEngine
