/*
 * Describes the settings fields to the engine, loads the settings asset, and lets text overrides
 * replace fields by name. The names given in Describe are also the ones SetField looks up, so
 * renaming one changes which overrides are accepted. SetOverrides stores a list shared by the
 * whole process, and ApplyOverrides later writes it into one instance. SetField returns a problem
 * as text, with empty meaning success; ApplyOverride logs that text, and OverrideProblem hands it
 * back after a trial on a scratch object.
 */
#include "nexari/QVConfig.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/SystemInfo.h"
#include "engine/resources/Resources.h"
#include "nexari/abstracts/AResourcesManager.h"

namespace nexari {
namespace {
// The static inside the function is built on first use, so the list can be filled at any point of
// start-up. It belongs to no config instance.
std::vector<std::pair<std::string, std::string>>& OverrideList() {
    static std::vector<std::pair<std::string, std::string>> list;
    return list;
}

// Takes exactly these spellings: "TRUE" or "yes" returns false and leaves `out` unchanged.
bool ParseBool(std::string_view v, bool& out) {
    if (v == "true" || v == "True" || v == "1") {
        out = true;
        return true;
    }
    if (v == "false" || v == "False" || v == "0") {
        out = false;
        return true;
    }
    return false;
}

// from_chars skips no blanks and takes no leading plus, and the end check refuses trailing text:
// "12" passes, while " 12" and "12px" fail. A minus sign fails for an unsigned T, and a value
// outside T's range gives an error instead of wrapping.
template <class T>
bool ParseInteger(std::string_view v, T& out) {
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    return ec == std::errc() && end == v.data() + v.size();
}

// strtod needs a terminated string, hence the copy. It also accepts "inf" and "nan" and turns
// "1e999" into infinity, which the isfinite test refuses. Comparing `end` with the end of the text
// rejects "1.5x".
bool ParseFloat(std::string_view v, float& out) {
    std::string s(v);
    char* end = nullptr;
    double d = std::strtod(s.c_str(), &end);
    if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(d)) return false;
    out = static_cast<float>(d);
    return true;
}
}  // namespace

// Pairs each field name with its member and optional hints. TransparentBannerBackground and
// PauseGameDuringAd map to members with a leading underscore, so the name and the member differ
// there. A showIf hint refers to another field by its name in this list, so a rename has to change
// both places. SetField does not look at the hints, so overrides reach readOnly and hidden fields
// too.
void QVConfig::Describe(engine::TypeInfo<QVConfig>& type) {
    using M = std::map<std::string, std::string>;
    type.Name("QVConfig")
        .Base<engine::ScriptableObject>()
        .Field("gameQvId", &QVConfig::gameQvId, M{{"header", "------------------------------- CONFIG"}})
        .Field("Vibration", &QVConfig::Vibration, M{{"header", "Vibration"}})
        .Field("VibrationDebugLog", &QVConfig::VibrationDebugLog, M{{"showIf", "Vibration"}})
        .Field("SoundEffect", &QVConfig::SoundEffect, M{{"header", "Sound"}})
        .Field("SoundMusic", &QVConfig::SoundMusic)
        .Field("NotifAuthorizationAlert", &QVConfig::NotifAuthorizationAlert,
               M{{"header", "Notifications (Import in package manager & activate)"}, {"readOnly", "true"}})
        .Field("NotifAuthorizationBadge", &QVConfig::NotifAuthorizationBadge, M{{"readOnly", "true"}})
        .Field("NotifAuthorizationSound", &QVConfig::NotifAuthorizationSound, M{{"readOnly", "true"}})
        .Field("NotificationsAuto", &QVConfig::NotificationsAuto, M{{"hidden", "true"}})
        .Field("ABVersion", &QVConfig::ABVersion, M{{"header", "A/B Tests"}})
        .Field("ABForcedSample", &QVConfig::ABForcedSample)
        .Field("ABSamples", &QVConfig::ABSamples)
        .Field("ABDebugLog", &QVConfig::ABDebugLog)
        .Field("UseBanners", &QVConfig::UseBanners,
               M{{"header", "Ads"}, {"formerlySerializedAs", "BannerDisplayOnInit"}})
        .Field("UseBannersInEditor", &QVConfig::UseBannersInEditor,
               M{{"showIf", "UseBanners"}, {"formerlySerializedAs", "BannerDisplayOnInitEditor"}})
        .Field("TransparentBannerBackground", &QVConfig::_transparentBannerBackground,
               M{{"showIf", "UseBanners"}})
        .Field("InterstitialInterval", &QVConfig::InterstitialInterval, M{{"space", "10"}})
        .Field("rewardedResetDelay", &QVConfig::rewardedResetDelay)
        .Field("useCustomFirstInterDelay", &QVConfig::useCustomFirstInterDelay)
        .Field("firstInterstitialDelay", &QVConfig::firstInterstitialDelay,
               M{{"showIf", "useCustomFirstInterDelay"}})
        .Field("PauseGameDuringAd", &QVConfig::_pauseGameDuringAd)
        .Field("activeLogs", &QVConfig::activeLogs, M{{"header", "System Logs"}})
        .Field("overrideSettingsWindow", &QVConfig::overrideSettingsWindow, M{{"header", "Customization"}})
        .Field("newSettingsWindowPrefab", &QVConfig::newSettingsWindowPrefab,
               M{{"showIf", "overrideSettingsWindow"}})
        .Field("Name", &QVConfig::Name,
               M{{"header", "------------------------------- AUTO IMPORT"}, {"readOnly", "true"}})
        .Field("FbAppId", &QVConfig::FbAppId, M{{"space", "10"}, {"readOnly", "true"}})
        .Field("FbClientToken", &QVConfig::FbClientToken, M{{"readOnly", "true"}})
        .Field("appleId", &QVConfig::appleId, M{{"readOnly", "true"}})
        .Field("MmpTenjin", &QVConfig::MmpTenjin, M{{"header", "Mmp"}, {"readOnly", "true"}})
        .Field("API_KEY", &QVConfig::API_KEY, M{{"readOnly", "true"}})
        .Field("URL_PROD", &QVConfig::URL_PROD, M{{"header", "Web API"}})
        .Field("URL_DEV", &QVConfig::URL_DEV)
        .Field("AdMobAndroidAppId", &QVConfig::AdMobAndroidAppId,
               M{{"header", "Google AdMob"}, {"readOnly", "true"}})
        .Field("AdMobIosAppId", &QVConfig::AdMobIosAppId, M{{"readOnly", "true"}})
        .Field("IosInterstitial", &QVConfig::IosInterstitial,
               M{{"header", "Max AppLovin"}, {"readOnly", "true"}})
        .Field("IosRewarded", &QVConfig::IosRewarded, M{{"readOnly", "true"}})
        .Field("IosBanner", &QVConfig::IosBanner, M{{"readOnly", "true"}})
        .Field("AndroidInterstitial", &QVConfig::AndroidInterstitial, M{{"space", "5"}, {"readOnly", "true"}})
        .Field("AndroidRewarded", &QVConfig::AndroidRewarded, M{{"readOnly", "true"}})
        .Field("AndroidBanner", &QVConfig::AndroidBanner, M{{"readOnly", "true"}})
        .Field("AmazonIosAppID", &QVConfig::AmazonIosAppID, M{{"header", "Amazon"}, {"hidden", "true"}})
        .Field("AmazonIosInterstitial", &QVConfig::AmazonIosInterstitial, M{{"hidden", "true"}})
        .Field("AmazonIosRewarded", &QVConfig::AmazonIosRewarded, M{{"hidden", "true"}})
        .Field("AmazonIosBanner", &QVConfig::AmazonIosBanner, M{{"hidden", "true"}})
        .Field("AmazonAndroidAppID", &QVConfig::AmazonAndroidAppID, M{{"space", "5"}, {"hidden", "true"}})
        .Field("AmazonAndroidInterstitial", &QVConfig::AmazonAndroidInterstitial, M{{"hidden", "true"}})
        .Field("AmazonAndroidRewarded", &QVConfig::AmazonAndroidRewarded, M{{"hidden", "true"}})
        .Field("AmazonAndroidBanner", &QVConfig::AmazonAndroidBanner, M{{"hidden", "true"}})
        .Field("DATA_PRIVACY_URL", &QVConfig::DATA_PRIVACY_URL, M{{"header", "Privacy"}})
        .Field("SimAdInitDelay", &QVConfig::SimAdInitDelay, M{{"header", "Simulated ads (development runs)"}})
        .Field("SimAdLoadDelay", &QVConfig::SimAdLoadDelay)
        .Field("SimAdDuration", &QVConfig::SimAdDuration)
        .Field("SimAdRevenue", &QVConfig::SimAdRevenue)
        .Field("SimAdBannerRevenue", &QVConfig::SimAdBannerRevenue)
        .Field("SimAdFailLoads", &QVConfig::SimAdFailLoads)
        .Field("SimAdFailDisplays", &QVConfig::SimAdFailDisplays)
        .Field("SimAdConsentFails", &QVConfig::SimAdConsentFails)
        .Field("SimAdGdpr", &QVConfig::SimAdGdpr)
        .Field("SimAdCountryCode", &QVConfig::SimAdCountryCode);
}

// Decodes into a local object and moves it to `out` only when each member fits, so a failure
// leaves `out` as it was and the reason in `error`. Absent members keep Notification's defaults,
// while an unknown key is an error, which brings misspelt names to light.
bool QVConfig::DecodeNotification(const engine::JsonValue& value, Notification& out, std::string& error) {
    if (!value.IsObject()) {
        error = "a notification is an object, not " + value.KindName();
        return false;
    }
    Notification n;
    bool ok = true;
    value.ForEachMember([&](const std::string& key, engine::JsonValue member) {
        // The callback has no result that could end the walk, so members after the first failure
        // are skipped here. This also keeps the first error text from being overwritten.
        if (!ok) return;
        auto text = [&](std::string& field) {
            if (!member.IsString()) return false;
            field = member.AsString();
            return true;
        };
        auto flag = [&](bool& field) {
            if (!member.IsBool()) return false;
            field = member.AsBool();
            return true;
        };
        auto number = [&](int& field) {
            // The number must have an exact integer value within int's range. 2147483648 is
            // refused instead of being changed by the cast below.
            std::optional<int64_t> whole = member.IsNumber() ? member.AsExactInt() : std::nullopt;
            if (!whole || *whole < std::numeric_limits<int>::min() ||
                *whole > std::numeric_limits<int>::max())
                return false;
            field = static_cast<int>(*whole);
            return true;
        };
        // Two flags, because an unknown key and a known key with the wrong kind of value get
        // different messages.
        bool known = true, fits = false;
        if (key == "key")
            fits = text(n.key);
        else if (key == "title")
            fits = text(n.title);
        else if (key == "message")
            fits = text(n.message);
        else if (key == "minutes")
            fits = number(n.minutes);
        else if (key == "repeats")
            fits = flag(n.repeats);
        else if (key == "optionAlert")
            fits = flag(n.optionAlert);
        else if (key == "optionSound")
            fits = flag(n.optionSound);
        else if (key == "optionBadge")
            fits = flag(n.optionBadge);
        else if (key == "numberBadge")
            fits = number(n.numberBadge);
        else
            known = false;
        if (!known) {
            error = "unknown key '" + key + "' in a notification";
            ok = false;
        } else if (!fits) {
            error = "\"" + key + "\": " + member.KindName() + " does not fit the member";
            ok = false;
        }
    });
    if (ok) out = std::move(n);
    return ok;
}

std::string QVConfig::deviceKey() const {
    return engine::SystemInfo::deviceUniqueIdentifier();
}

void QVConfig::LogWarning(std::string_view msg) {
    engine::Log::Warning(engine::Str("[Nexari][CONFIG]", msg));
}

std::shared_ptr<QVConfig> QVConfig::Create() {
    // no asset is no error; an asset that does not load still says why
    std::string error;
    // Both tests are needed: an unresolved path with some other error goes on to the load below
    // instead of being taken for an absent asset.
    if (engine::Resources::ResolveFile(kResourceName, ".json", error).empty() &&
        AResourcesManager::IsMissingAsset(error))
        return nullptr;
    return engine::Resources::LoadMutable<QVConfig>(kResourceName);
}

// Replaces the whole list but changes no config; that takes a later ApplyOverrides call.
void QVConfig::SetOverrides(std::vector<std::pair<std::string, std::string>> overrides) {
    OverrideList() = std::move(overrides);
}
const std::vector<std::pair<std::string, std::string>>& QVConfig::Overrides() {
    return OverrideList();
}

// Finds the field by its described name and lets its runtime type choose the parser. Field names
// must match the ones in Describe, not the C++ member names.
std::string QVConfig::SetField(std::string_view field, std::string_view value) {
    const engine::FieldDesc* f = engine::TypeRegistry::Of<QVConfig>().FindField(field);
    if (!f) return "no such field";
    // The address is untyped, so each cast below relies on the typeid test of its own branch. A
    // new field type needs a branch that changes both together.
    void* address = f->address(*this);
    const char* expects = nullptr;
    if (f->type == typeid(std::string)) {
        *static_cast<std::string*>(address) = std::string(value);
        // Any text fits a string field, including an empty one.
        return {};
    } else if (f->type == typeid(bool)) {
        if (ParseBool(value, *static_cast<bool*>(address))) return {};
        expects = "true or false";
    } else if (f->type == typeid(uint32_t)) {
        // 4294967295 is accepted; 4294967296 and -1 are refused.
        if (ParseInteger(value, *static_cast<uint32_t*>(address))) return {};
        expects = "a whole number from 0 to 4294967295";
    } else if (f->type == typeid(int)) {
        if (ParseInteger(value, *static_cast<int*>(address))) return {};
        expects = "a whole number";
    } else if (f->type == typeid(float)) {
        if (ParseFloat(value, *static_cast<float*>(address))) return {};
        expects = "a finite number";
    } else if (f->type == typeid(std::vector<std::string>)) {
        // comma-separated list
        auto& list = *static_cast<std::vector<std::string>*>(address);
        // Clearing first makes the override replace the list instead of extending it. "a,b" gives
        // two entries and "a,,b" keeps an empty one in the middle, but "a," gives only "a",
        // because nothing is left after the comma. An empty value gives an empty list.
        list.clear();
        std::string_view rest = value;
        while (!rest.empty()) {
            size_t comma = rest.find(',');
            list.emplace_back(rest.substr(0, comma));
            // The last entry needs its own case: npos + 1 wraps to 0, so substr would return the
            // same text again and the loop would not end.
            rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
        }
        return {};
    } else {
        return "the field cannot be set from the command line";
    }
    // Reached only after a parser refused the text, so `expects` is set.
    return engine::Str("the field takes ", expects);
}

// Reports a failure in the log and through the result, and does not throw for it, so a caller may
// carry on with further fields.
bool QVConfig::ApplyOverride(std::string_view field, std::string_view value) {
    std::string problem = SetField(field, value);
    if (!problem.empty())
        engine::Log::Error(
            engine::Str("[Nexari][CONFIG] cannot set ", field, " to '", value, "': ", problem));
    return problem.empty();
}

// Tries the value on a default-constructed config, so an override can be checked without touching
// a live one and without a log entry. Empty text means it would be accepted.
std::string QVConfig::OverrideProblem(std::string_view field, std::string_view value) {
    QVConfig scratch;
    return scratch.SetField(field, value);
}

void QVConfig::ApplyOverrides() {
    // Entries are applied in list order, so the later of two values for one field wins. The result
    // is ignored on purpose of the loop: a refused entry is logged and the rest still apply.
    for (const auto& [field, value] : OverrideList()) ApplyOverride(field, value);
}

}  // namespace nexari
