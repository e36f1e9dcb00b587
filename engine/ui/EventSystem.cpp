/*
 * Turns raw pointer events into handler calls on UI objects. Each event refreshes stale layout,
 * raycasts for the topmost object under the pointer, and then advances a per-pointer state that
 * links press, drag, click and hover from Down to Up or Cancel. The state holds the objects chosen
 * at Down, so later events go to them even when the pointer has moved elsewhere. Execute delivers
 * the calls and tolerates null objects and components that die midway.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <typeinfo>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParts.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Calls fn on every active, enabled component of `object` implementing I. The list is
// taken first: a handler may add components or destroy the object.
template <class I, class Fn>
void Execute(GameObject* object, Fn&& fn) {
    if (!object) return;
    std::vector<std::pair<I*, std::shared_ptr<ObjectHandle>>> targets;
    for (const auto& c : object->components())
        if (auto* i = dynamic_cast<I*>(c.get())) targets.emplace_back(i, c->Handle());
    for (auto& [i, handle] : targets) {
        // An earlier handler may have destroyed this component; the shared handle outlives it, so
        // it is checked before the raw pointer is touched.
        if (!handle->alive) continue;
        // Components that are not Behaviours skip the enabled check and are called regardless.
        auto* b = dynamic_cast<Behaviour*>(i);
        if (b && !b->isActiveAndEnabled()) continue;
        fn(*i);
    }
}

bool HasAnyHandler(GameObject* hit) {
    return EventSystem::FindHandler<IPointerDownHandler>(hit) ||
           EventSystem::FindHandler<IPointerClickHandler>(hit) ||
           EventSystem::FindHandler<IDragHandler>(hit) || EventSystem::FindHandler<IPointerUpHandler>(hit);
}

}  // namespace

EventSystem::EventSystem(World&) {
    _listener =
        Input::AddPointerListener(Input::kUiPriority, [this](const PointerEvent& e) { OnPointer(e); });
}

EventSystem::~EventSystem() {
    // The listener captured this, so it must not outlive the service.
    Input::RemovePointerListener(_listener);
}

EventSystem& EventSystem::current() {
    UiSystem::Get();
    return World::Get().Service<EventSystem>();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    World* w = World::Current();
    // With no world or no service the answer is false; a pointer that was lifted or never seen has
    // no entry and counts as over nothing.
    EventSystem* es = w ? w->FindService<EventSystem>() : nullptr;
    if (!es) return false;
    auto it = es->_pointers.find(pointerId);
    return it != es->_pointers.end() && it->second.data.pointerCurrentRaycast;
}

// The point arrives in the parent's space and is converted to this object's own before any test.
// hit is overwritten by each later match, so children beat their parent and later siblings beat
// earlier ones.
void EventSystem::RaycastTree(GameObject& object, Vector3 point, Vector2 parentSize, bool blocks,
                              const HitBounds& bounds, GameObject*& hit) {
    if (!object.activeInHierarchy()) return;
    const UiParts& parts = PartsOf(object);
    RectTransform* rt = parts.rect;
    // A disabled group is ignored. Otherwise blocking must hold here and in the groups above,
    // unless ignoreParentGroups makes this group decide alone: with a parent set to false and this
    // one to true, the result is false without that flag and true with it.
    if (CanvasGroup* g = parts.canvasGroup; g && g->enabled())
        blocks = g->ignoreParentGroups ? g->blocksRaycasts : blocks && g->blocksRaycasts;
    bool clips = parts.hasMask && MaskEnabled(object);
    bool hasTarget = false;
    for (Graphic* g : parts.graphics) hasTarget = hasTarget || (g->raycastTarget && g->enabled());
    // Into this object's local space: undo its local position, rotation and scale.
    const Transform& t = object.transform();
    Vector3 scale = t.localScale();
    if (scale.x == 0 || scale.y == 0) return;  // collapsed: nothing inside can be hit
    Vector3 local = glm::inverse(t.localRotation()) * (point - t.localPosition());
    local.x /= scale.x;
    local.y /= scale.y;
    if (scale.z != 0) local.z /= scale.z;
    Rect own = rt ? rt->RectFor(parentSize) : Rect{};
    bool inside = rt && own.Contains({local.x, local.y});
    if (clips && !inside) return;  // nothing below a mask is hit outside it
    if (blocks && hasTarget && inside) hit = &object;
    // A child whose whole subtree lies elsewhere holds nothing to hit.
    const std::vector<HitBox>* childAreas = bounds.ChildrenOf(object, t.childCount());
    for (int i = 0; i < t.childCount(); ++i) {
        if (childAreas && !(*childAreas)[size_t(i)].Contains({local.x, local.y})) continue;
        RaycastTree(t.GetChild(i)->gameObject(), local, own.size(), blocks, bounds, hit);
    }
}

GameObject* EventSystem::Raycast(Vector2 screenPos) {
    UiSystem& ui = UiSystem::Get();
    // The first canvas with a hit wins, so those below it are not tested.
    for (Canvas* canvas : ui.CanvasesTopFirst()) {
        if (canvas->renderMode == RenderMode::WorldSpace) continue;
        GameObject* hit = nullptr;
        // Pre-order walk: the last hit is the one drawn last, on top. The walk starts in
        // the canvas's parent space.
        Transform* parent = canvas->transform().parent();
        Vector3 point{screenPos.x, screenPos.y, 0};
        if (parent) point = parent->InverseTransformPoint(point);
        RaycastTree(canvas->gameObject(), point, {0, 0}, true, ui.hitBounds(), hit);
        if (hit) return hit;
    }
    return nullptr;
}

void EventSystem::UpdateHover(PointerState& state, GameObject* hit) {
    std::vector<Ref<GameObject>> chain;
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        chain.emplace_back(&t->gameObject());
    auto contains = [](const std::vector<Ref<GameObject>>& list, const Ref<GameObject>& o) {
        return std::find(list.begin(), list.end(), o) != list.end();
    };
    // The new chain is stored before handlers run. Moving from a button to its sibling under one
    // panel exits the first and enters the second, while the panel, in both chains, gets neither
    // call. Exits run from the inside out, enters from the outside in.
    std::vector<Ref<GameObject>> old = std::move(state.hovered);
    state.hovered = chain;
    for (auto& o : old)
        if (o && !contains(chain, o))
            Execute<IPointerExitHandler>(o.get(),
                                         [&](IPointerExitHandler& h) { h.OnPointerExit(state.data); });
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (*it && !contains(old, *it))
            Execute<IPointerEnterHandler>(it->get(),
                                          [&](IPointerEnterHandler& h) { h.OnPointerEnter(state.data); });
}

void EventSystem::OnPointer(const PointerEvent& event) {
    UiSystem& ui = UiSystem::Get();
    ui.LayoutIfStale();
    // A cancelled pointer hits nothing, so it cannot click, and data.position keeps its last
    // value.
    GameObject* hit = event.type == PointerEventType::Cancel ? nullptr : Raycast(event.position);
    PointerState& state = _pointers[event.pointerId];
    PointerEventData& data = state.data;
    data.pointerId = event.pointerId;
    if (event.type != PointerEventType::Cancel) data.position = event.position;
    data.delta = event.delta;
    data.pointerCurrentRaycast = hit;

    switch (event.type) {
        case PointerEventType::Down: {
            data.pressPosition = event.position;
            data.dragging = false;
            data.eligibleForClick = true;
            data.pressed = true;
            UpdateHover(state, hit);
            GameObject* press = FindHandler<IPointerDownHandler>(hit);
            GameObject* click = FindHandler<IPointerClickHandler>(hit);
            GameObject* drag = FindHandler<IDragHandler>(hit);
            // The pointer is captured only when the UI has a use for the press; a hit without such
            // handlers leaves it uncaptured.
            if (HasAnyHandler(hit)) Input::CapturePointer(event.pointerId);
            // Without a down handler the click object stands in as the press target and is the one
            // sent OnPointerUp later.
            data.pointerPress = press ? press : click;
            data.pointerClick = click;
            data.pointerDrag = drag;
            Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
            return;
        }
        case PointerEventType::Move: {
            UpdateHover(state, hit);
            if (!data.pressed) return;
            GameObject* drag = data.pointerDrag.get();
            if (drag && !data.dragging) {
                Vector2 moved = data.position - data.pressPosition;
                if (glm::dot(moved, moved) >= kDragThresholdPixels * kDragThresholdPixels) {
                    data.dragging = true;
                    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
                    // If press and drag share an object, the press survives and a click can still
                    // follow the drag.
                    if (data.pointerPress.get() != drag) {
                        // A drag taken over by a parent (a scroll view) cancels the press.
                        Execute<IPointerUpHandler>(data.pointerPress.get(),
                                                   [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
                        data.eligibleForClick = false;
                        data.pointerPress.reset();
                    }
                }
            }
            // The move that crosses the threshold gets here too, so OnBeginDrag is followed at
            // once by the first OnDrag.
            if (data.dragging)
                Execute<IDragHandler>(data.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(data); });
            return;
        }
        case PointerEventType::Up:
        case PointerEventType::Cancel: {
            if (data.pressed) {
                GameObject* press = data.pointerPress.get();
                Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
                GameObject* clickHere = FindHandler<IPointerClickHandler>(hit);
                // A click needs a release over the same click object as at Down, however far the
                // pointer strayed between. The order of calls is up, click, end drag.
                if (event.type == PointerEventType::Up && data.eligibleForClick && clickHere &&
                    clickHere == data.pointerClick.get())
                    Execute<IPointerClickHandler>(clickHere,
                                                  [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
                if (data.dragging)
                    Execute<IEndDragHandler>(data.pointerDrag.get(),
                                             [&](IEndDragHandler& h) { h.OnEndDrag(data); });
            }
            // A lifted finger hovers nothing.
            UpdateHover(state, nullptr);
            // Erasing the entry ends the life of state and data, so this comes last; the next
            // event with this id starts from a fresh state.
            _pointers.erase(event.pointerId);
            return;
        }
    }
}

}  // namespace engine
