#pragma once

#include "engine/graphics/Screen.h"

namespace engine {

// The screen size the UI lays itself out on: the engine's Screen, in pixels (portrait
// 624 x 1344 by default; the window platform sets it from the window). Main thread only.
class UiScreen {
public:
    static constexpr int kDefaultWidth = Screen::kDefaultWidth;
    static constexpr int kDefaultHeight = Screen::kDefaultHeight;

    static int width() { return Screen::width(); }
    static int height() { return Screen::height(); }
    // Sets the size; non-positive values are refused with an error line (the size stays as it was).
    static void SetSize(int widthPixels, int heightPixels);
};

}  // namespace engine
