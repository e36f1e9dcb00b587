#pragma once

#include <optional>

#include "engine/render/FrameContents.h"

namespace engine {

// The full-screen panel shown while an ad client that draws on the device's screen (an
// AdOverlaySource) plays an ad: a dark panel titled "Advertisement" with the seconds left
// and a close button in its top-right corner. A shown banner is a dark band with an "Ad"
// label at the edge the game asked for; it takes no pointers. While it shows it takes every pointer: a
// release on the close button asks the client to close the ad, a release elsewhere on the panel clicks the
// ad.
class AdOverlay {
public:
    // The overlay to draw now; nothing when no such ad is on screen.
    static std::optional<AdOverlayState> Current();
    // Where the overlay's parts go on a screen of this size (pixels).
    static AdOverlayLayout Layout(int screenWidth, int screenHeight);
    // The position of the banner the client shows now; nothing when it shows none.
    static std::optional<BannerPosition> CurrentBanner();
    // Where a banner at `position` goes on a screen of this size (pixels): a phone banner,
    // 320 x 50 points, on a band across the screen 50 points high.
    static AdBannerLayout BannerLayout(BannerPosition position, int screenWidth, int screenHeight);
    // A pointer released at `screenPos` (pixels, y up) while the overlay shows; false
    // when no ad is on screen.
    static bool Release(Vector2 screenPos, int screenWidth, int screenHeight);
};

}  // namespace engine
