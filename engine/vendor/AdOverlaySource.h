#pragma once

#include <string>

namespace engine {

// What is drawn over the game while a full-screen ad is on the device's screen.
struct AdOverlayState {
    bool isShowingAd = false;
    std::string format;  // kAdFormatInterstitial or kAdFormatRewarded
    std::string adUnit;
    double secondsLeft = 0;
};

// An ad client that puts its full-screen ads on the device's own screen (the simulated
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
