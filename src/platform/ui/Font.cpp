/*
 * Loads TrueType fonts through stb_truetype, measures text with them and rasterises glyphs on
 * demand into one atlas texture per font. Metrics are scaled from font units to the requested
 * size, with fixed proportions standing in when the font could not be read. GetGlyph packs bitmaps
 * in rows from a moving pen and caches the result by size and code point. DecodeUtf8 is
 * independent of the font and turns bytes into the code points the other methods take.
 */
#include "platform/ui/Font.h"

#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

namespace TarnEngine {
namespace {
constexpr int kAtlasSize = 1024;  // pixels; cleared and refilled when full
constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}  // namespace

struct Font::Impl {
    stbtt_fontinfo info;
    int ascent = 0, descent = 0, lineGap = 0;
    float emScale = 1;  // font units to one em
};

// Defined here because destroying the Impl needs its complete type.
Font::~Font() = default;

// Loaded on first use and kept for the rest of the program. Load returns a font object even on
// failure, so a failed file is not tried again.
std::shared_ptr<Font> Font::Default(bool bold) {
    static std::shared_ptr<Font> regular, boldFont;
    auto& slot = bold ? boldFont : regular;
    if (!slot) slot = Load(bold ? kBold : kRegular);
    return slot;
}

std::shared_ptr<Font> Font::Load(const std::string& path) {
    auto f = std::shared_ptr<Font>(new Font());
    f->_path = path;
    // White with zero alpha: glyphs later differ only in alpha, which carries their coverage.
    f->_atlas = std::make_shared<Texture2D>(kAtlasSize, kAtlasSize, Color(1, 1, 1, 0));
    f->_atlas->name = "FontAtlas " + path;
    f->_atlas->mipmaps = false;
    f->_atlas->wrap = TextureWrap::Clamp;
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto impl = std::make_unique<Impl>();
    // The empty test must come first, since the offset lookup reads from the data.
    if (data.empty() ||
        !stbtt_InitFont(&impl->info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
        Log::Error("Font '" + path + "' could not be read; text is measured approximately and not drawn");
        return f;
    }
    f->_data = std::move(data);
    // stbtt keeps a pointer into the data: re-init on the moved buffer.
    stbtt_InitFont(&impl->info, f->_data.data(), stbtt_GetFontOffsetForIndex(f->_data.data(), 0));
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
    // The scale for an em of one pixel, so metrics need only be multiplied by the wanted size.
    impl->emScale = stbtt_ScaleForMappingEmToPixels(&impl->info, 1.0f);
    f->_impl = std::move(impl);
    return f;
}

float Font::Advance(char32_t cp, float size) const {
    // Without a font, at size 20, a space is 6.4 wide and any other character 12.
    if (!valid()) return cp == ' ' ? size * 0.32f : size * 0.6f;
    int adv = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&_impl->info, static_cast<int>(cp), &adv, &lsb);
    return adv * _impl->emScale * size;
}

float Font::Kerning(char32_t a, char32_t b, float size) const {
    if (!valid()) return 0;
    return stbtt_GetCodepointKernAdvance(&_impl->info, static_cast<int>(a), static_cast<int>(b)) *
           _impl->emScale * size;
}

float Font::Ascent(float size) const {
    return valid() ? _impl->ascent * _impl->emScale * size : size * 0.93f;
}
// Negative for parts below the baseline, as the fallback shows; LineHeight therefore subtracts it.
// The fallbacks agree: 0.93 + 0.24 = 1.17.
float Font::Descent(float size) const {
    return valid() ? _impl->descent * _impl->emScale * size : size * -0.24f;
}
float Font::LineHeight(float size) const {
    if (!valid()) return size * 1.17f;
    return (_impl->ascent - _impl->descent + _impl->lineGap) * _impl->emScale * size;
}

// Returns the cached glyph or rasterises it now. Sizes outside 1 to 512 yield the shared empty
// glyph. Do not hold the reference across further calls: a full atlas clears _glyphs and with it
// the entry referred to.
const Font::Glyph& Font::GetGlyph(char32_t cp, int pixelSize) {
    static const Glyph kEmpty;
    if (!valid() || pixelSize <= 0 || pixelSize > 512) return kEmpty;
    // The size fills the upper 32 bits and the code point the lower, so the same character at two
    // sizes gets two entries.
    std::uint64_t key = (static_cast<std::uint64_t>(pixelSize) << 32) | cp;
    if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;

    float scale = _impl->emScale * pixelSize;
    int x0, y0, x1, y1;
    stbtt_GetCodepointBitmapBox(&_impl->info, static_cast<int>(cp), scale, scale, &x0, &y0, &x1, &y1);
    int w = x1 - x0, h = y1 - y0;
    Glyph g;
    // A glyph without pixels, such as a space, takes no atlas room but is still cached below.
    if (w > 0 && h > 0) {
        // Starts a new row when the glyph and its one-pixel gap do not fit: at pen 1000, a width
        // of 30 reaches 1031, past 1024. The row height is that of its tallest glyph, so rows do
        // not overlap.
        if (_penX + w + 1 > kAtlasSize) {
            _penX = 1;
            _penY += _rowHeight + 1;
            _rowHeight = 0;
        }
        if (_penY + h + 1 > kAtlasSize) {
            // Full: start over. Glyphs handed out earlier this frame may draw wrongly once.
            Log::Warning("Font atlas for '" + _path + "' is full; it is cleared and refilled");
            _glyphs.clear();
            for (int y = 0; y < kAtlasSize; ++y)
                for (int x = 0; x < kAtlasSize; ++x) _atlas->SetPixel(x, y, Color(1, 1, 1, 0));
            _penX = _penY = 1;
            _rowHeight = 0;
        }
        std::vector<unsigned char> bmp(static_cast<size_t>(w) * h);
        stbtt_MakeCodepointBitmap(&_impl->info, bmp.data(), w, h, w, scale, scale, static_cast<int>(cp));
        // The atlas rows run from the bottom: flip the bitmap (stb rows run from the top).
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                _atlas->SetPixel(_penX + x, _penY + (h - 1 - y),
                                 Color(1, 1, 1, bmp[static_cast<size_t>(y) * w + x] / 255.0f));
        g.uv = {static_cast<float>(_penX) / kAtlasSize, static_cast<float>(_penY) / kAtlasSize,
                static_cast<float>(w) / kAtlasSize, static_cast<float>(h) / kAtlasSize};
        g.x0 = static_cast<float>(x0);
        // stb measures y downwards from the baseline, so a bitmap reaching 3 pixels below it has
        // y1 = 3 and gets y0 = -3.
        g.y0 = static_cast<float>(-y1);  // bottom of the bitmap, y up
        g.width = static_cast<float>(w);
        g.height = static_cast<float>(h);
        g.empty = false;
        _penX += w + 1;
        _rowHeight = std::max(_rowHeight, h);
    }
    return _glyphs.emplace(key, g).first->second;
}

// Malformed input never fails: each bad sequence becomes one U+FFFD and decoding goes on.
std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the length; 0 marks a stray continuation byte or an
        // invalid lead. The bytes E2 82 AC have length 3 and build up 0x2, 0x82, then 0x20AC.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = len > 0 && i + len <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2)
                ok = false;
            else
                cp = (cp << 6) | (cc & 0x3F);
        }
        // Rejects code points encoded in more bytes than needed (C0 80 for 0), those above
        // 0x10FFFF, and surrogates.
        if (ok && ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) ||
                   (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF)))
            ok = false;
        // A non-continuation byte that broke the sequence is kept: E2 41 gives U+FFFD, then 'A'.
        if (!ok) {
            out.push_back(0xFFFD);
            // Skip the lead byte and any continuation bytes that follow it.
            ++i;
            while (i < s.size() && (static_cast<unsigned char>(s[i]) >> 6) == 2) ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

}  // namespace TarnEngine
