#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/graphics/Mesh.h"
#include "engine/ui/TextAnchor.h"
#include "engine/vendor/AdOverlaySource.h"

namespace engine {

// One camera's view of the frame: where it looks from and what it clears to.
struct CameraView {
    Matrix4 view{1.f};        // world to camera (left-handed, +Z forward)
    Matrix4 projection{1.f};  // camera to clip space (OpenGL's -1..1 depth)
    Vector3 position{0, 0, 0};
    Vector3 right{1, 0, 0};
    Vector3 up{0, 1, 0};
    Color background = Color::Black();
    bool clearColor = true;  // the first camera clears colour, later ones only depth
};

// A mesh drawn once with its material's look.
struct MeshDraw {
    std::shared_ptr<const Mesh> mesh;
    Matrix4 model{1.f};
    Color color = Color::White();
    Color emission = Color::Black();
    std::string texture;  // resource name; "" for none
};

// A camera-facing strip through world points; widths and colours per point.
struct LineDraw {
    std::vector<Vector3> points;
    std::vector<float> widths;
    std::vector<Color> colors;
};

// One camera-facing particle.
struct ParticleDraw {
    Vector3 position{0, 0, 0};
    float size = 1;
    Color color = Color::White();
};

// A screen rectangle in pixels, origin bottom-left, y up.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

// One UI graphic as the screen sees it. `corners` are the rect's bottom-left, top-left,
// top-right and bottom-right in screen pixels (y up). An image is a triangle fan over
// `fan`, points in the rect's unit square (0,0 bottom-left, 1,1 top-right); the first
// point is the fan's centre. A text is laid out inside the corners' bounding box.
struct UiDraw {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    std::array<Vector2, 4> corners{};
    Color color = Color::White();
    bool clipped = false;
    ScreenRect clip;  // valid when clipped
    // images
    std::string sprite;  // resource name; "" for a plain colour
    std::vector<Vector2> fan;
    // texts
    std::string text;  // rich text tags already removed
    float fontPixels = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
};

// Where the simulated ad's overlay puts its parts, in screen pixels (y up).
struct AdOverlayLayout {
    ScreenRect panel;
    ScreenRect closeButton;
    Vector2 titleCentre{0, 0};
    Vector2 countdownCentre{0, 0};
    float titlePixels = 40;
    float countdownPixels = 28;
};

// Where the simulated client's shown banner goes, in screen pixels (y up): a band across
// the screen with the creative inside it at the anchor the game asked for.
struct AdBannerLayout {
    ScreenRect band;
    ScreenRect creative;
    float labelPixels = 20;
};

// Everything one frame draws, in drawing order within each list: 3D first (per camera),
// then the UI (bottom canvas first), then the ad banner and the full-screen ad overlay on top.
struct FrameContents {
    int screenWidth = 0;
    int screenHeight = 0;
    std::vector<CameraView> cameras;
    std::vector<MeshDraw> meshes;
    std::vector<LineDraw> lines;
    std::vector<ParticleDraw> particles;
    int particleSystems = 0;                    // systems with at least one live particle
    Vector3 lightDirection{0.3f, -0.8f, 0.5f};  // unit, the way light travels
    Color lightColor{1, 1, 1, 1};               // colour x intensity
    Color ambient{0.35f, 0.35f, 0.38f, 1};
    std::vector<UiDraw> ui;
    bool adShowing = false;
    AdOverlayState ad;
    AdOverlayLayout adLayout;
    bool bannerShowing = false;  // drawn over the UI, under a full-screen ad
    AdBannerLayout bannerLayout;
};

}  // namespace engine
