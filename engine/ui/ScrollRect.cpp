/*
 * Scrolls by shifting the content's anchored position while the view rect stays still. Drags and
 * normalized positions both measure the content in the view's local space, derive a shift there
 * and hand it to MoveContent, which converts it to the space of the content's parent. After a
 * successful move, each path reports the resulting normalized position through onValueChanged.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"

namespace engine {

void ScrollRect::Describe(TypeInfo<ScrollRect>& type) {
    type.Name("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType, {{"enum", "int"}})
        .Field("inertia", &ScrollRect::inertia)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
}

void ScrollRect::Awake() {
    // ViewRect falls back to this object's own rect when no viewport is set, so one has to exist.
    EnsureRectTransform(gameObject());
}

RectTransform* ScrollRect::ViewRect() {
    if (RectTransform* v = viewport.get()) return v;
    return GetComponent<RectTransform>();
}

// Bounds of the content in view-local units, so they compare directly with the view's rect(). The
// huge starting values are replaced by the first corner. Gives an empty rect if the view or
// content is missing.
Rect ScrollRect::ContentBounds() {
    RectTransform* view = ViewRect();
    RectTransform* c = content.get();
    if (!view || !c) return {};
    Matrix4 toView = view->transform().worldToLocalMatrix();
    auto corners = c->GetWorldCorners();
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const Vector3& w : corners) {
        Vector4 p = toView * Vector4(w, 1);
        lo = glm::min(lo, Vector2(p.x, p.y));
        hi = glm::max(hi, Vector2(p.x, p.y));
    }
    return Rect::MinMax(lo, hi);
}

Vector2 ScrollRect::normalizedPosition() {
    RectTransform* view = ViewRect();
    if (!view || !content) return {0, 0};
    Rect v = view->rect();
    Rect c = ContentBounds();
    Vector2 out{0, 0};
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = c.size()[axis] - v.size()[axis];
        // Nothing is hidden on this axis, so the division below is avoided and the result is just
        // 0 or 1.
        if (hidden <= 0) {
            out[axis] = v.min()[axis] > c.min()[axis] ? 1.f : 0.f;
            continue;
        }
        // 0 means the minimum edges meet, 1 the maximum edges. For a view from 0 to 100 and
        // content from -50 to 250, 200 is hidden and the result is 50 / 200 = 0.25. Content
        // dragged past an edge gives values outside 0 to 1.
        out[axis] = (v.min()[axis] - c.min()[axis]) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    RectTransform* view = ViewRect();
    if (!view || !content) return;
    Rect v = view->rect();
    Rect c = ContentBounds();
    Vector2 delta{0, 0};
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = c.size()[axis] - v.size()[axis];
        // Inverse of normalizedPosition: 0.25 with 200 hidden puts the content's minimum at -50.
        // Content that fits has its minimum edge put on the view's, whatever the value.
        float wantedMin = v.min()[axis] - mathf::Clamp01(value[axis]) * std::max(hidden, 0.f);
        delta[axis] = wantedMin - c.min()[axis];
    }
    MoveContent(delta);
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    SetNormalizedPosition({v, normalizedPosition().y});
}
void ScrollRect::SetVerticalNormalizedPosition(float v) {
    SetNormalizedPosition({normalizedPosition().x, v});
}

void ScrollRect::MoveContent(Vector2 deltaLocal) {
    RectTransform* c = content.get();
    RectTransform* view = ViewRect();
    if (!c || !view) return;
    // Viewport-local units to the content's parent's local units.
    Transform* parent = c->transform().parent();
    // Converting two points and subtracting cancels the translation, leaving only rotation and
    // scale. If the content's parent is scaled by 2 and the view by 1, a shift of 10 becomes 5.
    Vector3 a = view->transform().TransformPoint({0, 0, 0});
    Vector3 b = view->transform().TransformPoint({deltaLocal.x, deltaLocal.y, 0});
    Vector3 d = parent ? parent->InverseTransformPoint(b) - parent->InverseTransformPoint(a) : b - a;
    c->SetAnchoredPosition(c->anchoredPosition() + Vector2(d.x, d.y));
}

void ScrollRect::ClampContent() {
    RectTransform* view = ViewRect();
    if (!view || !content) return;
    Rect v = view->rect();
    Rect c = ContentBounds();
    Vector2 delta{0, 0};
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = c.size()[axis] - v.size()[axis];
        if (hidden <= 0) {
            // Smaller than the view: keep its top (y) or left (x) edge on the view's.
            delta[axis] = axis == 1 ? v.max()[axis] - c.max()[axis] : v.min()[axis] - c.min()[axis];
            continue;
        }
        // Content larger than the view can leave a gap on one side only, so one branch is enough.
        // A content minimum of 10 against a view minimum of 0 gives a shift of -10.
        if (c.min()[axis] > v.min()[axis])
            delta[axis] = v.min()[axis] - c.min()[axis];
        else if (c.max()[axis] < v.max()[axis])
            delta[axis] = v.max()[axis] - c.max()[axis];
    }
    if (delta != Vector2(0, 0)) MoveContent(delta);
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    RectTransform* view = ViewRect();
    if (!view || !content) return;
    // Rebuilds the previous pointer position and takes both points into view space, so on a view
    // scaled by 2 a 20 pixel drag moves the content 10 units.
    Vector3 a = view->transform().InverseTransformPoint({eventData.position - eventData.delta, 0});
    Vector3 b = view->transform().InverseTransformPoint({eventData.position, 0});
    Vector2 d{horizontal ? b.x - a.x : 0.f, vertical ? b.y - a.y : 0.f};
    if (d == Vector2(0, 0)) return;
    MoveContent(d);
    // Clamping comes before the event, so listeners receive the position after correction.
    if (movementType != MovementType::Unrestricted) ClampContent();
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    _dragging = false;
}

}  // namespace engine
