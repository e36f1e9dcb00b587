#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "nexari/Dictionary.h"

// The analytics session record posted once per session. Member names are the JSON
// member names and their declaration order is the JSON order (see AnalyticsJson.h);
// an empty optional or pointer is written as null.
namespace nexari::analytics {

// A text member that may be null.
using Text = std::optional<std::string>;

// What the attribution client delivered for a deferred deep link; one per run, owned by
// the attribution back-end and referred to by every session.
struct TenjinData {
    bool is_init = false;
    Text advertising_id;
    Text ad_network;
    Text campaign_id;
    Text campaign_name;
    Text site_id;
    Text referrer;
    Text deferred_deeplink_url;
    bool clicked_tenjin_link = false;
    bool is_first_session = false;
};

// One paid ad impression; built by its source and handed to the recorder.
struct AdData {
    float revenue = 0;  // in `currency`, narrowed from the source's double
    Text country_code;
    Text currency;
    Text network_name;
    Text ad_unit_id;
    Text network_placement;
    Text placement;
    Text creative_id;
};

// One game (level) played in a session.
struct GameData {
    int level = 0;
    Text data = "{}";  // the end-of-game data as JSON text, written as a string
    Text status = "START";
    int playtime = 0;  // milliseconds of game clock
};

// One session: from start-up or resume to the next pause or quit.
struct SessionData {
    Text key;
    bool is_first = false;
    bool is_consent_flow_shown = false;
    int consent_flow_status = 0;
    int nb_start = 0;
    int nb_win = 0;
    int nb_lose = 0;
    int playtime = 0;     // milliseconds of game clock
    int time_load = 0;    // seconds
    int time_no_ads = 0;  // seconds
    int time_ads = 0;     // seconds
    int fps = 0;
    int fps_no_ads = 0;
    int fps_ads = 0;
    Text app_tracking_status;
    Text push_notif_status;
    std::shared_ptr<const TenjinData> tenjin;
    Text bundleID;
    Text mmp;
    Text mediation;
    Text installerName;
    Text subplatform;
    Dictionary<std::string, int> events;
    std::vector<std::unique_ptr<GameData>> games;
    std::vector<std::string> inApps;  // never filled
    std::vector<AdData> ads_interstitial;
    std::vector<AdData> ads_rewarded;
    std::vector<AdData> ads_banner;
    std::vector<AdData> ads_inapp;
};

// The posted document: the device, the game and the open session.
struct AppData {
    Text device_key;
    int device_platform = 0;
    Text device_advertising_id;
    Text device_model;
    Text device_os_version;
    int device_memory_size = 0;  // megabytes
    int device_processor_count = 0;
    int device_processor_frequency = 0;  // MHz
    Text device_processor_type;
    Text game_key;
    Text game_version;
    Text game_ab_testing;
    Text sdk_version;
    std::unique_ptr<SessionData> session;  // null between a pause's post and the next opening
};

}  // namespace nexari::analytics
