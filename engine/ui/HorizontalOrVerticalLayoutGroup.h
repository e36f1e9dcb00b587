#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Lays children out in a row (horizontal) or a column (vertical), spacing apart.
// childControlWidth/Height: the group sets the children's sizes (preferred size, grown to
// fill with childForceExpand); otherwise children keep their sizes and force-expand only
// spreads them.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    static void Describe(TypeInfo<HorizontalOrVerticalLayoutGroup>& type);

    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool reverseArrangement = false;

    void SetLayout(RectTransform& self) override;
    float PreferredSize(RectTransform& self, int axis) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}

private:
    bool _vertical;
};

}  // namespace engine
