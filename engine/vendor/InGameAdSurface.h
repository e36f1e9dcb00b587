#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace engine {

// Marks an object (a quad of the scene) on which the in-game advertising client shows
// ads. A surface counts as visible while it is enabled and its object is active in the
// hierarchy; only visible surfaces make impressions and take touches.
class InGameAdSurface : public Behaviour {
public:
    std::string placementId;  // the client's identifier for this surface; free text
    bool video = false;       // the surface plays video ads (their volume follows SetVideoVolume)

    bool isVisible() const { return isActiveAndEnabled(); }

    static void Describe(TypeInfo<InGameAdSurface>& type) {
        type.Name("InGameAdSurface")
            .Field("placementId", &InGameAdSurface::placementId)
            .Field("video", &InGameAdSurface::video);
    }
};

}  // namespace engine
