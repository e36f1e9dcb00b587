/*
 * Estimates how much room a label needs from its character count and picks the font size to draw.
 * MeasureAt does the arithmetic for a given size, and drawnFontSize calls it repeatedly to search
 * for a best fit.
 */
#include "engine/ui/Text.h"

#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

void Text::Describe(TypeInfo<Text>& type) {
    type.Name("Text")
        .Base<Graphic>()
        .Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment, {{"enum", "int"}})
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("supportRichText", &Text::supportRichText)
        .Field("resizeTextForBestFit", &Text::resizeTextForBestFit)
        .Field("resizeTextMinSize", &Text::resizeTextMinSize)
        .Field("resizeTextMaxSize", &Text::resizeTextMaxSize);
}

Vector2 Text::MeasureAt(int size) const {
    int lines = 1, column = 0, widest = 0;
    for (unsigned char c : text) {
        if (c == '\n') {
            ++lines;
            column = 0;
            continue;
        }
        if ((c & 0xC0) == 0x80) continue;  // UTF-8 continuation byte: same character
        widest = std::max(widest, ++column);
    }
    float em = static_cast<float>(std::max(size, 0));
    // "ab\nc" at size 20 with lineSpacing 1 gives 2 * 20 * 0.5 = 20 wide and 2 * 20 * 1.15 = 46
    // high. Empty text still has the height of one line.
    return {widest * em * 0.5f, lines * em * 1.15f * lineSpacing};
}

int Text::drawnFontSize() {
    if (!resizeTextForBestFit) return fontSize;
    Rect r = rectTransform().rect();
    int lo = std::min(resizeTextMinSize, resizeTextMaxSize),
        hi = std::max(resizeTextMinSize, resizeTextMaxSize);
    // Going down from the largest size, the first fit is the best one. The lower bound is returned
    // untested, so text may overflow at that size.
    for (int size = hi; size > lo; --size) {
        Vector2 m = MeasureAt(size);
        if (m.x <= r.width && m.y <= r.height) return size;
    }
    return lo;
}

}  // namespace engine
