#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class GameObject;

// The rectangle of a UI object inside its parent's rectangle. It sits beside the
// object's Transform and drives the Transform's local x/y from the anchors; a Transform
// moved by other code (tweens) is read back into the anchored position at the next read
// or layout pass, so both stay in step. Units are the canvas's (reference pixels for a
// scaled screen canvas).
class RectTransform final : public Component {
public:
    static void Describe(TypeInfo<RectTransform>& type);
    // A rect that appears or goes changes the UI's hit-test bounds (Transform::hierarchyEpoch).
    RectTransform();
    ~RectTransform() override;

    const Vector2& anchorMin() const { return _anchorMin; }
    const Vector2& anchorMax() const { return _anchorMax; }
    const Vector2& pivot() const { return _pivot; }
    const Vector2& sizeDelta() const { return _sizeDelta; }
    // Position of the pivot relative to the anchor reference point.
    Vector2 anchoredPosition();
    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 value);
    void SetSizeDelta(Vector2 value);
    void SetAnchoredPosition(Vector2 value);
    // Corner offsets from the anchors: lower-left and upper-right.
    Vector2 offsetMin();
    Vector2 offsetMax();
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    // Sets the size along one axis (0 = x, 1 = y) so that rect() has exactly that size.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The rectangle in this object's local space (the pivot is at the origin).
    Rect rect() const;
    // rect() for a parent rect of `parentSize` (the layout and hit-test walks pass it down).
    Rect RectFor(Vector2 parentSize) const;
    // Sets anchors, size and position at once (layout groups), with one Transform write.
    void SetLayout(Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta, Vector2 anchoredPosition);
    // Corners in world space: bottom-left, top-left, top-right, bottom-right. For a screen
    // canvas world space is screen pixels.
    std::array<Vector3, 4> GetWorldCorners();
    // Bounding rectangle of the world corners, projected on x/y.
    Rect GetWorldRect();
    // Whether `worldPoint` (x/y; z ignored) falls inside rect(), in this object's plane.
    bool ContainsWorldPoint(Vector2 worldPoint);

    // The parent's RectTransform, or null.
    RectTransform* parentRect() const;
    // Writes the Transform's local x/y from the anchors and the parent's rect (layout pass).
    void Apply();
    // Apply() for a known parent rect (null: no RectTransform parent).
    void Apply(const Rect* parent);
    // A root screen canvas places its own Transform; Apply leaves a driven rect alone.
    void SetDrivenByCanvas(bool driven);
    bool drivenByCanvas() const { return _drivenByCanvas; }

private:
    friend class LayoutUtility;
    Vector2 AnchorReference(const Rect* parent) const;
    void SyncFromTransform();

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{0, 0};
    Vector2 _sizeDelta{100, 100};

    bool _drivenByCanvas = false;
    // Preferred sizes memoised for one layout pass (LayoutUtility).
    uint64_t _layoutPass = 0;
    Vector2 _preferred{0, 0};
    unsigned _preferredKnown = 0;
    bool _written = false;
    Vector2 _writtenLocal{0, 0};
    Vector2 _writtenReference{0, 0};
};

// The object's RectTransform, added when it has none.
RectTransform& EnsureRectTransform(GameObject& object);

}  // namespace engine
