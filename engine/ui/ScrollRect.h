#pragma once

#include <string_view>

#include "engine/core/Event.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Scrolls `content` inside `viewport` (its own rect when unset) by dragging. The content
// is kept inside the viewport's bounds (Clamped behaviour for every movement type, as
// nothing is animated headless). normalizedPosition is (0, 0) at the bottom-left.
class ScrollRect final : public Behaviour,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
public:
    enum class MovementType : int { Unrestricted = 0, Elastic = 1, Clamped = 2 };
    friend constexpr std::string_view EnumNames(MovementType) { return "Unrestricted Elastic Clamped"; }
    static void Describe(TypeInfo<ScrollRect>& type);

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    bool inertia = true;
    float scrollSensitivity = 1;
    Event<Vector2> onValueChanged;

    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v);
    void SetVerticalNormalizedPosition(float v);
    bool dragging() const { return _dragging; }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void Awake() override;

private:
    RectTransform* ViewRect();
    // Content bounds in the viewport's local space.
    Rect ContentBounds();
    void MoveContent(Vector2 deltaLocal);
    void ClampContent();

    bool _dragging = false;
};

}  // namespace engine
