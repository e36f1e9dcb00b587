/*
 * Checks how the scale factor follows from the screen size, and how anchors, pivot, offsets and
 * the parent's size place a rect. The scaler table runs ComputeScaleFactor on a bare CanvasScaler.
 * The RectTransform tests build widgets under the fixture's canvas at scale 0.5 and compare local
 * values in canvas units with world values in pixels. Several of them step a frame or force a
 * canvas update first, so that the layout is current when it is read.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"
#include "tests/support/CaseNames.h"

namespace engine::testing {
namespace {

struct ScaleCase {
    int width, height;
    CanvasScaler::ScreenMatchMode mode;
    // 0 follows the width ratio alone and 1 the height ratio alone. The Expand and Shrink rows
    // leave it at 0, and their test names omit it.
    float match;
    float expected;
};

class CanvasScalerTests : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScalerTests, ScaleFactorFollowsTheScreenAgainstTheReference) {
    const ScaleCase& c = GetParam();
    CanvasScaler scaler;
    scaler.screenMatchMode = c.mode;
    scaler.matchWidthOrHeight = c.match;
    EXPECT_NEAR(scaler.ComputeScaleFactor(static_cast<float>(c.width), static_cast<float>(c.height)),
                c.expected, 1e-4f);
}

using M = CanvasScaler::ScreenMatchMode;
// The row with match 0.5 expects the geometric mean of the two ratios, sqrt(1.0769 * 0.2321) =
// 0.5; a plain average would give 0.6545. Expand takes the smaller ratio and Shrink the larger.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScalerTests,
                         ::testing::Values(ScaleCase{624, 1344, M::MatchWidthOrHeight, 0, 0.5f},
                                           ScaleCase{1248, 2688, M::MatchWidthOrHeight, 0.7f, 1.f},
                                           ScaleCase{1242, 2688, M::MatchWidthOrHeight, 0, 0.9951923f},
                                           // landscape: width ratio 1.0769, height ratio 0.2321
                                           ScaleCase{1344, 624, M::MatchWidthOrHeight, 0, 1.076923f},
                                           ScaleCase{1344, 624, M::MatchWidthOrHeight, 1, 0.232143f},
                                           ScaleCase{1344, 624, M::MatchWidthOrHeight, 0.5f, 0.5f},
                                           ScaleCase{1344, 624, M::Expand, 0, 0.232143f},
                                           ScaleCase{1344, 624, M::Shrink, 0, 1.076923f}),
                         tvr::testing::NameFrom([](const ScaleCase& row) {
                             const char* mode = row.mode == M::Expand   ? " expand"
                                                : row.mode == M::Shrink ? " shrink"
                                                                        : " match ";
                             // The match value is part of the name because three rows share
                             // 1344x624 and the same mode, and gtest needs unique names.
                             return std::to_string(row.width) + "x" + std::to_string(row.height) + mode +
                                    (row.mode == M::MatchWidthOrHeight ? tvr::testing::Text(row.match) : "");
                         }));

class RectTransformTests : public UiFixture {};

TEST_F(RectTransformTests, ScaledCanvasCoversTheScreenInReferenceUnits) {
    StepFrames(1);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    RectTransform& rt = *canvasObject->GetComponent<RectTransform>();
    EXPECT_EQ(rt.rect().size(), Vector2(1248, 2688));
    EXPECT_EQ(rt.GetWorldRect(), (engine::Rect{0, 0, 624, 1344}));
    // Doubling the resolution brings the scale to 1, so the world rect grows to the reference size
    // once a frame has run.
    Screen::SetResolution(1248, 2688);
    StepFrames(1);
    EXPECT_EQ(rt.GetWorldRect(), (engine::Rect{0, 0, 1248, 2688}));
}

TEST_F(RectTransformTests, AnchorsPivotAndOffsetsPlaceTheRectInItsParent) {
    RectTransform* panel = Rect("Panel", nullptr, {624, 1344}, {400, 200});  // centred
    GameObject* childObject = GameObject::Create("Child", &panel->transform());
    RectTransform& child = EnsureRectTransform(*childObject);
    child.SetAnchors({0, 0}, {1, 1});  // stretch, 10 units in on the left and bottom, 20 on the right and top
    child.SetOffsetMin({10, 10});
    child.SetOffsetMax({-20, -20});
    // Between stretched anchors the size is the parent's less the insets: 400 - 10 - 20 = 370 and
    // 200 - 10 - 20 = 170.
    EXPECT_EQ(child.rect().size(), Vector2(370, 170));
    Canvas::ForceUpdateCanvases();
    // Panel spans canvas x 424..824, y 1244..1444; the child 434..804, 1254..1424; pixels are halves.
    EXPECT_EQ(child.GetWorldRect(), (engine::Rect{217, 627, 185, 85}));

    GameObject* cornerObject = GameObject::Create("Corner", &panel->transform());
    RectTransform& corner = EnsureRectTransform(*cornerObject);
    // Anchor and pivot both sit at the top right, so the rect hangs from the panel's corner (824,
    // 1444). The -5 offset puts its own corner at (819, 1439), and its 50 x 30 size puts the
    // bottom left at (769, 1409).
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetPivot({1, 1});
    corner.SetSizeDelta({50, 30});
    corner.SetAnchoredPosition({-5, -5});
    auto c = corner.GetWorldCorners();
    EXPECT_EQ(Vector2(c[2].x, c[2].y), Px({819, 1439})) << "top-right corner 5 units inside the panel's";
    EXPECT_EQ(Vector2(c[0].x, c[0].y), Px({769, 1409}));
}

TEST_F(RectTransformTests, TransformMovedByOtherCodeIsReadBackAsAnchoredPosition) {
    RectTransform* rt = Rect("Moved", nullptr, {100, 100}, {10, 10});
    Canvas::ForceUpdateCanvases();
    // Moving relative to the current local position keeps the test independent of where the
    // parent's local origin lies: (100, 100) + (30, -20) = (130, 80).
    Vector3 p = rt->transform().localPosition();
    rt->transform().SetLocalPosition(p + Vector3(30, -20, 0));  // what a move tween does
    EXPECT_EQ(rt->anchoredPosition(), Vector2(130, 80));
    StepFrames(1);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(130, 80)) << "the layout pass must not undo the move";
    EXPECT_EQ(rt->GetWorldRect().center(), Px({130, 80}));
}

TEST_F(RectTransformTests, ParentResizeMovesAnchoredChildren) {
    RectTransform* panel = Rect("Panel", nullptr, {500, 500}, {200, 200});
    GameObject* o = GameObject::Create("TopRight", &panel->transform());
    RectTransform& rt = EnsureRectTransform(*o);
    rt.SetAnchors({1, 1}, {1, 1});
    // With zero size the centre is the anchor point itself. Widening the panel moves its right
    // edge from 600 to 500 + 400 / 2 = 700, while the top stays at 500 + 200 / 2 = 600.
    rt.SetSizeDelta({0, 0});
    panel->SetSizeDelta({400, 200});
    StepFrames(1);
    EXPECT_EQ(rt.GetWorldRect().center(), Px({700, 600}));
    EXPECT_EQ(rt.anchoredPosition(), Vector2(0, 0));
}

}  // namespace
}  // namespace engine::testing
