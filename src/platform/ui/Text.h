#pragma once
// A UTF-8 label laid out in the element's rectangle: font size in canvas units, regular or bold
// DejaVu Sans, alignment, word wrapping (or overflow), line spacing. Layout uses the font's
// metrics only, so sizes, line counts and preferred sizes are right headless.
#include <string>
#include <vector>

#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"

namespace TarnEngine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextLayoutLine {
    std::u32string glyphs;  // without the trailing spaces of a wrapped line
    std::vector<float> x;   // pen position of each glyph from the line start
    float width = 0;
};

struct TextLayout {
    std::vector<TextLayoutLine> lines;
    float lineHeight = 0;
    float width = 0;   // widest line
    float height = 0;  // lines x line height
};

// Lays out text at `size`; wrapWidth <= 0 never wraps. Explicit '\n' always breaks.
TextLayout LayoutText(Font& font, std::string_view utf8, float size, float wrapWidth, float lineSpacing = 1);

class Text : public ComponentT<Text, Graphic> {
public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 32;  // canvas units (em)
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
    float lineSpacing = 1;

    Font& font() const;
    // Layout in the current rect (wrapping at its width when wrapping is on).
    TextLayout Layout() const;
    int LineCount() const { return static_cast<int>(Layout().lines.size()); }
    float preferredWidth() const;   // unwrapped widest line
    float preferredHeight() const;  // lines at the current width
    Vec2 PreferredSize() const override { return {preferredWidth(), preferredHeight()}; }

    void Populate(UiDrawList& list, const GraphicDrawContext& ctx) const override;
};

}  // namespace TarnEngine
