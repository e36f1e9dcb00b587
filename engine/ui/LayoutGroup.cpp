/*
 * Measures UI objects and places the children of layout groups in rows, columns or grids.
 * LayoutUtility answers size queries and caches preferred sizes for one pass, so BeginPass has to
 * run before sizes that may have changed are read again. A group's PreferredSize asks its
 * children, which may be groups themselves, so measuring recurses down the tree. SetLayout works
 * from the group's current rect and writes each child through SetChildAlongAxis, with positions
 * counted from the left and top edges. The decoder at the end reads a padding value from data.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <typeinfo>

#include "engine/core/FieldDecoders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiParts.h"

namespace engine {
namespace {

// A disabled element counts as absent, so its ignoreLayout and sizes have no effect.
LayoutElement* ActiveElement(RectTransform& rect) {
    LayoutElement* e = PartsOf(rect.gameObject()).element;
    return e && e->enabled() ? e : nullptr;
}

// Vertical alignment is taken from the top because layout positions run downwards, unlike the
// rect's y axis.
float AlignmentOnAxis(TextAnchor a, int axis) {
    return axis == 0 ? HorizontalFraction(a) : VerticalFractionFromTop(a);
}

}  // namespace

// ---------------------------------------------------------------- LayoutUtility

namespace {
// Stamp of the current pass. Raising it makes the preferred sizes cached under the previous stamp
// stale without visiting any rect.
uint64_t gLayoutPass = 1;
}

void LayoutUtility::BeginPass() {
    ++gLayoutPass;
}

// Each axis has its own bit in _preferredKnown (1 for x, 2 for y) and is computed at most once per
// pass. This keeps nested groups from measuring their subtrees again for each ancestor, but a size
// that changes after it was read shows up only in the next pass.
float LayoutUtility::GetPreferredSize(RectTransform& rect, int axis) {
    if (rect._layoutPass != gLayoutPass) {
        rect._layoutPass = gLayoutPass;
        rect._preferredKnown = 0;
    }
    unsigned bit = 1u << axis;
    if (!(rect._preferredKnown & bit)) {
        rect._preferred[axis] = ComputePreferredSize(rect, axis);
        rect._preferredKnown |= bit;
    }
    return rect._preferred[axis];
}

// The first source that applies wins: an enabled element with a set size, then a group, a text, an
// image with a sprite, and last the rect's present size. Each axis is decided separately, so an
// element that sets only the width leaves the height to the content.
float LayoutUtility::ComputePreferredSize(RectTransform& rect, int axis) {
    const UiParts& parts = PartsOf(rect.gameObject());
    LayoutElement* element = parts.element;
    LayoutGroup* group = parts.group;
    Text* text = parts.text;
    Image* image = parts.image;
    if (element && element->enabled()) {
        float p = axis == 0 ? element->preferredWidth : element->preferredHeight;
        // The minimum wins over a smaller preferred size: preferred 50 with minimum 80 gives 80.
        if (p >= 0) return std::max(p, GetMinSize(rect, axis));
    }
    if (group && group->enabled()) return group->PreferredSize(rect, axis);
    if (text && text->enabled()) return text->MeasureAt(text->fontSize)[axis];
    if (image && image->enabled() && image->sprite) return image->nativeSize()[axis];
    return rect.rect().size()[axis];
}

float LayoutUtility::GetMinSize(RectTransform& rect, int axis) {
    // The unset value -1 is raised to 0 here, so callers do not meet negative sizes.
    if (LayoutElement* e = ActiveElement(rect)) return std::max(0.f, axis == 0 ? e->minWidth : e->minHeight);
    return 0;
}

float LayoutUtility::GetFlexibleSize(RectTransform& rect, int axis) {
    if (LayoutElement* e = ActiveElement(rect))
        return std::max(0.f, axis == 0 ? e->flexibleWidth : e->flexibleHeight);
    return 0;
}

// ---------------------------------------------------------------- LayoutGroup

void LayoutGroup::Describe(TypeInfo<LayoutGroup>& type) {
    type.Name("LayoutGroup")
        .Field("padding", &LayoutGroup::padding)
        .Field("childAlignment", &LayoutGroup::childAlignment, {{"enum", "int"}});
}

// The result follows sibling order, which sets the order of placement. Measuring and placing both
// start from this list, so they agree on which children count.
std::vector<RectTransform*> LayoutGroup::LayoutChildren(RectTransform& self) const {
    std::vector<RectTransform*> out;
    Transform& t = self.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.GetChild(i)->gameObject();
        if (!child.activeInHierarchy()) continue;
        RectTransform* rt = PartsOf(child).rect;
        if (!rt) continue;
        if (LayoutElement* e = ActiveElement(*rt); e && e->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

// Places the child with its near edge `pos` from the parent's left or top. Both anchors move to
// that edge (0 on x, 1 on y, as y points up), so sizeDelta is the size itself. With pos 10, size
// 40 and pivot 0.5, the anchored position is 30 on x and -30 on y. The other axis keeps its
// values.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    Vector2 amin = child.anchorMin(), amax = child.anchorMax();
    amin[axis] = amax[axis] = axis == 0 ? 0.f : 1.f;
    Vector2 sd = child.sizeDelta();
    sd[axis] = size;
    Vector2 ap = child.anchoredPosition();
    ap[axis] = axis == 0 ? pos + size * child.pivot()[axis] : -pos - size * (1 - child.pivot()[axis]);
    child.SetLayout(amin, amax, sd, ap);
}

void LayoutGroup::SetChildPositionAlongAxis(RectTransform& child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, child.rect().size()[axis]);
}

// requiredSize excludes padding, which is added here. In a 200 wide rect with padding 10 on both
// sides and 100 required, the surplus is 80; an alignment fraction of 0.5 gives 10 + 40 = 50. A
// negative surplus moves the content out past the near edge by the same fraction.
float LayoutGroup::StartOffset(RectTransform& self, int axis, float requiredSize) const {
    float required = requiredSize + (axis == 0 ? padding.horizontal() : padding.vertical());
    float available = self.rect().size()[axis];
    float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) +
           surplus * AlignmentOnAxis(childAlignment, axis);
}

// ---------------------------------------------------------------- horizontal / vertical

void HorizontalOrVerticalLayoutGroup::Describe(TypeInfo<HorizontalOrVerticalLayoutGroup>& type) {
    type.Name("HorizontalOrVerticalLayoutGroup")
        .Base<LayoutGroup>()
        .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
}

namespace {
struct ChildSizes {
    float min, preferred, flexible;
};
// A child the group does not control has its present size as both minimum and preferred.
// Force-expand gives a flexible weight of at least 1, so children without a larger weight share
// spare space equally.
ChildSizes SizesOf(RectTransform& child, int axis, bool control, bool expand) {
    ChildSizes s{};
    if (!control) {
        s.min = s.preferred = child.rect().size()[axis];
        s.flexible = 0;
    } else {
        s.min = LayoutUtility::GetMinSize(child, axis);
        s.preferred = std::max(s.min, LayoutUtility::GetPreferredSize(child, axis));
        s.flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (expand) s.flexible = std::max(s.flexible, 1.f);
    return s;
}
}  // namespace

float HorizontalOrVerticalLayoutGroup::PreferredSize(RectTransform& self, int axis) {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    // True for x in a row and for y in a column; along this axis children are summed, across it
    // the largest one counts.
    bool mainAxis = (axis == 1) == _vertical;
    auto children = LayoutChildren(self);
    float total = 0;
    for (RectTransform* c : children) {
        float p = SizesOf(*c, axis, control, expand).preferred;
        total = mainAxis ? total + p : std::max(total, p);
    }
    // Gaps lie only between children: three of 50 with spacing 10 need 170 before padding.
    if (mainAxis && !children.empty()) total += spacing * static_cast<float>(children.size() - 1);
    return total + static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
}

void HorizontalOrVerticalLayoutGroup::SetLayout(RectTransform& self) {
    auto children = LayoutChildren(self);
    if (children.empty()) return;
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    Vector2 size = self.rect().size();
    // Widths are written before heights, so a height first measured in the second round, such as
    // that of a nested flexible grid, can use the new width.
    for (int axis = 0; axis < 2; ++axis) {
        bool control = axis == 0 ? childControlWidth : childControlHeight;
        bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
        float alignment = AlignmentOnAxis(childAlignment, axis);
        bool mainAxis = (axis == 1) == _vertical;
        float paddingOnAxis = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
        if (!mainAxis) {
            float inner = size[axis] - paddingOnAxis;
            for (RectTransform* c : children) {
                ChildSizes s = SizesOf(*c, axis, control, expand);
                // A child with flexible weight may fill the inner size, others stop at their
                // preferred size. In a rect of 120 with padding 20 in total, a child of 40 gets
                // 100 with force-expand and 40 without.
                float required = mathf::Clamp(inner, s.min, s.flexible > 0 ? size[axis] : s.preferred);
                float start = StartOffset(self, axis, required);
                if (control) {
                    SetChildAlongAxis(*c, axis, start, required);
                } else {
                    float own = c->rect().size()[axis];
                    // An uncontrolled child keeps its size and is aligned within its slot: a child
                    // of 40 in a slot of 100 moves by 30 at fraction 0.5.
                    SetChildAlongAxis(*c, axis, start + (required - own) * alignment, own);
                }
            }
            continue;
        }
        float preferredTotal = PreferredSize(self, axis);
        float flexibleTotal = 0;
        std::vector<ChildSizes> sizes;
        for (RectTransform* c : children) {
            sizes.push_back(SizesOf(*c, axis, control, expand));
            flexibleTotal += sizes.back().flexible;
        }
        float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
        float perFlexible = 0;
        // Spare space goes to flexible children by weight. Two children of 100 with spacing 20 in
        // a width of 320 leave 100, so at weight 1 each they get 150 and start at 0 and 170. With
        // no surplus, children keep their preferred sizes from the near padding onwards.
        float surplus = size[axis] - preferredTotal;
        if (surplus > 0) {
            if (flexibleTotal == 0)
                pos = StartOffset(self, axis, preferredTotal - paddingOnAxis);
            else
                perFlexible = surplus / flexibleTotal;
        }
        for (size_t i = 0; i < children.size(); ++i) {
            RectTransform& c = *children[i];
            float childSize = sizes[i].preferred + perFlexible * sizes[i].flexible;
            if (control) {
                SetChildAlongAxis(c, axis, pos, childSize);
            } else {
                float own = c.rect().size()[axis];
                SetChildAlongAxis(c, axis, pos + (childSize - own) * alignment, own);
            }
            // Advances by the slot rather than the child's own size, so force-expand spreads
            // uncontrolled children apart.
            pos += childSize + spacing;
        }
    }
}

// ---------------------------------------------------------------- grid

void GridLayoutGroup::Describe(TypeInfo<GridLayoutGroup>& type) {
    type.Name("GridLayoutGroup")
        .Base<LayoutGroup>()
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("startCorner", &GridLayoutGroup::startCorner, {{"enum", "int"}})
        .Field("startAxis", &GridLayoutGroup::startAxis, {{"enum", "int"}})
        .Field("constraint", &GridLayoutGroup::constraint, {{"enum", "int"}})
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

namespace {
int CeilDiv(int a, int b) {
    // Rounds up, so a partly filled line counts in full: 7 children in lines of 3 give (7 + 2) / 3
    // = 3.
    return b <= 0 ? a : (a + b - 1) / b;
}
int FitCount(float available, float cell, float gap) {
    if (cell + gap <= 0) return INT_MAX;
    // n cells need only n - 1 gaps, so one gap is added to the space: 320 with cells of 100 and
    // gap 10 gives 330 / 110 = 3. The small extra keeps rounding from losing a cell that fits
    // exactly, and at least one cell is reported even when none fits.
    return std::max(1, static_cast<int>(std::floor((available + gap + 0.001f) / (cell + gap))));
}
}  // namespace

void GridLayoutGroup::CellCounts(RectTransform& self, int n, int& columns, int& rows) const {
    // A constraint count below 1 is treated as 1, which also keeps the divisions below valid.
    int count = std::max(1, constraintCount);
    Vector2 size = self.rect().size();
    columns = rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        columns = count;
        if (n > columns) rows = CeilDiv(n, columns);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = count;
        if (n > rows) columns = CeilDiv(n, rows);
    } else {
        // When flexible, both counts say what fits in the rect and ignore n; SetLayout cuts them
        // down to what the children use.
        columns = FitCount(size.x - static_cast<float>(padding.horizontal()), cellSize.x, spacing.x);
        rows = FitCount(size.y - static_cast<float>(padding.vertical()), cellSize.y, spacing.y);
    }
}

float GridLayoutGroup::PreferredSize(RectTransform& self, int axis) {
    int n = static_cast<int>(LayoutChildren(self).size());
    int count = std::max(1, constraintCount);
    int cells;
    if (axis == 0) {
        if (constraint == Constraint::FixedColumnCount)
            cells = count;
        else if (constraint == Constraint::FixedRowCount)
            cells = CeilDiv(n, count);
        else
            cells = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        // Each cell brings one gap and the last is taken off: 3 cells of 100 with spacing 10 need
        // 330 - 10 = 320.
        return static_cast<float>(padding.horizontal()) +
               (cellSize.x + spacing.x) * static_cast<float>(cells) - spacing.x;
    }
    if (constraint == Constraint::FixedColumnCount)
        cells = CeilDiv(n, count);
    else if (constraint == Constraint::FixedRowCount)
        cells = count;
    else
        cells = CeilDiv(
            n, FitCount(self.rect().width - static_cast<float>(padding.horizontal()), cellSize.x, spacing.x));
    return static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * static_cast<float>(cells) -
           spacing.y;
}

void GridLayoutGroup::SetLayout(RectTransform& self) {
    auto children = LayoutChildren(self);
    int n = static_cast<int>(children.size());
    if (n == 0) return;
    int columns, rows;
    CellCounts(self, n, columns, rows);
    // Splits the corner value into two flags, right (1) and lower (1): LowerLeft is 2, giving x 0
    // and y 1.
    int cornerX = static_cast<int>(startCorner) % 2;
    int cornerY = static_cast<int>(startCorner) / 2;
    int perMainAxis, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        perMainAxis = columns;
        // Counts only the cells in use, so alignment and mirroring work on the filled block: 2
        // children in a grid fixed at 3 columns give a block 2 wide.
        actualX = std::clamp(columns, 1, n);
        actualY = std::clamp(rows, 1, CeilDiv(n, perMainAxis));
    } else {
        perMainAxis = rows;
        actualY = std::clamp(rows, 1, n);
        actualX = std::clamp(columns, 1, CeilDiv(n, perMainAxis));
    }
    Vector2 required{actualX * cellSize.x + (actualX - 1) * spacing.x,
                     actualY * cellSize.y + (actualY - 1) * spacing.y};
    Vector2 start{StartOffset(self, 0, required.x), StartOffset(self, 1, required.y)};
    for (int i = 0; i < n; ++i) {
        int x, y;
        if (startAxis == Axis::Horizontal) {
            x = i % perMainAxis;
            y = i / perMainAxis;
        } else {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        // Mirrors the index for right and lower corners. In rows of 3, child 3 falls at x 0, y 1;
        // starting from UpperRight, its x becomes 3 - 1 - 0 = 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        // The cell size is imposed on both axes, so the children's own minimum, preferred and
        // flexible sizes play no part in a grid.
        SetChildAlongAxis(*children[static_cast<size_t>(i)], 0, start.x + (cellSize.x + spacing.x) * x,
                          cellSize.x);
        SetChildAlongAxis(*children[static_cast<size_t>(i)], 1, start.y + (cellSize.y + spacing.y) * y,
                          cellSize.y);
    }
}

// Accepts an array of four in the order left, right, top, bottom, or an object with those keys.
bool DecodeValue(const DataValue& value, RectOffset& out, std::string& error) {
    RectOffset offset;
    if (value.IsArray()) {
        if (value.Size() != 4) {
            error = "expected [left, right, top, bottom], got " + value.Dump();
            return false;
        }
        int* sides[] = {&offset.left, &offset.right, &offset.top, &offset.bottom};
        for (size_t i = 0; i < 4; ++i) {
            if (!DecodeAs(value[i], *sides[i], error)) {
                // Adds the index to the message, so the error tells which of the four values was
                // refused.
                error = Str("element ", i, ": ", error);
                return false;
            }
        }
    } else {
        if (!ObjectWithKeys(value, {"left", "right", "top", "bottom"}, error)) return false;
        if (!ReadMember(value, "left", offset.left, error) ||
            !ReadMember(value, "right", offset.right, error) ||
            !ReadMember(value, "top", offset.top, error) ||
            !ReadMember(value, "bottom", offset.bottom, error))
            return false;
    }
    // Written only after every side has been read, so a failed decode leaves `out` as it was.
    out = offset;
    return true;
}

}  // namespace engine
