#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/ui/HitBounds.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class GameObject;

// The current world's UI: its canvases and the layout pass. The pass places root screen
// canvases over the screen, applies content size fitters and layout groups top-down and
// refreshes control tints; it runs after LateUpdate (Phase::Render) and before the first
// pointer event of a frame, so positions read after a step are current.
class UiSystem final : public WorldService {
public:
    explicit UiSystem(World& world);
    ~UiSystem() override;

    static UiSystem& Get();
    // The current world's UI, or null when it has none yet (teardown paths use this).
    static UiSystem* Find();

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    // Enabled root canvases, topmost first (higher sortingOrder, then later registered).
    std::vector<Canvas*> CanvasesTopFirst();

    // Runs the layout pass over every canvas now.
    void LayoutAll();
    // Runs the pass unless it already ran since the last frame began.
    void LayoutIfStale();
    // The subtree areas the last pass found, for the hit test.
    const HitBounds& hitBounds() const { return _hitBounds; }

private:
    // Lays out `object`'s subtree; returns the area it covers in the parent's space.
    HitBox LayoutTree(GameObject& object, const Rect* parentRect);

    World& _world;
    SystemHandle _system;
    std::vector<Ref<Canvas>> _canvases;
    int64_t _lastLayoutFrame = -1;
    HitBounds _hitBounds;
};

}  // namespace engine
