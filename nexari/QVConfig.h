#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources/Json.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/ScriptableObject.h"

namespace nexari {

// The framework's settings asset ("QVConfigData" in the resources). Loaded with the
// hub's template and shared for the run; only the hub writes it (log switches outside
// test builds), and command-line overrides are applied once when it is loaded.
class QVConfig : public engine::ScriptableObject {
public:
    static constexpr const char* VERSION = "2.12.0";
    static constexpr const char* kResourceName = "QVConfigData";

    // Bits of activeLogs.
    enum QVLogCategories : uint32_t { None = 0, NXResourceLoad = 1, NXRequests = 2, ApplovinMax = 4 };

    struct Notification {
        std::string key, title, message;
        int minutes = 0;
        bool repeats = false, optionAlert = true, optionSound = true, optionBadge = true;
        int numberBadge = 0;
        bool operator==(const Notification&) const = default;
    };
    // Reads a Notification from its stored object (members by name, absent ones keep their
    // defaults); false with `error` naming the member for an unknown key or a wrong type.
    static bool DecodeNotification(const engine::JsonValue& value, Notification& out, std::string& error);

    // The document the editor's auto-import fills the read-only fields from; its member
    // names are the document's keys. Nothing at run time reads them.
    struct ApplovinAdUnitsOsData {
        std::string interstitial, rewarded, banner;
    };
    struct ApplovinAdUnitsData {
        ApplovinAdUnitsOsData ios, android;
    };
    struct ApplovinData {
        ApplovinAdUnitsData adunits;
    };
    struct AdjustMmpData {
        bool active = false;
        std::string app_token;
    };
    struct MmpData {
        bool active = false;
    };
    struct MmpsData {
        AdjustMmpData adjust;
        MmpData tenjin;
    };
    struct APSIOSData {
        std::string app_id, interstitial, rewarded, banner;
    };
    struct APSAndroidData {
        std::string app_id, interstitial, rewarded, banner;
    };
    struct InfosData {
        std::string key;
        bool isQuorvel = false;
        std::string name, android_key, ios_bundle_id, ios_key, facebook_app_id, facebook_client_token,
            admob_android_app_id, admob_ios_app_id, google_services_ios, google_services_android;
        ApplovinData applovin;
        MmpsData mmps;
        APSIOSData aps_ios;
        APSAndroidData aps_android;
    };
    struct DataData {
        InfosData data;
    };

    std::string gameQvId;
    bool Vibration = false;
    bool VibrationDebugLog = false;
    bool SoundEffect = false;
    bool SoundMusic = false;
    bool NotifAuthorizationAlert = true;
    bool NotifAuthorizationBadge = true;
    bool NotifAuthorizationSound = true;
    std::vector<Notification> NotificationsAuto;
    uint32_t ABVersion = 1;
    std::string ABForcedSample;
    std::vector<std::string> ABSamples;
    bool ABDebugLog = true;
    bool UseBanners = true;
    bool UseBannersInEditor = true;
    float InterstitialInterval = 20;
    bool rewardedResetDelay = false;
    bool useCustomFirstInterDelay = false;
    float firstInterstitialDelay = 300;
    uint32_t activeLogs = 0;
    bool overrideSettingsWindow = false;
    // Replaces the standard settings window template while overrideSettingsWindow is set.
    std::shared_ptr<const engine::Prefab> newSettingsWindowPrefab;
    std::string Name;
    std::string FbAppId;
    std::string FbClientToken;
    std::string appleId;
    bool MmpTenjin = true;
    // The attribution client's key: a secret of the build, never written to the log.
    std::string API_KEY;
    // Base addresses of the web API, each ending in "/v" (the API version follows).
    std::string URL_PROD;
    std::string URL_DEV;
    std::string AdMobAndroidAppId, AdMobIosAppId;
    std::string IosInterstitial, IosRewarded, IosBanner;
    std::string AndroidInterstitial, AndroidRewarded, AndroidBanner;
    std::string AmazonIosAppID, AmazonIosInterstitial, AmazonIosRewarded, AmazonIosBanner;
    std::string AmazonAndroidAppID, AmazonAndroidInterstitial, AmazonAndroidRewarded, AmazonAndroidBanner;
    // Address of the maker's privacy-policy page (an https address); empty opens nothing.
    std::string DATA_PRIVACY_URL;
    // How the simulated ad client of development runs behaves (seconds of real time, US
    // dollars); read once at start-up, so --set SimAdFailDisplays=true drives a run.
    float SimAdInitDelay = 0.2f;
    float SimAdLoadDelay = 0.5f;
    float SimAdDuration = 3;
    float SimAdRevenue = 0.002f;
    float SimAdBannerRevenue = 0.0002f;
    bool SimAdFailLoads = false;
    bool SimAdFailDisplays = false;
    bool SimAdConsentFails = false;
    bool SimAdGdpr = false;
    std::string SimAdCountryCode = "US";

    bool TransparentBannerBackground() const { return _transparentBannerBackground; }
    bool PauseGameDuringAd() const { return _pauseGameDuringAd; }
    bool HasLog(QVLogCategories category) const { return (activeLogs & category) != 0; }

    // The device's unique identifier, read afresh on every access.
    std::string deviceKey() const;
    // Logs "[Nexari][CONFIG]" + msg as a warning.
    static void LogWarning(std::string_view msg);
    // Loads "QVConfigData" from the resources; null when there is none.
    static std::shared_ptr<QVConfig> Create();

    // Field overrides given on the command line (--set FIELD=VALUE), applied by
    // ApplyOverrides. A field that does not exist or a value that does not parse gives
    // an error line and changes nothing.
    static void SetOverrides(std::vector<std::pair<std::string, std::string>> overrides);
    static const std::vector<std::pair<std::string, std::string>>& Overrides();
    bool ApplyOverride(std::string_view field, std::string_view value);
    void ApplyOverrides();
    // Why FIELD=VALUE cannot be applied ("no such field", "the field takes true or false",
    // ...), or empty when it can; changes nothing. The command line is checked with it
    // before the run starts.
    static std::string OverrideProblem(std::string_view field, std::string_view value);

    static void Describe(engine::TypeInfo<QVConfig>& type);

private:
    // Parses `value` into the field; the problem, or empty when it was set.
    std::string SetField(std::string_view field, std::string_view value);

    bool _transparentBannerBackground = false;
    bool _pauseGameDuringAd = true;
};

// The import records read from JSON by member name; absent members keep their defaults.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(QVConfig::ApplovinAdUnitsOsData, interstitial, rewarded,
                                                banner)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(QVConfig::ApplovinAdUnitsData, ios, android)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(QVConfig::ApplovinData, adunits)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(QVConfig::AdjustMmpData, active, app_token)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(QVConfig::MmpData, active)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(QVConfig::MmpsData, adjust, tenjin)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(QVConfig::APSIOSData, app_id, interstitial, rewarded, banner)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(QVConfig::APSAndroidData, app_id, interstitial, rewarded,
                                                banner)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(QVConfig::InfosData, key, isQuorvel, name, android_key,
                                                ios_bundle_id, ios_key, facebook_app_id,
                                                facebook_client_token, admob_android_app_id, admob_ios_app_id,
                                                google_services_ios, google_services_android, applovin, mmps,
                                                aps_ios, aps_android)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(QVConfig::DataData, data)

}  // namespace nexari
