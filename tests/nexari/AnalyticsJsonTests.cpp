#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>
#include <set>

#include "nexari/AnalyticsJson.h"
#include "nexari/AnalyticsManager.h"
#include "nexari/JsonWriter.h"

namespace nexari::testing {
namespace {

using namespace nexari::analytics;

TEST(JsonWriterTests, FloatsAreShortestRoundTripWithExponentAndPointRules) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {2.f, "2.0"},
        {0.f, "0.0"},
        {-0.f, "-0.0"},
        {-1.25f, "-1.25"},
        {0.1f, "0.1"},
        {0.0123f, "0.0123"},
        {0.0001f, "0.0001"},
        {0.00012345f, "0.00012345"},
        {1.5e-5f, "1.5E-05"},
        {1e-5f, "1E-05"},
        {16777216.f, "16777216.0"},
        {123456789.f, "123456790.0"},
        {1e9f, "1E+09"},
        {1234567890.f, "1.234568E+09"},
        {1e10f, "1E+10"},
        {std::numeric_limits<float>::max(), "3.4028235E+38"},
        {std::numeric_limits<float>::min(), "1.1754944E-38"},
        {std::numeric_limits<float>::quiet_NaN(), "null"},
        {std::numeric_limits<float>::infinity(), "null"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonWriter::FormatFloat(c.value), c.text) << "value " << c.value;
        if (std::isfinite(c.value)) {
            EXPECT_EQ(std::strtof(JsonWriter::FormatFloat(c.value).c_str(), nullptr), c.value)
                << "reads back";
        }
    }
}

TEST(JsonWriterTests, TextsEscapeQuotesControlsAndLineSeparatorsAndRepairBadUtf8) {
    struct Case {
        std::string text;
        std::string json;
    };
    const Case cases[] = {
        {"plain / text", "\"plain / text\""},
        {"a\"b\\c", R"("a\"b\\c")"},
        {"\n\r\t\b\f", R"("\n\r\t\b\f")"},
        {std::string("\x00\x01\x1f", 3), R"("\u0000\u0001\u001f")"},
        {"\x7f", "\"\x7f\""},
        {"\xc3\xa9\xf0\x9f\x98\x80", "\"\xc3\xa9\xf0\x9f\x98\x80\""},  // é and an emoji pass unchanged
        {"\xc2\x85|\xe2\x80\xa8|\xe2\x80\xa9", R"("\u0085|\u2028|\u2029")"},
        {"a\xff"
         "b",
         "\"a\xef\xbf\xbd"
         "b\""},
        {"\xc3", "\"\xef\xbf\xbd\""},                                  // cut short at the end
        {"\xe2\x82x", "\"\xef\xbf\xbdx\""},                            // one mark for the broken prefix
        {"\xc0\xaf", "\"\xef\xbf\xbd\xef\xbf\xbd\""},                  // overlong form
        {"\xed\xa0\x80", "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},  // encoded surrogate
        {"\xf4\x90\x80\x80", "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},  // past U+10FFFF
    };
    for (const Case& c : cases) {
        std::string out;
        JsonWriter::AppendQuoted(out, c.text);
        EXPECT_EQ(out, c.json) << "text " << ::testing::PrintToString(c.text);
    }
}

TEST(JsonWriterTests, IndentedFormUsesTwoBlanksAndKeepsEmptyContainersShort) {
    JsonWriter out(true);
    out.BeginObject();
    out.Key("a");
    out.Int(1);
    out.Key("b");
    out.BeginArray();
    out.EndArray();
    out.Key("c");
    out.BeginArray();
    out.Int(1);
    out.Null();
    out.EndArray();
    out.Key("d");
    out.BeginObject();
    out.EndObject();
    out.EndObject();
    EXPECT_EQ(out.str(), "{\n  \"a\": 1,\n  \"b\": [],\n  \"c\": [\n    1,\n    null\n  ],\n  \"d\": {}\n}");
}

// A root record as the recorder builds it on a device, with an open session.
AppData DeviceRecord() {
    AppData app;
    app.device_key = "dev-key";
    app.device_platform = 2;
    app.device_advertising_id = "";
    app.device_model = "Model X";
    app.device_os_version = "Linux 6.1";
    app.device_memory_size = 2048;
    app.device_processor_count = 8;
    app.device_processor_frequency = 0;
    app.device_processor_type = "CPU";
    app.game_key = "tvremote";
    app.game_version = "1.0";
    app.game_ab_testing = "gadsme";
    app.sdk_version = "2.12.0";
    app.session = std::make_unique<SessionData>();
    SessionData& s = *app.session;
    s.key = "k";
    s.app_tracking_status = "";
    s.push_notif_status = "";
    s.tenjin = std::make_shared<TenjinData>();
    s.bundleID = "com.studio.tvremote";
    s.mmp = "TENJIN";
    s.mediation = "APPLOVIN";
    s.installerName = "store";
    s.subplatform = "Google";
    return app;
}

constexpr const char* kRootHead =
    R"({"device_key":"dev-key","device_platform":2,"device_advertising_id":"","device_model":"Model X",)"
    R"("device_os_version":"Linux 6.1","device_memory_size":2048,"device_processor_count":8,)"
    R"("device_processor_frequency":0,"device_processor_type":"CPU","game_key":"tvremote","game_version":"1.0",)"
    R"("game_ab_testing":"gadsme","sdk_version":"2.12.0","session":)";
constexpr const char* kEmptyTenjin =
    R"({"is_init":false,"advertising_id":null,"ad_network":null,"campaign_id":null,"campaign_name":null,)"
    R"("site_id":null,"referrer":null,"deferred_deeplink_url":null,"clicked_tenjin_link":false,)"
    R"("is_first_session":false})";

TEST(AnalyticsRecordTests, NewRootRecordWritesEveryMemberAsNullOrZero) {
    EXPECT_EQ(
        ToJson(AppData{}),
        R"({"device_key":null,"device_platform":0,"device_advertising_id":null,"device_model":null,)"
        R"("device_os_version":null,"device_memory_size":0,"device_processor_count":0,)"
        R"("device_processor_frequency":0,"device_processor_type":null,"game_key":null,"game_version":null,)"
        R"("game_ab_testing":null,"sdk_version":null,"session":null})");
}

TEST(AnalyticsRecordTests, EmptySessionIsCompactWithEmptyContainers) {
    const std::string expected =
        std::string(kRootHead) +
        R"({"key":"k","is_first":false,"is_consent_flow_shown":false,"consent_flow_status":0,"nb_start":0,)"
        R"("nb_win":0,"nb_lose":0,"playtime":0,"time_load":0,"time_no_ads":0,"time_ads":0,"fps":0,"fps_no_ads":0,)"
        R"("fps_ads":0,"app_tracking_status":"","push_notif_status":"","tenjin":)" +
        kEmptyTenjin +
        R"(,"bundleID":"com.studio.tvremote","mmp":"TENJIN","mediation":"APPLOVIN","installerName":"store",)"
        R"("subplatform":"Google","events":{},"games":[],"inApps":[],"ads_interstitial":[],"ads_rewarded":[],)"
        R"("ads_banner":[],"ads_inapp":[]}})";
    EXPECT_EQ(ToJson(DeviceRecord()), expected);
}

TEST(AnalyticsRecordTests, SessionWithGamesEventsAndEveryAdListIsWrittenInOrder) {
    AppData app = DeviceRecord();
    SessionData& s = *app.session;
    s.is_first = true;
    s.nb_start = 1;
    s.nb_win = 1;
    s.playtime = 61234;
    s.time_load = 2;
    s.time_no_ads = 50;
    s.time_ads = 9;
    s.fps = 60;
    s.fps_no_ads = 60;
    s.fps_ads = 59;
    auto tenjin = std::make_shared<TenjinData>();
    tenjin->is_init = true;
    tenjin->ad_network = "organic";
    tenjin->is_first_session = true;
    s.tenjin = tenjin;
    s.mmp = "";
    s.events["interstitial_show"] = 2;
    s.events["custom_event_63"] = 2;
    auto won = std::make_unique<GameData>();
    won->level = 3;
    won->data = R"({"score":12.5})";
    won->status = "WIN";
    won->playtime = 30500;
    s.games.push_back(std::move(won));
    auto open = std::make_unique<GameData>();
    open->level = 4;
    open->playtime = 1200;
    s.games.push_back(std::move(open));
    AdData wrapper;  // the ads wrapper fills everything but the currency
    wrapper.revenue = 2.f;
    wrapper.country_code = "FR";
    wrapper.network_name = "Net";
    wrapper.ad_unit_id = "unit";
    wrapper.network_placement = "np";
    wrapper.placement = "home";
    wrapper.creative_id = "c1";
    s.ads_interstitial.push_back(wrapper);
    wrapper.revenue = 1.5e-5f;
    s.ads_rewarded.push_back(wrapper);
    wrapper.revenue = 0.1f;
    s.ads_banner.push_back(wrapper);
    AdData inGame;  // in-game placements fill revenue, country and currency only
    inGame.revenue = 0.0123f;
    inGame.country_code = "FR";
    inGame.currency = "EUR";
    s.ads_inapp.push_back(inGame);

    const std::string ad =
        R"("country_code":"FR","currency":null,"network_name":"Net","ad_unit_id":"unit","network_placement":"np",)"
        R"("placement":"home","creative_id":"c1"})";
    const std::string expected =
        std::string(kRootHead) +
        R"({"key":"k","is_first":true,"is_consent_flow_shown":false,"consent_flow_status":0,"nb_start":1,)"
        R"("nb_win":1,"nb_lose":0,"playtime":61234,"time_load":2,"time_no_ads":50,"time_ads":9,"fps":60,)"
        R"("fps_no_ads":60,"fps_ads":59,"app_tracking_status":"","push_notif_status":"",)"
        R"("tenjin":{"is_init":true,"advertising_id":null,"ad_network":"organic","campaign_id":null,)"
        R"("campaign_name":null,"site_id":null,"referrer":null,"deferred_deeplink_url":null,)"
        R"("clicked_tenjin_link":false,"is_first_session":true},)"
        R"("bundleID":"com.studio.tvremote","mmp":"","mediation":"APPLOVIN","installerName":"store",)"
        R"("subplatform":"Google","events":{"interstitial_show":2,"custom_event_63":2},)"
        R"("games":[{"level":3,"data":"{\"score\":12.5}","status":"WIN","playtime":30500},)"
        R"({"level":4,"data":"{}","status":"START","playtime":1200}],"inApps":[],)"
        R"("ads_interstitial":[{"revenue":2.0,)" +
        ad + "]," + R"("ads_rewarded":[{"revenue":1.5E-05,)" + ad + "]," +
        R"("ads_banner":[{"revenue":0.1,)" + ad + "]," +
        R"("ads_inapp":[{"revenue":0.0123,"country_code":"FR","currency":"EUR","network_name":null,)"
        R"("ad_unit_id":null,"network_placement":null,"placement":null,"creative_id":null}]}})";
    EXPECT_EQ(ToJson(app), expected);
}

TEST(AnalyticsRecordTests, SessionKeysAreFreshVersion4Uuids) {
    const std::regex form("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    std::set<std::string> keys;
    for (int i = 0; i < 64; ++i) {
        const std::string key = AnalyticsManager::CreateGUIDV4();
        EXPECT_TRUE(std::regex_match(key, form)) << key;
        keys.insert(key);
    }
    EXPECT_EQ(keys.size(), 64u);
}

}  // namespace
}  // namespace nexari::testing
