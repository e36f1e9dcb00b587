#pragma once

#include <map>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class HitBounds;

// Routes the pointer stream to UI controls. Each event is hit-tested against the
// raycast-target graphics of the screen canvases (topmost canvas first; within a canvas
// later siblings are on top; inactive or disabled graphics and those outside a parent
// mask are not hit). A press on an object with pointer handlers captures the pointer, so
// gestures ignore it until release. Clicks go to the object that took the press when
// the release is over it too.
class EventSystem final : public WorldService {
public:
    // Movement from the press beyond which a drag begins, in screen pixels.
    static constexpr float kDragThresholdPixels = 10;

    explicit EventSystem(World& world);
    ~EventSystem() override;

    static EventSystem& current();

    // Whether the pointer's latest event was over a UI graphic that takes pointer events.
    static bool IsPointerOverGameObject(int pointerId = 0);
    // Whether a UI control took the pointer at its press (gestures skip it).
    static bool IsPointerCaptured(int pointerId) { return Input::IsPointerCaptured(pointerId); }

    // The topmost object whose graphic is hit at `screenPos`, or null.
    GameObject* Raycast(Vector2 screenPos);
    // The object, from `start` up through its parents, with an active handler of type I.
    template <class I>
    static GameObject* FindHandler(GameObject* start);

    // Feeds one pointer event (Input does this during the input phase).
    void OnPointer(const PointerEvent& event);

private:
    struct PointerState {
        PointerEventData data;
        std::vector<Ref<GameObject>> hovered;
    };
    void UpdateHover(PointerState& state, GameObject* hit);
    // `point` is the event position in the parent's local space; parentSize the parent's rect size.
    void RaycastTree(GameObject& object, Vector3 point, Vector2 parentSize, bool blocks,
                     const HitBounds& bounds, GameObject*& hit);

    Input::ListenerId _listener = 0;
    std::map<int, PointerState> _pointers;
};

template <class I>
GameObject* EventSystem::FindHandler(GameObject* start) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent()) {
        GameObject& o = t->gameObject();
        for (const auto& c : o.components()) {
            if (!dynamic_cast<I*>(c.get())) continue;
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (b ? b->isActiveAndEnabled() : o.activeInHierarchy()) return &o;
        }
    }
    return nullptr;
}

}  // namespace engine
