#include "engine/render/ImageFill.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// The fills are by angle, so the area shown equals the amount only at multiples of 45
// degrees; the table sticks to those and the sweep's edge is checked separately.

// Area of a triangle fan (first point is the pivot).
float FanArea(const std::vector<Vector2>& fan) {
    float area = 0;
    for (size_t i = 1; i + 1 < fan.size(); ++i) {
        Vector2 a = fan[i] - fan[0], b = fan[i + 1] - fan[0];
        area += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    return area;
}

struct FillCase {
    const char* name;
    Image::FillMethod method;
    float amount;
    int origin;
    bool clockwise;
};

class ImageFillTests : public ::testing::TestWithParam<FillCase> {};

TEST_P(ImageFillTests, ShownAreaIsTheFillAmountAndStaysInTheRect) {
    const FillCase& c = GetParam();
    std::vector<Vector2> fan = ImageFillFan(Image::Type::Filled, c.method, c.amount, c.origin, c.clockwise);
    EXPECT_NEAR(FanArea(fan), c.amount, 1e-4f);
    for (const Vector2& p : fan) {
        EXPECT_GE(p.x, 0.f);
        EXPECT_LE(p.x, 1.f);
        EXPECT_GE(p.y, 0.f);
        EXPECT_LE(p.y, 1.f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Methods, ImageFillTests,
    ::testing::Values(FillCase{"horizontal_left", Image::FillMethod::Horizontal, 0.3f, 0, true},
                      FillCase{"vertical_top", Image::FillMethod::Vertical, 0.6f, 1, true},
                      FillCase{"radial90", Image::FillMethod::Radial90, 0.5f, 0, true},
                      FillCase{"radial90_ccw_corner2", Image::FillMethod::Radial90, 0.5f, 2, false},
                      FillCase{"radial180", Image::FillMethod::Radial180, 0.5f, 0, true},
                      FillCase{"radial180_ccw_right", Image::FillMethod::Radial180, 0.5f, 3, false},
                      FillCase{"radial360_quarter", Image::FillMethod::Radial360, 0.25f, 0, true},
                      FillCase{"radial360_three_eighths", Image::FillMethod::Radial360, 0.375f, 2, true},
                      FillCase{"radial360_ccw_most", Image::FillMethod::Radial360, 0.875f, 3, false},
                      FillCase{"full", Image::FillMethod::Radial360, 1.f, 0, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ImageFillEdges, FillSideFollowsOriginAndEmptyFillShowsNothing) {
    auto left = ImageFillFan(Image::Type::Filled, Image::FillMethod::Horizontal, 0.25f, 0, true);
    auto right = ImageFillFan(Image::Type::Filled, Image::FillMethod::Horizontal, 0.25f, 1, true);
    for (const Vector2& p : left) EXPECT_LE(p.x, 0.25f + 1e-6f);
    for (const Vector2& p : right) EXPECT_GE(p.x, 0.75f - 1e-6f);

    EXPECT_TRUE(ImageFillFan(Image::Type::Filled, Image::FillMethod::Radial360, 0, 0, true).empty());
    // other image types ignore the fill settings
    EXPECT_NEAR(FanArea(ImageFillFan(Image::Type::Simple, Image::FillMethod::Horizontal, 0, 0, true)), 1.f,
                1e-6f);

    // the swept edge points along the fill's angle: 3.6 degrees clockwise from the top
    auto sliver = ImageFillFan(Image::Type::Filled, Image::FillMethod::Radial360, 0.01f, 2, true);
    Vector2 edge = sliver.back() - Vector2(0.5f, 0.5f);
    EXPECT_NEAR(std::atan2(edge.x, edge.y) * kRad2Deg, 3.6f, 1e-3f);
    auto back = ImageFillFan(Image::Type::Filled, Image::FillMethod::Radial360, 0.01f, 2, false);
    edge = back.back() - Vector2(0.5f, 0.5f);
    EXPECT_NEAR(std::atan2(edge.x, edge.y) * kRad2Deg, -3.6f, 1e-3f);

    // a clockwise quarter from the top covers the top-right quadrant
    auto quarter = ImageFillFan(Image::Type::Filled, Image::FillMethod::Radial360, 0.25f, 2, true);
    for (const Vector2& p : quarter) {
        EXPECT_GE(p.x, 0.5f - 1e-6f);
        EXPECT_GE(p.y, 0.5f - 1e-6f);
    }
}

}  // namespace
}  // namespace engine
