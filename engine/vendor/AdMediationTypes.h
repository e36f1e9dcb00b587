#pragma once

#include <string>

namespace engine {

// Ad format texts carried in AdInfo::adFormat.
inline constexpr const char* kAdFormatInterstitial = "INTER";
inline constexpr const char* kAdFormatRewarded = "REWARDED";
inline constexpr const char* kAdFormatBanner = "BANNER";

// Where the consent rules of the user's region put them.
enum class ConsentGeography { Unknown, Gdpr, Other };

// What the ad-mediation client reports once it is ready, and its current state later.
struct AdConfiguration {
    bool isSuccessfullyInitialized = false;
    std::string countryCode;  // ISO 3166-1 alpha-2, upper case ("US")
    ConsentGeography consentFlowUserGeography = ConsentGeography::Unknown;
    bool isTestModeEnabled = false;
};

// One ad as the client describes it in its events. Transient: copy what you keep.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;  // kAdFormatInterstitial, kAdFormatRewarded or kAdFormatBanner
    std::string networkName;
    std::string networkPlacement;
    std::string placement;  // the placement passed to show; empty when none
    std::string creativeIdentifier;
    double revenue = 0;            // US dollars for this impression; 0 before it is paid
    std::string revenuePrecision;  // "exact", "estimated", "publisher_defined" or "undefined"
    std::string dspName;           // empty unless the network reports one
    double latencyMillis = 0;      // how long the load took
};

// Why a load, a display or a consent flow failed.
struct AdErrorInfo {
    int code = 0;
    std::string message;
    int mediatedNetworkErrorCode = 0;
    std::string mediatedNetworkErrorMessage;
};

// Error codes the clients report.
inline constexpr int kAdErrorNoFill = 204;
inline constexpr int kAdErrorNotReady = -24;
inline constexpr int kAdErrorDisplayFailed = -23;
inline constexpr int kAdErrorNotInitialized = -5;
inline constexpr int kAdErrorConsentFlowUnavailable = -1;

// The reward a rewarded ad grants when watched to the end.
struct AdReward {
    std::string label;
    int amount = 0;
};

// Anchor of a banner on the screen.
enum class BannerPosition {
    TopLeft,
    TopCenter,
    TopRight,
    Centered,
    CenterLeft,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};

const char* BannerPositionName(BannerPosition position);
const char* ConsentGeographyName(ConsentGeography geography);

}  // namespace engine
