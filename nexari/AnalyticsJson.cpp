/*
 * Turns the analytics records into JSON through a JsonWriter. ToJson creates the writer and calls
 * the Write overload of the outermost record. That overload opens an object, emits its members in
 * order and reaches nested records through the Member and List helpers, which call Write again.
 * The helpers keep one rule for absent values: the key is still written, with null as its value.
 * The writer holds the growing text, so each Key must be followed by exactly one value, and each
 * Begin by its End.
 */
#include "nexari/AnalyticsJson.h"

#include "nexari/JsonWriter.h"

namespace nexari::analytics {
namespace {
// An unset text becomes null, while a text that is set but empty is written as an empty string, so
// a reader can tell the two apart.
void Member(JsonWriter& out, const char* name, const Text& text) {
    out.Key(name);
    if (text)
        out.String(*text);
    else
        out.Null();
}
void Member(JsonWriter& out, const char* name, int value) {
    out.Key(name);
    out.Int(value);
}
void Member(JsonWriter& out, const char* name, bool value) {
    out.Key(name);
    out.Bool(value);
}
// Takes a pointer so that a nested record can be absent. Overload resolution prefers this template
// to the bool overload, although a pointer also converts to bool.
template <class Record>
void Member(JsonWriter& out, const char* name, const Record* record) {
    out.Key(name);
    if (record)
        Write(out, *record);
    else
        out.Null();
}
// An empty list is written as an empty array, not as null.
template <class Item>
void List(JsonWriter& out, const char* name, const std::vector<Item>& items) {
    out.Key(name);
    out.BeginArray();
    for (const Item& item : items) {
        // The choice has to be made at compile time: each instantiation keeps only the branch that
        // fits its item type, and the other calls would not compile for it. Games are held by
        // pointer, so an empty pointer is written as null and keeps its place in the array.
        if constexpr (std::is_same_v<Item, std::string>)
            out.String(item);
        else if constexpr (std::is_same_v<Item, std::unique_ptr<GameData>>) {
            if (item)
                Write(out, *item);
            else
                out.Null();
        } else
            Write(out, item);
    }
    out.EndArray();
}
}  // namespace

// The names and their order are the output format. Renaming or moving a line here changes the
// document that the receiver gets.
void Write(JsonWriter& out, const TenjinData& d) {
    out.BeginObject();
    Member(out, "is_init", d.is_init);
    Member(out, "advertising_id", d.advertising_id);
    Member(out, "ad_network", d.ad_network);
    Member(out, "campaign_id", d.campaign_id);
    Member(out, "campaign_name", d.campaign_name);
    Member(out, "site_id", d.site_id);
    Member(out, "referrer", d.referrer);
    Member(out, "deferred_deeplink_url", d.deferred_deeplink_url);
    Member(out, "clicked_tenjin_link", d.clicked_tenjin_link);
    Member(out, "is_first_session", d.is_first_session);
    out.EndObject();
}

void Write(JsonWriter& out, const AdData& d) {
    out.BeginObject();
    // Written by hand because Member has no float overload: a float argument converts equally well
    // to int and to bool, so the call would be ambiguous.
    out.Key("revenue");
    out.Float(d.revenue);
    Member(out, "country_code", d.country_code);
    Member(out, "currency", d.currency);
    Member(out, "network_name", d.network_name);
    Member(out, "ad_unit_id", d.ad_unit_id);
    Member(out, "network_placement", d.network_placement);
    Member(out, "placement", d.placement);
    Member(out, "creative_id", d.creative_id);
    out.EndObject();
}

void Write(JsonWriter& out, const GameData& d) {
    out.BeginObject();
    Member(out, "level", d.level);
    // The text is already JSON but goes out as a string value, so the default appears as "{}" in
    // quotes, and a reader has to parse it a second time.
    Member(out, "data", d.data);
    Member(out, "status", d.status);
    Member(out, "playtime", d.playtime);
    out.EndObject();
}

void Write(JsonWriter& out, const SessionData& d) {
    out.BeginObject();
    Member(out, "key", d.key);
    Member(out, "is_first", d.is_first);
    Member(out, "is_consent_flow_shown", d.is_consent_flow_shown);
    Member(out, "consent_flow_status", d.consent_flow_status);
    Member(out, "nb_start", d.nb_start);
    Member(out, "nb_win", d.nb_win);
    Member(out, "nb_lose", d.nb_lose);
    Member(out, "playtime", d.playtime);
    Member(out, "time_load", d.time_load);
    Member(out, "time_no_ads", d.time_no_ads);
    Member(out, "time_ads", d.time_ads);
    Member(out, "fps", d.fps);
    Member(out, "fps_no_ads", d.fps_no_ads);
    Member(out, "fps_ads", d.fps_ads);
    Member(out, "app_tracking_status", d.app_tracking_status);
    Member(out, "push_notif_status", d.push_notif_status);
    Member(out, "tenjin", d.tenjin.get());
    Member(out, "bundleID", d.bundleID);
    Member(out, "mmp", d.mmp);
    Member(out, "mediation", d.mediation);
    Member(out, "installerName", d.installerName);
    Member(out, "subplatform", d.subplatform);
    // The counters form a nested object with one member for each counter name, for example
    // "banner_show": 3. With no counters it is an empty object.
    out.Key("events");
    out.BeginObject();
    for (const auto& [key, amount] : d.events) {
        out.Key(key);
        out.Int(amount);
    }
    out.EndObject();
    List(out, "games", d.games);
    List(out, "inApps", d.inApps);
    List(out, "ads_interstitial", d.ads_interstitial);
    List(out, "ads_rewarded", d.ads_rewarded);
    List(out, "ads_banner", d.ads_banner);
    List(out, "ads_inapp", d.ads_inapp);
    out.EndObject();
}

void Write(JsonWriter& out, const AppData& d) {
    out.BeginObject();
    Member(out, "device_key", d.device_key);
    Member(out, "device_platform", d.device_platform);
    Member(out, "device_advertising_id", d.device_advertising_id);
    Member(out, "device_model", d.device_model);
    Member(out, "device_os_version", d.device_os_version);
    Member(out, "device_memory_size", d.device_memory_size);
    Member(out, "device_processor_count", d.device_processor_count);
    Member(out, "device_processor_frequency", d.device_processor_frequency);
    Member(out, "device_processor_type", d.device_processor_type);
    Member(out, "game_key", d.game_key);
    Member(out, "game_version", d.game_version);
    Member(out, "game_ab_testing", d.game_ab_testing);
    Member(out, "sdk_version", d.sdk_version);
    // Without an open session this member is null and the device and game members are still
    // written.
    Member(out, "session", d.session.get());
    out.EndObject();
}

std::string ToJson(const AppData& data, bool indented) {
    JsonWriter out(indented);
    Write(out, data);
    return out.str();
}

std::string ToJson(const SessionData& data, bool indented) {
    JsonWriter out(indented);
    Write(out, data);
    return out.str();
}

}  // namespace nexari::analytics
