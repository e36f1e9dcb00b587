#pragma once

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {

class Camera;
class InGameAdSurface;
struct PointerEvent;

// Carries touches on the screen to the in-game ad surfaces of the 3D scene. A press that
// no UI control took casts a ray from the in-game ad client's camera; the first solid
// collider along it (triggers are seen through) decides: when its object or a parent
// carries an InGameAdSurface, the client gets the touch (and raises its click event when
// its clicks are on). One per world, from Enable() to the world's end.
class InGameAdTouches final : public WorldService {
public:
    // After the UI (which captures presses on its controls), before the gestures.
    static constexpr int kPriority = Input::kUiPriority + 50;

    explicit InGameAdTouches(World& world);
    ~InGameAdTouches() override;
    InGameAdTouches(const InGameAdTouches&) = delete;
    InGameAdTouches& operator=(const InGameAdTouches&) = delete;

    // Starts routing in the current world; a second call does nothing.
    static void Enable();
    static bool IsEnabled();

    // The visible surface that `screenPos` (pixels, y up) shows through `camera`; null
    // when the ray meets nothing, a collider that is no surface, or a hidden surface.
    static InGameAdSurface* SurfaceAt(const Camera& camera, Vector2 screenPos);

    // Touches that reached the client (tests and diagnostics).
    int delivered() const { return _delivered; }

private:
    void OnPointer(const PointerEvent& e);

    Input::ListenerId _listener = 0;
    int _delivered = 0;
};

}  // namespace engine
