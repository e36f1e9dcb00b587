#include "engine/render/AdOverlay.h"

#include <algorithm>

#include "engine/vendor/AdOverlaySource.h"
#include "engine/vendor/VendorClients.h"

namespace engine {

std::optional<AdOverlayState> AdOverlay::Current() {
    AdOverlaySource* ads = VendorClients::Ads().screenOverlay();
    if (!ads) return std::nullopt;
    AdOverlayState state = ads->overlay();
    if (!state.isShowingAd) return std::nullopt;
    return state;
}

AdOverlayLayout AdOverlay::Layout(int screenWidth, int screenHeight) {
    const float w = static_cast<float>(std::max(screenWidth, 1));
    const float h = static_cast<float>(std::max(screenHeight, 1));
    const float unit = std::min(w, h) / 624.f;  // sizes follow the shorter side of the portrait default
    AdOverlayLayout layout;
    layout.panel = {0, 0, w, h};
    const float button = 72 * unit, margin = 24 * unit;
    layout.closeButton = {w - margin - button, h - margin - button, button, button};
    layout.titlePixels = 44 * unit;
    layout.countdownPixels = 30 * unit;
    layout.titleCentre = {w * 0.5f, h * 0.55f};
    layout.countdownCentre = {w * 0.5f, h * 0.55f - 70 * unit};
    return layout;
}

bool AdOverlay::Release(Vector2 screenPos, int screenWidth, int screenHeight) {
    AdOverlaySource* ads = VendorClients::Ads().screenOverlay();
    if (!ads || !ads->overlay().isShowingAd) return false;
    if (Layout(screenWidth, screenHeight).closeButton.Contains(screenPos)) {
        ads->RequestCloseAd();
    } else {
        ads->ClickAd();
    }
    return true;
}

}  // namespace engine
