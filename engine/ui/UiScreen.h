#pragma once

namespace engine {

// Size of the screen the UI lays itself out on, in pixels, per engine instance. The
// window platform sets it from the window; headless runs keep the default portrait
// 624 x 1344. Main thread only.
class UiScreen {
public:
    static constexpr int kDefaultWidth = 624;
    static constexpr int kDefaultHeight = 1344;

    static int width();
    static int height();
    // Sets the size; non-positive values are refused (the size stays as it was).
    static void SetSize(int widthPixels, int heightPixels);
};

}  // namespace engine
