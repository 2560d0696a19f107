#pragma once
// A TrueType font through stb_truetype: metrics for layout (available headless) and glyph
// bitmaps baked on demand, per pixel size, into one atlas texture for drawing.
// Sizes are em sizes (the font size of a Text) in whatever unit the caller uses.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/Texture.h"
#include "platform/ui/UiRect.h"

namespace TarnEngine {

class Font {
public:
    // DejaVu Sans (or Bold), loaded once. A missing font file logs an error and gives a font
    // that measures with fixed proportions and draws nothing.
    static std::shared_ptr<Font> Default(bool bold = false);
    static std::shared_ptr<Font> Load(const std::string& path);
    ~Font();

    bool valid() const { return !_data.empty(); }
    const std::string& path() const { return _path; }

    float Advance(char32_t cp, float size) const;
    float Kerning(char32_t a, char32_t b, float size) const;
    float Ascent(float size) const;   // above the baseline, positive
    float Descent(float size) const;  // below the baseline, negative
    float LineHeight(float size) const;

    struct Glyph {
        UiRect uv;                    // in the atlas, 0..1
        float x0 = 0, y0 = 0;         // bitmap offset from the pen, pixels (y up from the baseline)
        float width = 0, height = 0;  // bitmap size, pixels
        bool empty = true;
    };
    // Bakes (once) the glyph at an integer pixel size.
    const Glyph& GetGlyph(char32_t cp, int pixelSize);
    Texture2D* atlas() { return _atlas.get(); }
    int bakedGlyphCount() const { return static_cast<int>(_glyphs.size()); }

private:
    Font() = default;
    struct Impl;
    std::string _path;
    std::vector<unsigned char> _data;
    std::unique_ptr<Impl> _impl;
    std::unordered_map<std::uint64_t, Glyph> _glyphs;
    std::shared_ptr<Texture2D> _atlas;
    int _penX = 1, _penY = 1, _rowHeight = 0;
};

using FontPtr = std::shared_ptr<Font>;

// UTF-8 to code points; each ill-formed sequence becomes one U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace TarnEngine
