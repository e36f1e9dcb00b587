#pragma once

#include <optional>

#include "engine/render/FrameContents.h"

namespace engine {

// The full-screen panel shown while an ad client that draws on the device's screen (an
// AdOverlaySource) plays an ad: a dark panel titled "Advertisement" with the seconds left
// and a close button in its top-right corner. While it shows it takes every pointer: a release on the close
// button asks the client to close the ad, a release elsewhere on the panel clicks the ad.
class AdOverlay {
public:
    // The overlay to draw now; nothing when no such ad is on screen.
    static std::optional<AdOverlayState> Current();
    // Where the overlay's parts go on a screen of this size (pixels).
    static AdOverlayLayout Layout(int screenWidth, int screenHeight);
    // A pointer released at `screenPos` (pixels, y up) while the overlay shows; false
    // when no ad is on screen.
    static bool Release(Vector2 screenPos, int screenWidth, int screenHeight);
};

}  // namespace engine
