/*
 * Routes pointer presses to the in-game ad surfaces of the scene. The constructor registers a
 * listener with Input that calls OnPointer, which takes the ad client's camera and asks SurfaceAt
 * which surface lies under the press. A surface that is found goes to the client's Touch, and
 * `_delivered` counts the calls that return true.
 */
#include "engine/platform/InGameAdTouches.h"

#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/input/PointerEvent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/vendor/InGameAdSurface.h"
#include "engine/vendor/VendorClients.h"

namespace engine {

InGameAdTouches::InGameAdTouches(World&) {
    _listener = Input::AddPointerListener(kPriority, [this](const PointerEvent& e) { OnPointer(e); });
}

InGameAdTouches::~InGameAdTouches() {
    // The listener's lambda holds `this`, so it must not outlive the object.
    Input::RemovePointerListener(_listener);
}

void InGameAdTouches::Enable() {
    if (World* world = World::Current()) world->Service<InGameAdTouches>();
}

bool InGameAdTouches::IsEnabled() {
    World* world = World::Current();
    return world && world->FindService<InGameAdTouches>();
}

InGameAdSurface* InGameAdTouches::SurfaceAt(const Camera& camera, Vector2 screenPos) {
    const Ray ray = camera.ScreenPointToRay(Vector3(screenPos.x, screenPos.y, 0));
    for (const RaycastHit& hit : Physics::RaycastAll(ray.origin, ray.direction, camera.farClipPlane)) {
        Collider* collider = hit.collider.get();
        if (!collider) continue;
        // Tested before the trigger check, so a trigger that belongs to a surface still counts. A
        // hidden surface ends the search with null instead of letting the ray go on behind it.
        if (auto* surface = collider->GetComponentInParent<InGameAdSurface>())
            return surface->isVisible() ? surface : nullptr;
        // A trigger volume (a kill zone, a pick-up) does not hide what lies behind it.
        if (!collider->isTrigger) return nullptr;
    }
    return nullptr;
}

void InGameAdTouches::OnPointer(const PointerEvent& e) {
    if (e.type != PointerEventType::Down || Input::IsPointerCaptured(e.pointerId)) return;
    InGameAdsClient& client = VendorClients::InGameAds();
    auto* camera = dynamic_cast<Camera*>(client.camera());
    if (!camera || !camera->isActiveAndEnabled()) return;
    InGameAdSurface* surface = SurfaceAt(*camera, e.position);
    if (surface && client.Touch(*surface)) ++_delivered;
}

}  // namespace engine
