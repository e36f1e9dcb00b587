/*
 * Keeps a number within two bounds and shows it by moving the anchors of a fill and a handle.
 * Setters and pointer input meet in Set, which clamps, stores, redraws and then notifies. Pointer
 * positions travel the other way: UpdateDrag turns them into a fraction of the track, and
 * SetNormalizedValue turns that into a value.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

void Slider::Describe(TypeInfo<Slider>& type) {
    type.Name("Slider")
        .Base<Selectable>()
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction, {{"enum", "int"}})
        .Field("minValue", &Slider::_minValue)
        .Field("maxValue", &Slider::_maxValue)
        .Field("wholeNumbers", &Slider::_wholeNumbers)
        .Field("value", &Slider::_value);
}

float Slider::ClampValue(float v) const {
    // NaN and both infinities become _minValue. A stored NaN would never compare equal in Set, so
    // each call would count as a change.
    if (!std::isfinite(v)) v = _minValue;
    float lo = std::min(_minValue, _maxValue), hi = std::max(_minValue, _maxValue);
    float c = mathf::Clamp(v, lo, hi);
    if (_wholeNumbers) c = std::nearbyint(c);  // halves to even, like every other rounding in the engine
    return c;
}

void Slider::SetMinValue(float v) {
    _minValue = v;
    Set(_value, true);
    // Set returns early when the value stays the same, yet the fraction still moves: 5 in 0..10 is
    // 0.5, but 0.25 once the maximum is 20.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    _maxValue = v;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    _wholeNumbers = v;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::Set(float v, bool notify) {
    float c = ClampValue(v);
    // Also ends the recursion when a listener sets the same value again.
    if (c == _value) return;
    _value = c;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(_value);
}

float Slider::normalizedValue() const {
    // Equal bounds have no span to divide by, so the fraction is 0.
    if (mathf::Approximately(_minValue, _maxValue)) return 0;
    return mathf::InverseLerp(_minValue, _maxValue, _value);
}

void Slider::SetNormalizedValue(float v) {
    SetValue(mathf::Lerp(_minValue, _maxValue, v));
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Stored directly, so correcting a loaded value does not fire onValueChanged.
    _value = ClampValue(_value);  // fields set by a loader may be out of range
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int a = axis();
    if (RectTransform* fill = fillRect.get()) {
        Vector2 min = fill->anchorMin(), max = fill->anchorMax();
        if (reversed()) {
            // A reversed fill grows from the far end: at 0.25 it spans anchors 0.75 to 1.
            min[a] = 1 - n;
            max[a] = 1;
        } else {
            min[a] = 0;
            max[a] = n;
        }
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 min = handle->anchorMin(), max = handle->anchorMax();
        // Equal anchors pin the handle to one point on the sliding axis; its anchors on the other
        // axis are kept.
        min[a] = max[a] = reversed() ? 1 - n : n;
        handle->SetAnchors(min, max);
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    // The handle (or fill) moves inside its parent's rect: that is the track.
    RectTransform* track = nullptr;
    if (RectTransform* h = handleRect.get()) track = h->parentRect();
    if (!track)
        if (RectTransform* f = fillRect.get()) track = f->parentRect();
    if (!track) track = GetComponent<RectTransform>();
    if (!track) return;
    Rect r = track->rect();
    // The pointer has no depth, so the track's own z is used; w = 1 makes the matrix apply its
    // translation.
    Vector4 local = track->transform().worldToLocalMatrix() *
                    Vector4(eventData.position.x, eventData.position.y, track->transform().position().z, 1);
    int a = axis();
    float size = a == 0 ? r.width : r.height;
    if (size <= 0) return;
    // Measured from the rect's edge, not from the local origin: with r.x = -50, width 200 and
    // local.x = 0, t is 50 / 200 = 0.25, or 0.75 when reversed.
    float t = mathf::Clamp01(((a == 0 ? local.x : local.y) - (a == 0 ? r.x : r.y)) / size);
    SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (IsInteractable()) UpdateDrag(eventData);
}

// Nothing to record here, as each drag event computes the value from the absolute pointer
// position.
void Slider::OnBeginDrag(PointerEventData&) {}

void Slider::OnDrag(PointerEventData& eventData) {
    if (IsInteractable()) UpdateDrag(eventData);
}

}  // namespace engine
