/*
 * In test builds, works out what share of a phone and a tablet screen each active ad surface would
 * cover, and logs it. Awake disables the component in other builds; otherwise it schedules a
 * measurement whenever the game enters the home state, and Update adds one on a key press.
 * GetAdsProportions projects each surface to a pixel area, converts that area to both reference
 * screens and logs an error unless both shares reach the threshold.
 */
#include "game/ads/AdScreenProportion.h"

#include <array>
#include <charconv>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/Screen.h"
#include "engine/input/Input.h"
#include "engine/vendor/InGameAdSurface.h"
#include "game/core/Game.h"
#include "game/player/Cam.h"
#include "nexari/QVManager.h"

namespace game {
namespace {

constexpr const char* kCategory = "ads";

std::string Fixed2(float value) {
    // to_chars ignores the locale: the figures read the same on every device.
    std::array<char, 64> buffer{};
    auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 2);
    if (error != std::errc()) return "0.00";
    return std::string(buffer.data(), end);
}

}  // namespace

void AdScreenProportion::Awake() {
    QVBehaviour::Awake();
    if (!nexari::QVManager::IsTestBuild()) {
        SetEnabled(false);
        return;
    }
    if (Game* scene = game()) {
        scene->onStateChange().AddListener(
            [this](Game::States state) {
                // Measured on a later frame, once the home screen's map has been made.
                if (state == Game::States::Home) InvokeCallback(0, [this] { GetAdsProportions(); });
            },
            this);
    }
}

void AdScreenProportion::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::P)) GetAdsProportions();
}

void AdScreenProportion::GetAdsProportions() {
    Cam* holder = cam();
    const engine::Camera* camera = holder ? holder->qvCamera.get() : nullptr;
    for (engine::InGameAdSurface* surface : engine::FindObjectsOfType<engine::InGameAdSurface>()) {
        if (!surface->isActiveAndEnabled()) continue;
        // Without a camera the area is 0, so the surface is still reported, with both shares at 0.
        const int area = camera ? GetQuadScreenPixelArea(surface->gameObject(), *camera) : 0;
        const float phone = GetProportionOnScreen(area, kPhoneWidth, kPhoneHeight);
        const float tablet = GetProportionOnScreen(area, kTabletWidth, kTabletHeight);
        const std::string message = ProportionsMessage(phone, tablet);
        if (phone >= kThresholdPercent && tablet >= kThresholdPercent)
            engine::Log::Info(message, kCategory);
        else
            engine::Log::Error(message, kCategory);
    }
}

// Treats the mesh as a flat card: the thinnest axis of its bounds is dropped and the corners are
// taken at the centre of that axis. Extents of (2, 1, 0) pick the first branch. The corners run
// round the edge in order, which the split into triangles below relies on.
int AdScreenProportion::GetQuadScreenPixelArea(const engine::GameObject& quadObj,
                                               const engine::Camera& camera) {
    const auto* filter = quadObj.GetComponent<engine::MeshFilter>();
    std::shared_ptr<const engine::Mesh> mesh = filter ? filter->mesh() : nullptr;
    if (!mesh) return 0;
    const engine::Vector3 c = mesh->bounds().center;
    const engine::Vector3 e = mesh->bounds().extents;
    std::array<engine::Vector3, 4> corners;
    if (2 * e.z <= 2 * e.x && 2 * e.z <= 2 * e.y) {
        corners = {engine::Vector3(c.x - e.x, c.y - e.y, c.z), engine::Vector3(c.x - e.x, c.y + e.y, c.z),
                   engine::Vector3(c.x + e.x, c.y + e.y, c.z), engine::Vector3(c.x + e.x, c.y - e.y, c.z)};
    } else if (2 * e.y <= 2 * e.x && 2 * e.y <= 2 * e.z) {
        corners = {engine::Vector3(c.x - e.x, c.y, c.z - e.z), engine::Vector3(c.x - e.x, c.y, c.z + e.z),
                   engine::Vector3(c.x + e.x, c.y, c.z + e.z), engine::Vector3(c.x + e.x, c.y, c.z - e.z)};
    } else {
        corners = {engine::Vector3(c.x, c.y - e.y, c.z - e.z), engine::Vector3(c.x, c.y - e.y, c.z + e.z),
                   engine::Vector3(c.x, c.y + e.y, c.z + e.z), engine::Vector3(c.x, c.y + e.y, c.z - e.z)};
    }
    std::array<engine::Vector2, 4> p;
    for (size_t i = 0; i < corners.size(); ++i) {
        const engine::Vector3 s = camera.WorldToScreenPoint(quadObj.transform().TransformPoint(corners[i]));
        // A corner level with the camera or behind it has no usable projection, so the whole
        // surface counts as 0. The negated test also catches NaN.
        if (!(s.z > 0)) return 0;
        p[i] = engine::Vector2(s.x, s.y);
    }
    // The quad is cut along the diagonal from p[0] to p[2]. Absolute values are needed because the
    // sign follows the winding, which flips when the card is seen from behind.
    const float area =
        std::fabs(GetTriangleArea(p[0], p[1], p[2])) + std::fabs(GetTriangleArea(p[0], p[2], p[3]));
    return static_cast<int>(std::nearbyint(area));  // the default rounding: halves to even
}

float AdScreenProportion::GetProportionOnScreen(int areaSize, int screenWidth, int screenHeight) {
    const int deviceHeight = engine::Screen::height();
    // Guards the divisions below; an unknown screen size yields a share of 0.
    if (deviceHeight <= 0 || screenWidth <= 0 || screenHeight <= 0) return 0;
    // Area grows with the square of the height ratio, hence k twice. An area of 20000 at device
    // height 1000, converted to a 1000 by 2000 screen, has k = 2 and becomes 80000, or 4 percent.
    const float k = static_cast<float>(screenHeight) / static_cast<float>(deviceHeight);
    const float scaled = std::nearbyint(k * (k * static_cast<float>(areaSize)));
    return scaled / static_cast<float>(screenWidth * screenHeight) * 100.f;
}

float AdScreenProportion::GetTriangleArea(const engine::Vector2& a, const engine::Vector2& b,
                                          const engine::Vector2& c) {
    // The result is signed: (0,0), (4,0), (0,3) gives 6, and swapping two corners gives -6.
    return (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y)) / 2;
}

std::string AdScreenProportion::ProportionsMessage(float phone, float tablet) {
    return "[InGameAds] Proportions : phone = " + Fixed2(phone) + "% tablet = " + Fixed2(tablet) + "%";
}

}  // namespace game
