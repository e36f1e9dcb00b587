#pragma once

#include "engine/render/SceneRenderer.h"

namespace engine {

// The headless renderer: walks what a frame would draw and counts it, drawing nothing.
class NullRenderer final : public SceneRenderer {
public:
    // A pretend screen of this size (the UI and cameras use the Screen's size regardless).
    explicit NullRenderer(int widthPixels = 624, int heightPixels = 1344)
        : _width(widthPixels), _height(heightPixels) {}

    void RenderFrame() override { CollectFrame(); }
    // There are no pixels headless: the request is logged and dropped.
    void RequestScreenshot(std::string path) override;
    int width() const override { return _width; }
    int height() const override { return _height; }

private:
    int _width, _height;
};

}  // namespace engine
