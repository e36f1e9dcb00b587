#pragma once

#include <string>

#include "engine/core/Math.h"
#include "game/core/QVBehaviour.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

// A measuring tool of test builds: for every in-game ad surface of the scene, how much of
// a phone (1242 x 2688) and a tablet (2048 x 2732) screen it covers, one log line each
// (information at 1.5 % or more on both, an error otherwise). Measures on every entry into
// the home screen and on each press of the P key; store builds switch it off at creation.
class AdScreenProportion : public QVBehaviour {
public:
    static void Describe(engine::TypeInfo<AdScreenProportion>& type) {
        type.Name("AdScreenProportion").Base<QVBehaviour>();
    }

    static constexpr int kPhoneWidth = 1242;
    static constexpr int kPhoneHeight = 2688;
    static constexpr int kTabletWidth = 2048;
    static constexpr int kTabletHeight = 2732;
    static constexpr float kThresholdPercent = 1.5f;

    void Awake() override;
    void Update() override;

    // The screen area of one surface in whole pixels through `camera`: its mesh bounds' face
    // across the thinnest axis, projected; 0 without a mesh or with a corner on or behind
    // the camera.
    static int GetQuadScreenPixelArea(const engine::GameObject& quadObj, const engine::Camera& camera);
    // `areaSize` pixels of this device's screen as a percentage of a reference screen, the
    // area scaled by the square of the reference height over the device's.
    static float GetProportionOnScreen(int areaSize, int screenWidth, int screenHeight);
    // The signed area of a screen triangle.
    static float GetTriangleArea(const engine::Vector2& a, const engine::Vector2& b,
                                 const engine::Vector2& c);
    // The log line for the two figures, in fixed point with two decimals whatever the locale.
    static std::string ProportionsMessage(float phone, float tablet);

private:
    void GetAdsProportions();
};

}  // namespace game
