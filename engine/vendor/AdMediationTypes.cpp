/*
 * Maps the banner position and consent geography enums to fixed texts, returned as string literals
 * that callers need not free or copy to keep.
 */
#include "engine/vendor/AdMediationTypes.h"

namespace engine {

const char* BannerPositionName(BannerPosition position) {
    switch (position) {
        case BannerPosition::TopLeft:
            return "TopLeft";
        case BannerPosition::TopCenter:
            return "TopCenter";
        case BannerPosition::TopRight:
            return "TopRight";
        case BannerPosition::Centered:
            return "Centered";
        case BannerPosition::CenterLeft:
            return "CenterLeft";
        case BannerPosition::CenterRight:
            return "CenterRight";
        case BannerPosition::BottomLeft:
            return "BottomLeft";
        case BannerPosition::BottomCenter:
            return "BottomCenter";
        case BannerPosition::BottomRight:
            return "BottomRight";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer. With no
    // default case in the switch, compilers can warn when a new enumerator lacks a name.
    return "Unknown";
}

const char* ConsentGeographyName(ConsentGeography geography) {
    switch (geography) {
        case ConsentGeography::Unknown:
            return "Unknown";
        case ConsentGeography::Gdpr:
            return "Gdpr";
        case ConsentGeography::Other:
            return "Other";
    }
    return "Unknown";
}

}  // namespace engine
