/*
 * Turns anchors, pivot, size delta and anchored position into a local rectangle and into the
 * Transform's local x/y. The rectangle is computed on request from the fields, while the position
 * is pushed to the Transform by Apply. Apply also records what it wrote and the anchor reference
 * it used, so SyncFromTransform can later detect a move made by other code and fold it into the
 * anchored position. Setters therefore sync first, change their fields second and apply last.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiParts.h"

namespace engine {

void RectTransform::Describe(TypeInfo<RectTransform>& type) {
    type.Name("RectTransform")
        .Field("anchorMin", &RectTransform::_anchorMin)
        .Field("anchorMax", &RectTransform::_anchorMax)
        .Field("pivot", &RectTransform::_pivot)
        .Field("anchoredPosition", &RectTransform::_anchoredPosition)
        .Field("sizeDelta", &RectTransform::_sizeDelta);
}

RectTransform::RectTransform() {
    Transform::BumpHierarchyEpoch();
}

RectTransform::~RectTransform() {
    Transform::BumpHierarchyEpoch();
}

// Only flips the flag and invalidates hierarchy-derived data; the Transform is not written until a
// later Apply.
void RectTransform::SetDrivenByCanvas(bool driven) {
    Transform::BumpHierarchyEpoch();
    _drivenByCanvas = driven;
}

RectTransform& EnsureRectTransform(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return *object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    return p ? PartsOf(p->gameObject()).rect : nullptr;
}

// Recurses up through the parents only while anchors are stretched; a point-anchored rect ends the
// walk because its size is just the size delta.
Rect RectTransform::rect() const {
    Vector2 parentSize{0, 0};
    // Point anchors (the usual case, and every child of a layout group) need no parent.
    if (_anchorMin != _anchorMax)
        if (RectTransform* p = parentRect()) parentSize = p->rect().size();
    return RectFor(parentSize);
}

// Works per axis: with a parent 800 wide, anchors 0 and 1, size delta -20 and pivot 0.5, the width
// is 780 and x runs from -390 to 390.
Rect RectTransform::RectFor(Vector2 parentSize) const {
    Vector2 size = parentSize * (_anchorMax - _anchorMin) + _sizeDelta;
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

// The pivot picks the point between the two anchors. For a parent spanning -400 to 400, anchors 0
// and 1 and pivot 0.25, the reference is -200. Without a parent rect it is the origin.
Vector2 RectTransform::AnchorReference(const Rect* parent) const {
    if (!parent) return {0, 0};
    Vector2 anchor = _anchorMin + (_anchorMax - _anchorMin) * _pivot;
    return parent->min() + parent->size() * anchor;
}

void RectTransform::SetLayout(Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta,
                              Vector2 anchoredPosition) {
    // Must precede the assignments: it brings _writtenLocal up to date, so the sync inside Apply
    // finds no difference and does not overwrite the new anchored position with an outside move.
    // The other setters rely on the same order.
    SyncFromTransform();
    _anchorMin = anchorMin;
    _anchorMax = anchorMax;
    _sizeDelta = sizeDelta;
    _anchoredPosition = anchoredPosition;
    Apply();
}

void RectTransform::SyncFromTransform() {
    // Before the first Apply there is no written position to compare with, and a canvas-driven
    // Transform does not come from the anchors.
    if (!_written || _drivenByCanvas) return;
    Vector3 local = transform().localPosition();
    Vector2 now{local.x, local.y};
    if (now != _writtenLocal) {
        // Uses the reference of the last write, so a parent resized since then does not distort
        // the result. With reference 100 and written x 120, a tween to 150 gives an anchored x of
        // 50.
        _anchoredPosition = now - _writtenReference;
        _writtenLocal = now;
    }
}

void RectTransform::Apply() {
    // Every setter ends here: a changed rect invalidates what was derived from the hierarchy.
    Transform::BumpHierarchyEpoch();
    if (_drivenByCanvas) return;
    RectTransform* p = parentRect();
    Rect pr = p ? p->rect() : Rect{};
    Apply(p ? &pr : nullptr);
}

void RectTransform::Apply(const Rect* parent) {
    Transform::BumpHierarchyEpoch();
    if (_drivenByCanvas) return;
    // Adopts an outside move before the target is computed; otherwise the write below would undo
    // it.
    SyncFromTransform();
    Vector2 reference = AnchorReference(parent);
    Vector2 target = reference + _anchoredPosition;
    Vector3 local = transform().localPosition();
    // Skips redundant Transform writes, and passes the current z through because the anchors
    // govern only x and y.
    if (local.x != target.x || local.y != target.y)
        transform().SetLocalPosition({target.x, target.y, local.z});
    _written = true;
    _writtenLocal = target;
    _writtenReference = reference;
}

Vector2 RectTransform::anchoredPosition() {
    SyncFromTransform();
    return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    SyncFromTransform();
    _anchoredPosition = value;
    Apply();
}

void RectTransform::SetAnchorMin(Vector2 value) {
    SyncFromTransform();
    _anchorMin = value;
    Apply();
}

void RectTransform::SetAnchorMax(Vector2 value) {
    SyncFromTransform();
    _anchorMax = value;
    Apply();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    SyncFromTransform();
    _anchorMin = min;
    _anchorMax = max;
    Apply();
}

void RectTransform::SetPivot(Vector2 value) {
    SyncFromTransform();
    _pivot = value;
    Apply();
}

void RectTransform::SetSizeDelta(Vector2 value) {
    SyncFromTransform();
    _sizeDelta = value;
    Apply();
}

// Inverts RectFor for one axis. With a parent 800 wide and anchors 0.25 and 0.75, asking for 300
// stores 300 - 400 = -100.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Vector2 parentSize{0, 0};
    if (RectTransform* p = parentRect()) parentSize = p->rect().size();
    Vector2 sd = _sizeDelta;
    sd[axis] = size - parentSize[axis] * (_anchorMax[axis] - _anchorMin[axis]);
    SetSizeDelta(sd);
}

Vector2 RectTransform::offsetMin() {
    return anchoredPosition() - _sizeDelta * _pivot;
}
Vector2 RectTransform::offsetMax() {
    return anchoredPosition() + _sizeDelta * (Vector2(1, 1) - _pivot);
}

// Moves the lower-left corner while offsetMax stays put. With size 100, pivot 0.5 and position 0,
// changing the offset from -50 to -30 gives size 80 and position 10, so the upper offset is still
// 50. The anchoredPosition() call does the sync needed before the fields change.
void RectTransform::SetOffsetMin(Vector2 value) {
    Vector2 offset = value - (anchoredPosition() - _sizeDelta * _pivot);
    _sizeDelta -= offset;
    _anchoredPosition += offset * (Vector2(1, 1) - _pivot);
    Apply();
}

void RectTransform::SetOffsetMax(Vector2 value) {
    Vector2 offset = value - (anchoredPosition() + _sizeDelta * (Vector2(1, 1) - _pivot));
    _sizeDelta += offset;
    _anchoredPosition += offset * _pivot;
    Apply();
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() {
    // Brings this object's Transform in line with its anchors before the matrix is read.
    Apply();
    Rect r = rect();
    Matrix4 m = transform().localToWorldMatrix();
    auto world = [&](float x, float y) { return Vector3(m * Vector4(x, y, 0, 1)); };
    return {world(r.xMin(), r.yMin()), world(r.xMin(), r.yMax()), world(r.xMax(), r.yMax()),
            world(r.xMax(), r.yMin())};
}

// Takes the minimum and maximum over all four corners because rotation can make any of them the
// extreme one.
Rect RectTransform::GetWorldRect() {
    auto c = GetWorldCorners();
    Vector2 lo{c[0].x, c[0].y}, hi = lo;
    for (const Vector3& p : c) {
        lo = glm::min(lo, Vector2(p.x, p.y));
        hi = glm::max(hi, Vector2(p.x, p.y));
    }
    return Rect::MinMax(lo, hi);
}

// Testing in local space accounts for rotation and scale, and points on the border count as
// inside. The Transform is used as it stands, without an Apply first.
bool RectTransform::ContainsWorldPoint(Vector2 worldPoint) {
    Matrix4 inverse = transform().worldToLocalMatrix();
    // Project along the object's own z so a point on a screen canvas hits regardless of depth.
    Vector3 origin = transform().position();
    Vector4 local = inverse * Vector4(worldPoint.x, worldPoint.y, origin.z, 1);
    return rect().Contains({local.x, local.y});
}

}  // namespace engine
