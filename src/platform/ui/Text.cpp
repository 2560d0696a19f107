#include "platform/ui/Text.h"

#include <cmath>

#include "platform/ui/RectTransform.h"

namespace TarnEngine {
namespace {
constexpr int kMaxBakedPixels = 192;  // the largest glyph bitmap baked into the font atlas

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t';
}

void Place(Font& font, TextLayoutLine& line, char32_t c, float size) {
    float pen = line.x.empty() ? 0
                               : line.x.back() + font.Advance(line.glyphs.back(), size) +
                                     font.Kerning(line.glyphs.back(), c, size);
    line.glyphs.push_back(c);
    line.x.push_back(pen);
}

float Width(Font& font, const TextLayoutLine& line, float size) {
    // Up to the last non-space glyph's advance.
    for (size_t i = line.glyphs.size(); i-- > 0;)
        if (!IsSpace(line.glyphs[i])) return line.x[i] + font.Advance(line.glyphs[i], size);
    return 0;
}

void TrimTrailingSpaces(TextLayoutLine& line) {
    while (!line.glyphs.empty() && IsSpace(line.glyphs.back())) {
        line.glyphs.pop_back();
        line.x.pop_back();
    }
}
}  // namespace

TextLayout LayoutText(Font& font, std::string_view utf8, float size, float wrapWidth, float lineSpacing) {
    TextLayout out;
    out.lineHeight = font.LineHeight(size) * lineSpacing;
    std::u32string all = DecodeUtf8(utf8);
    if (all.empty()) return out;
    TextLayoutLine line;
    auto finish = [&] {
        TrimTrailingSpaces(line);
        line.width = Width(font, line, size);
        out.width = std::max(out.width, line.width);
        out.lines.push_back(std::move(line));
        line = TextLayoutLine();
    };
    size_t i = 0;
    while (i < all.size()) {
        char32_t c = all[i];
        if (c == '\r') {
            ++i;
            continue;
        }
        if (c == '\n') {
            finish();
            ++i;
            continue;
        }
        // The next word (with the spaces before it).
        size_t end = i;
        while (end < all.size() && IsSpace(all[end])) ++end;
        while (end < all.size() && !IsSpace(all[end]) && all[end] != '\n' && all[end] != '\r') ++end;
        TextLayoutLine trial = line;
        for (size_t k = i; k < end; ++k) Place(font, trial, all[k], size);
        if (wrapWidth <= 0 || Width(font, trial, size) <= wrapWidth + 1e-3f || Width(font, line, size) <= 0) {
            if (wrapWidth > 0 && Width(font, trial, size) > wrapWidth + 1e-3f) {
                // One word wider than the line: break it between characters.
                for (size_t k = i; k < end; ++k) {
                    if (IsSpace(all[k]) && line.glyphs.empty()) continue;
                    TextLayoutLine t2 = line;
                    Place(font, t2, all[k], size);
                    if (!line.glyphs.empty() && Width(font, t2, size) > wrapWidth + 1e-3f) {
                        finish();
                        if (IsSpace(all[k])) continue;
                        Place(font, line, all[k], size);
                    } else {
                        line = std::move(t2);
                    }
                }
            } else {
                line = std::move(trial);
            }
            i = end;
        } else {
            finish();
            while (i < all.size() && IsSpace(all[i])) ++i;  // the break eats the spaces
        }
    }
    if (!line.glyphs.empty() || all.back() == '\n') finish();
    out.height = out.lineHeight * out.lines.size();
    return out;
}

Font& Text::font() const {
    return *Font::Default(bold);
}

TextLayout Text::Layout() const {
    RectTransform* rt = rectTransform();
    float wrap = 0;
    if (horizontalOverflow == HorizontalWrapMode::Wrap && rt) wrap = std::max(1.0f, rt->rect().width);
    return LayoutText(font(), text, fontSize, wrap, lineSpacing);
}

float Text::preferredWidth() const {
    return LayoutText(font(), text, fontSize, 0, lineSpacing).width;
}
float Text::preferredHeight() const {
    return Layout().height;
}

void Text::Populate(UiDrawList& list, const GraphicDrawContext& ctx) const {
    RectTransform* rt = rectTransform();
    if (!rt || text.empty()) return;
    Color c = DrawColor(ctx.groupAlpha);
    if (c.a <= 0) return;
    Font& f = font();
    UiRect r = rt->rect();
    TextLayout lay = Layout();
    if (lay.lines.empty()) return;
    size_t lineCount = lay.lines.size();
    if (verticalOverflow == VerticalWrapMode::Truncate && lay.lineHeight > 0)
        lineCount = std::min(lineCount, static_cast<size_t>(std::floor(r.height / lay.lineHeight + 1e-3f)));
    float blockH = lay.lineHeight * lineCount;
    int a = static_cast<int>(alignment);
    int col = a % 3, row = a / 3;
    float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + blockH * 0.5f : r.yMin() + blockH;

    // Bake at the pixel size the screen shows, and map bitmap pixels back to canvas units.
    // Large sizes are baked in steps (4 px up to 96, then 16 px), so text that grows or shrinks
    // under a tween reuses a few baked sizes instead of filling the atlas with one per frame.
    // Above kMaxBakedPixels the glyph is baked once at that size and drawn scaled up: a big
    // countdown digit on a phone would otherwise take a tenth of the atlas per size step, and a
    // full atlas is cleared (and its glyphs drawn wrongly for a frame).
    int px = std::max(1, static_cast<int>(std::lround(fontSize * ctx.pixelsPerUnit)));
    if (px > kMaxBakedPixels)
        px = kMaxBakedPixels;
    else if (px > 96)
        px = (px + 8) / 16 * 16;
    else if (px > 32)
        px = (px + 2) / 4 * 4;
    float unitsPerPixel = fontSize / px;
    float lineGapAbove = (lay.lineHeight - f.LineHeight(fontSize)) * 0.5f;
    for (size_t li = 0; li < lineCount; ++li) {
        const TextLayoutLine& line = lay.lines[li];
        float x0 = col == 0 ? r.xMin() : col == 1 ? r.center().x - line.width * 0.5f : r.xMax() - line.width;
        float baseline = top - li * lay.lineHeight - lineGapAbove - f.Ascent(fontSize);
        for (size_t g = 0; g < line.glyphs.size(); ++g) {
            if (IsSpace(line.glyphs[g])) continue;
            const Font::Glyph& gl = f.GetGlyph(line.glyphs[g], px);
            if (gl.empty) continue;
            float gx = x0 + line.x[g] + gl.x0 * unitsPerPixel;
            float gy = baseline + gl.y0 * unitsPerPixel;
            float gw = gl.width * unitsPerPixel, gh = gl.height * unitsPerPixel;
            Vec2 pos[4] = {ToScreen(ctx, gx, gy), ToScreen(ctx, gx, gy + gh), ToScreen(ctx, gx + gw, gy + gh),
                           ToScreen(ctx, gx + gw, gy)};
            Vec2 uv[4] = {{gl.uv.xMin(), gl.uv.yMin()},
                          {gl.uv.xMin(), gl.uv.yMax()},
                          {gl.uv.xMax(), gl.uv.yMax()},
                          {gl.uv.xMax(), gl.uv.yMin()}};
            list.AddQuad(f.atlas(), pos, uv, c);
        }
    }
}

}  // namespace TarnEngine
