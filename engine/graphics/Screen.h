#pragma once

namespace engine {

// The size of the screen (or window) in pixels, portrait by default. The platform
// sets it at start-up and when the window is resized; tests may set it too.
class Screen {
public:
    static constexpr int kDefaultWidth = 624;
    static constexpr int kDefaultHeight = 1344;

    static int width();
    static int height();
    // Width / height.
    static float aspect();
    // Sizes below 1 pixel are raised to 1.
    static void SetResolution(int widthPixels, int heightPixels);
    // Back to 624 x 1344.
    static void ResetResolution();
};

}  // namespace engine
