#pragma once

#include <string>

#include "engine/vendor/AdMediationTypes.h"

namespace engine {

// What the client draws over the game on the device's screen: a full-screen ad, and a
// banner where the game asked for one (the banner takes no pointers; a full-screen ad
// covers it).
struct AdOverlayState {
    bool isShowingAd = false;
    std::string format;  // kAdFormatInterstitial or kAdFormatRewarded
    std::string adUnit;
    double secondsLeft = 0;
    bool isShowingBanner = false;  // a banner is shown and has an ad loaded
    BannerPosition bannerPosition = BannerPosition::BottomCenter;
};

// An ad client that puts its ads on the device's own screen (the simulated
// one does; a real network would draw its own). The renderer draws the overlay and the
// platform hands it the pointer through this interface, knowing no client behind it.
class AdOverlaySource {
public:
    virtual ~AdOverlaySource() = default;
    virtual AdOverlayState overlay() const = 0;
    // The overlay's close button: the ad hides on the next frame; a rewarded ad closed
    // before its end grants no reward. Nothing happens when no ad is on screen.
    virtual void RequestCloseAd() = 0;
    // A tap on the ad: clicked follows on a later frame. Nothing happens when no ad is on screen.
    virtual void ClickAd() = 0;
};

}  // namespace engine
