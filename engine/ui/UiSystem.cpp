/*
 * Runs the per-frame UI layout and keeps the canvas registry it works on. The constructor hooks
 * LayoutAll into the Render phase; LayoutIfStale lets earlier readers pull the same pass forward.
 * Each pass walks the enabled root canvases and recurses through LayoutTree, where sizes and
 * positions flow down from parent to child and covered areas flow back up into _hitBounds for the
 * hit test.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <typeinfo>

#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiParts.h"

namespace engine {

UiSystem::UiSystem(World& world) : _world(world) {
    _system = world.AddSystem(Phase::Render, SystemOrder::UiLayout, [this] { LayoutAll(); });
    world.Service<EventSystem>();
}

UiSystem::~UiSystem() = default;

UiSystem& UiSystem::Get() {
    return World::Get().Service<UiSystem>();
}

UiSystem* UiSystem::Find() {
    World* w = World::Current();
    return w ? w->FindService<UiSystem>() : nullptr;
}

void UiSystem::Register(Canvas& canvas) {
    // Erasing before appending keeps one entry per canvas and moves a re-registered canvas to the
    // end, which counts as latest. Entries whose canvas is gone are swept out too.
    std::erase_if(_canvases, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
    _canvases.emplace_back(&canvas);
}

void UiSystem::Unregister(Canvas& canvas) {
    std::erase_if(_canvases, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

std::vector<Canvas*> UiSystem::CanvasesTopFirst() {
    std::vector<Canvas*> out;
    for (auto it = _canvases.rbegin(); it != _canvases.rend(); ++it)
        if (Canvas* c = it->get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    // The list was filled latest first and the sort is stable, so ties keep that order. A(0),
    // B(5), C(0) registered in that order are collected as C, B, A and sorted to B, C, A.
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder > b->sortingOrder; });
    return out;
}

void UiSystem::LayoutIfStale() {
    if (_lastLayoutFrame != Time::frameCount()) LayoutAll();
}

void UiSystem::LayoutAll() {
    // Stamped before the work, so a LayoutIfStale call made during the pass does not start a
    // second one.
    _lastLayoutFrame = Time::frameCount();
    LayoutUtility::BeginPass();
    _hitBounds.BeginPass();
    // Iterates over a copy, so a canvas registering or unregistering mid-pass cannot invalidate
    // the loop; the null check covers canvases that went away.
    std::vector<Ref<Canvas>> canvases = _canvases;
    for (auto& ref : canvases) {
        Canvas* c = ref.get();
        if (!c || !c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        c->UpdateScreenPlacement();
        LayoutTree(c->gameObject(), nullptr);
    }
    _hitBounds.EndPass();
}

HitBox UiSystem::LayoutTree(GameObject& object, const Rect* parentRect) {
    if (!object.activeInHierarchy()) return {};  // nothing inactive is hit
    const UiParts& parts = PartsOf(object);
    RectTransform* rt = parts.rect;
    ContentSizeFitter* fitter = parts.fitter;
    LayoutGroup* group = parts.group;
    for (Selectable* s : parts.selectables) s->ApplyTransition();
    Rect own;
    if (rt) {
        // The fitted size must be set before Apply places the rect and before the group lays out
        // within it. Fit modes other than the two tested leave that axis alone.
        if (fitter && fitter->enabled()) {
            for (int axis = 0; axis < 2; ++axis) {
                auto mode = axis == 0 ? fitter->horizontalFit : fitter->verticalFit;
                if (mode == ContentSizeFitter::FitMode::PreferredSize)
                    rt->SetSizeWithCurrentAnchors(axis, LayoutUtility::GetPreferredSize(*rt, axis));
                else if (mode == ContentSizeFitter::FitMode::MinSize)
                    rt->SetSizeWithCurrentAnchors(axis, LayoutUtility::GetMinSize(*rt, axis));
            }
        }
        rt->Apply(parentRect);
        if (group && group->enabled()) group->SetLayout(*rt);
        own = rt->RectFor(parentRect ? parentRect->size() : Vector2(0, 0));
    }
    Transform& t = object.transform();
    // What the subtree covers, in this object's space: its own rect (the hit test's) and
    // its children's subtrees, each kept for the hit test to skip.
    HitBox covered;
    if (rt) covered.Add(own);
    if (const int count = t.childCount(); count > 0) {
        std::vector<HitBox>& slots = _hitBounds.ChildSlots(object, count);
        for (int i = 0; i < count; ++i) {
            // Children of an object without a RectTransform get no parent rect, even when a
            // grandparent has one.
            slots[size_t(i)] = LayoutTree(t.GetChild(i)->gameObject(), rt ? &own : nullptr);
            covered.Add(slots[size_t(i)]);
        }
    }
    return covered.InParentOf(t);
}

}  // namespace engine
