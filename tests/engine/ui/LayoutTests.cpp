/*
 * Checks where the layout groups place their children and how a scroll view moves content that
 * sizes itself. Each test builds a parent with a group and some children, steps a frame so that
 * the layout pass runs, and then reads the children's rectangles. These are measured from the
 * parent's top left corner with y down, so the expected numbers can be added up from padding,
 * sizes and spacing. Several tests change a child after the first pass and step again, to show
 * that the next pass takes the change into account.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTestDriver.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

class LayoutTests : public UiFixture {
protected:
    // A parent of `size` centred at (624, 1344) with `count` 50 x 40 children.
    std::vector<RectTransform*> Children(RectTransform* parent, int count) {
        std::vector<RectTransform*> out;
        // The children start at the same position, so any difference between them afterwards comes
        // from the layout group.
        for (int i = 0; i < count; ++i) out.push_back(Rect("Item", &parent->transform(), {0, 0}, {50, 40}));
        return out;
    }
    // A child's rect in its parent's space measured from the parent's top-left, y down.
    static engine::Rect FromTopLeft(RectTransform* child) {
        // Corner 0 is the lower left, 1 the upper left and 2 the upper right. World y points up,
        // so the child's top is subtracted from the parent's top to get a distance that grows
        // downwards.
        RectTransform* p = child->parentRect();
        auto c = child->GetWorldCorners();
        auto pc = p->GetWorldCorners();
        // Screen pixels are half canvas units.
        return {(c[1].x - pc[1].x) * 2, (pc[1].y - c[1].y) * 2, (c[2].x - c[1].x) * 2, (c[1].y - c[0].y) * 2};
    }
};

TEST_F(LayoutTests, GridOfFiveInTwoColumnsSkipsTheInactiveChild) {
    RectTransform* content = Rect("Content", nullptr, {624, 1344}, {800, 1000});
    auto* grid = content->gameObject().AddComponent<GridLayoutGroup>();
    grid->cellSize = {300, 355};
    grid->spacing = {20, 10};
    // The order is left, right, top, bottom.
    grid->padding = {10, 10, 5, 5};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    auto items = Children(content, 5);
    items[1]->gameObject().SetActive(false);
    StepFrames(1);
    // The second column starts at 10 + 300 + 20 = 330 and the second row at 5 + 355 + 10 = 370.
    // The inactive child leaves no gap: the third item takes the second cell.
    const engine::Rect expected[] = {
        {10, 5, 300, 355}, {330, 5, 300, 355}, {10, 370, 300, 355}, {330, 370, 300, 355}};
    const int active[] = {0, 2, 3, 4};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(FromTopLeft(items[static_cast<size_t>(active[i])]), expected[i]) << "cell " << i;
    // Axis 1 is the height. Four active children in two columns make two rows, so the sum is 730.
    EXPECT_FLOAT_EQ(grid->PreferredSize(*content, 1), 5 + 355 + 10 + 355 + 5);
}

// Filling starts at the lower right and runs vertically. The second item therefore goes above the
// first, and the third begins the next column to the left, again at the bottom.
TEST_F(LayoutTests, GridStartCornerAndAxisChangeTheFillOrder) {
    RectTransform* content = Rect("Content", nullptr, {624, 1344}, {200, 200});
    auto* grid = content->gameObject().AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 100};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    grid->startCorner = GridLayoutGroup::Corner::LowerRight;
    grid->startAxis = GridLayoutGroup::Axis::Vertical;
    auto items = Children(content, 3);
    StepFrames(1);
    EXPECT_EQ(FromTopLeft(items[0]), (engine::Rect{100, 100, 100, 100}));
    EXPECT_EQ(FromTopLeft(items[1]), (engine::Rect{100, 0, 100, 100}));
    EXPECT_EQ(FromTopLeft(items[2]), (engine::Rect{0, 100, 100, 100}));
}

TEST_F(LayoutTests, VerticalGroupStacksActiveChildrenWithSpacingAndAlignment) {
    RectTransform* column = Rect("Column", nullptr, {624, 1344}, {300, 500});
    auto* group = column->gameObject().AddComponent<VerticalLayoutGroup>();
    group->spacing = 10;
    group->padding = {0, 0, 20, 0};
    group->childAlignment = TextAnchor::UpperCenter;
    // With expansion off, the children keep their place in the stack and spare height is not
    // spread between them.
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    auto items = Children(column, 3);
    items[0]->gameObject().SetActive(false);
    StepFrames(1);
    // Centred, a 50 wide child in 300 starts at (300 - 50) / 2 = 125. The first active child sits
    // below the top padding of 20, and the next at 20 + 40 + 10 = 70.
    EXPECT_EQ(FromTopLeft(items[1]), (engine::Rect{125, 20, 50, 40}));
    EXPECT_EQ(FromTopLeft(items[2]), (engine::Rect{125, 70, 50, 40}));
    items[0]->gameObject().SetActive(true);
    StepFrames(1);
    // With the first child back, two children and two gaps lie above this one: 20 + 2 * (40 + 10)
    // = 120.
    EXPECT_EQ(FromTopLeft(items[2]), (engine::Rect{125, 120, 50, 40})) << "re-laid out once it is active";
}

TEST_F(LayoutTests, HorizontalGroupControllingWidthsSharesTheSpace) {
    RectTransform* row = Rect("Row", nullptr, {624, 1344}, {420, 100});
    auto* group = row->gameObject().AddComponent<HorizontalLayoutGroup>();
    group->spacing = 10;
    group->padding = {10, 10, 0, 0};
    // Controlling the size lets the group set the children's widths and heights; expanding makes
    // them share the space that is left.
    group->childControlWidth = group->childControlHeight = true;
    group->childForceExpandWidth = group->childForceExpandHeight = true;
    auto items = Children(row, 3);
    StepFrames(1);
    // Preferred 50 each; the 230 left over is shared equally: 126.67 wide each.
    EXPECT_NEAR(FromTopLeft(items[1]).x, 10 + 126.6667f + 10, 1e-3);
    EXPECT_NEAR(FromTopLeft(items[2]).width, 126.6667f, 1e-3);
    // There is no vertical padding, so the children are stretched from 40 to the full height of
    // the row.
    EXPECT_NEAR(FromTopLeft(items[2]).height, 100, 1e-3);
}

// The layout keeps which components of an object are UI parts: one added or removed after a
// pass must count in the next.
TEST_F(LayoutTests, AComponentAddedOrRemovedAfterAPassCountsInTheNext) {
    RectTransform* row = Rect("Row", nullptr, {624, 1344}, {420, 100});
    auto* group = row->gameObject().AddComponent<HorizontalLayoutGroup>();
    group->spacing = 10;
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    auto items = Children(row, 2);
    StepFrames(1);
    // The second item follows the first after 50 + 10 = 60 units. This is the value to which the
    // layout must return at the end.
    EXPECT_NEAR(FromTopLeft(items[1]).x, 60, 1e-3);
    auto* element = items[0]->gameObject().AddComponent<LayoutElement>();
    element->ignoreLayout = true;
    StepFrames(1);
    EXPECT_NEAR(FromTopLeft(items[1]).x, 0, 1e-3) << "the first item left the layout";
    // Removed at once, so the component is already gone when the next pass runs.
    DestroyImmediate(element);
    StepFrames(1);
    EXPECT_NEAR(FromTopLeft(items[1]).x, 60, 1e-3) << "back once its element is gone";
}

// Ten rows of 100 make content 1000 high in a view of 300, which leaves 700 to scroll. The later
// positions follow from that range.
TEST_F(LayoutTests, ContentSizeFitterGrowsToItsGroupAndScrollRectMovesIt) {
    RectTransform* view = Rect("Scroll", nullptr, {624, 1344}, {400, 300});
    auto* scroll = view->gameObject().AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    view->gameObject().AddComponent<Image>();
    GameObject* contentObject = GameObject::Create("Content", &view->transform());
    RectTransform& content = EnsureRectTransform(*contentObject);
    // Anchored to the view's top edge and stretched across its width, with the pivot at the top.
    // Growth then goes downwards, and the anchored y is the distance scrolled from the top.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 0});
    auto* group = contentObject->AddComponent<VerticalLayoutGroup>();
    group->childForceExpandHeight = false;
    contentObject->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = &content;
    int clicks = 0;
    for (int i = 0; i < 10; ++i) MakeButton("Row", {0, 0}, {400, 100}, &clicks, &content.transform());
    StepFrames(1);
    EXPECT_FLOAT_EQ(content.rect().height, 1000);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4) << "starts at the top";
    // Drag up by 200 canvas units starting on a row: the list scrolls and the row is not clicked.
    Vector2 start = *UiTestDriver::ScreenCentre("Canvas/Scroll");
    UiTestDriver::Drag(start, start + Px({0, 200}));
    StepFrames(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(content.anchoredPosition().y, 200, 1e-3);
    // The position runs from 1 at the top to 0 at the bottom, so 200 of 700 units scrolled gives
    // about 0.714.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 200.f / 700.f, 1e-4);
    // Takes effect without a frame: the content is at the far end, 700, straight away.
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content.anchoredPosition().y, 700, 1e-3);
    UiTestDriver::Drag(start, start + Px({0, 500}));
    StepFrames(1);
    EXPECT_NEAR(content.anchoredPosition().y, 700, 1e-3) << "clamped at the bottom";
}

}  // namespace
}  // namespace engine::testing
