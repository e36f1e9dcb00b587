#pragma once

#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in cells of cellSize, filled from startCorner along startAxis. The grid's
// column (or row) count is fixed by the constraint or, when Flexible, as many as fit.
class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Corner : int { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    friend constexpr std::string_view EnumNames(Corner) {
        return "UpperLeft UpperRight LowerLeft LowerRight";
    }
    enum class Axis : int { Horizontal = 0, Vertical = 1 };
    friend constexpr std::string_view EnumNames(Axis) { return "Horizontal Vertical"; }
    enum class Constraint : int { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
    friend constexpr std::string_view EnumNames(Constraint) {
        return "Flexible FixedColumnCount FixedRowCount";
    }
    static void Describe(TypeInfo<GridLayoutGroup>& type);

    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void SetLayout(RectTransform& self) override;
    float PreferredSize(RectTransform& self, int axis) override;
    // Columns and rows used for `childCount` children in `self`'s current rect.
    void CellCounts(RectTransform& self, int childCount, int& columns, int& rows) const;
};

}  // namespace engine
