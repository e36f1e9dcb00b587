#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// A text label. Headless there is no font rasteriser: sizes are estimated from the
// character count (half an em per character, 1.15 em per line), which is what the
// layout and best-fit computations use.
class Text : public Graphic {
public:
    static void Describe(TypeInfo<Text>& type);

    std::string text;
    std::string font = "DejaVuSans";
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    bool supportRichText = true;
    // Shrinks or grows the drawn size within [resizeTextMinSize, resizeTextMaxSize] to fit the rect.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // Size of the text at `size` points, in canvas units.
    Vector2 MeasureAt(int size) const;
    float preferredWidth() const { return MeasureAt(fontSize).x; }
    float preferredHeight() const { return MeasureAt(fontSize).y; }
    // The size actually drawn: fontSize, or the best fit for the current rect.
    int drawnFontSize();
};

}  // namespace engine
