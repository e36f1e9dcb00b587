/*
 * Asks the ads client for its on-screen overlay source and turns that source's state into
 * something to draw and to hit-test. The state queries give nothing both when there is no source
 * and when nothing is showing, so callers need a single check. The layout functions are plain
 * arithmetic on the screen size. Pointer handling reuses the panel layout, so the close button
 * reacts where it is drawn as long as both get the same size.
 */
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

std::optional<BannerPosition> AdOverlay::CurrentBanner() {
    AdOverlaySource* ads = VendorClients::Ads().screenOverlay();
    if (!ads) return std::nullopt;
    AdOverlayState state = ads->overlay();
    if (!state.isShowingBanner) return std::nullopt;
    return state.bannerPosition;
}

AdBannerLayout AdOverlay::BannerLayout(BannerPosition position, int screenWidth, int screenHeight) {
    // Sizes below 1 count as 1, so a zero-sized window still gives positive dimensions.
    const float w = static_cast<float>(std::max(screenWidth, 1));
    const float h = static_cast<float>(std::max(screenHeight, 1));
    // At 720 x 1280 a point is 2 pixels, so the creative is 640 x 100, and TopCenter puts it at x
    // 40, y 1180.
    const float point = std::min(w, h) / 360.f;  // a phone's shorter side is about 360 points
    const float height = 50 * point, width = std::min(320 * point, w);
    float y = 0;  // bottom
    if (position == BannerPosition::TopLeft || position == BannerPosition::TopCenter ||
        position == BannerPosition::TopRight) {
        y = h - height;
    } else if (position == BannerPosition::Centered || position == BannerPosition::CenterLeft ||
               position == BannerPosition::CenterRight) {
        y = (h - height) * 0.5f;
    }
    float x = (w - width) * 0.5f;
    if (position == BannerPosition::TopLeft || position == BannerPosition::CenterLeft ||
        position == BannerPosition::BottomLeft) {
        x = 0;
    } else if (position == BannerPosition::TopRight || position == BannerPosition::CenterRight ||
               position == BannerPosition::BottomRight) {
        x = w - width;
    }
    AdBannerLayout layout;
    layout.band = {0, y, w, height};
    layout.creative = {x, y, width, height};
    layout.labelPixels = 18 * point;
    return layout;
}

AdOverlayLayout AdOverlay::Layout(int screenWidth, int screenHeight) {
    const float w = static_cast<float>(std::max(screenWidth, 1));
    const float h = static_cast<float>(std::max(screenHeight, 1));
    const float unit = std::min(w, h) / 624.f;  // sizes follow the shorter side of the portrait default
    AdOverlayLayout layout;
    layout.panel = {0, 0, w, h};
    const float button = 72 * unit, margin = 24 * unit;
    // y runs up, so subtracting from h puts the button at the top: at 624 x 1344 its lower-left
    // corner is (528, 1248).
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
    // The panel covers the whole screen, so the release is used up whichever branch ran.
    return true;
}

}  // namespace engine
