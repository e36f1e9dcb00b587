#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

// Inner margins of a layout group, in canvas units.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

class DataValue;
// {"left", "right", "top", "bottom"} (absent: 0) or [left, right, top, bottom].
bool DecodeValue(const DataValue& value, RectOffset& out, std::string& error);

// Base of the layout groups: places the object's active children (inactive ones and
// those whose LayoutElement says ignoreLayout are skipped) inside its rect. The UI pass
// runs every group before pointer events and after LateUpdate.
class LayoutGroup : public Behaviour {
public:
    static void Describe(TypeInfo<LayoutGroup>& type);

    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Positions (and, where the group controls them, sizes) the children now.
    virtual void SetLayout(RectTransform& self) = 0;
    // The size the group needs for its children along `axis` (0 x, 1 y), padding included.
    virtual float PreferredSize(RectTransform& self, int axis) = 0;

    // The children this group lays out, in sibling order.
    std::vector<RectTransform*> LayoutChildren(RectTransform& self) const;

protected:
    // Places `child` at `pos` from the parent's top-left (x right, y down) with `size`,
    // anchoring it to the top-left corner.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    static void SetChildPositionAlongAxis(RectTransform& child, int axis, float pos);
    // Where content of `requiredSize` starts along `axis` inside the padded rect.
    float StartOffset(RectTransform& self, int axis, float requiredSize) const;
};

}  // namespace engine
