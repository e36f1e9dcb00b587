/*
 * These tests follow settings data from JSON text to typed fields and check what is reported when
 * a value does not fit. LoadAsset writes a complete asset around the members it is given, clears
 * the resource cache and loads through QVConfig::Create. The other tests leave the disk aside:
 * they walk the type registry for field readers, convert an import document directly into records,
 * and ask for the problem with a command-line value. The constructor runs the type registrations
 * first, so the registry is filled before a test looks at it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/TypeRegistrations.h"
#include "engine/resources/FieldCodecs.h"
#include "engine/resources/Resources.h"
#include "nexari/QVConfig.h"
#include "tests/nexari/FrameworkTestContext.h"

namespace nexari::testing {
namespace {

// Settings assets written to a scratch resources root and loaded the way the hub loads them.
class SettingsAssetTests : public FrameworkTestContext {
protected:
    SettingsAssetTests()
        : _dir(std::filesystem::temp_directory_path() / ("tvr-settings-" + std::to_string(::getpid()))) {
        for (const TypeRegistration& registration : TypeRegistrations()) registration.run();
        std::filesystem::create_directories(_dir);
        engine::Resources::SetRoot(_dir.string());
    }
    ~SettingsAssetTests() override {
        engine::Resources::SetRoot(std::getenv("TVR_RESOURCES") ? std::getenv("TVR_RESOURCES") : "");
        std::filesystem::remove_all(_dir);
    }
    // The members text is pasted right after the type, so it must begin with a comma: `,
    // "NotificationsAuto": []` gives `{"type": "QVConfig", "NotificationsAuto": []}`.
    std::shared_ptr<QVConfig> LoadAsset(const std::string& members) {
        FILE* f = std::fopen((_dir / "QVConfigData.json").c_str(), "w");
        std::fputs(("{\"type\": \"QVConfig\"" + members + "}").c_str(), f);
        std::fclose(f);
        // The same file name is rewritten on each call, so without this a second load in one test
        // could be answered with the asset of the first.
        engine::Resources::ClearCache();
        return QVConfig::Create();
    }
    std::filesystem::path _dir;
};

TEST_F(SettingsAssetTests, ScheduledNotificationsLoadFromTheAsset) {
    auto settings = LoadAsset(R"(, "NotificationsAuto": [
        {"key": "daily", "title": "Robots!", "message": "They are back", "minutes": 1440, "repeats": true,
         "optionAlert": false, "optionSound": true, "optionBadge": true, "numberBadge": 2},
        {"key": "partial"}])");
    ASSERT_NE(settings, nullptr);
    ASSERT_EQ(settings->NotificationsAuto.size(), 2u);
    // The initializer is positional: after the 1440 minutes come repeats, alert, sound, badge and
    // the badge number. Alert is the one false flag, so mixing it up with another flag shows.
    EXPECT_EQ(settings->NotificationsAuto[0], (QVConfig::Notification{"daily", "Robots!", "They are back",
                                                                      1440, true, false, true, true, 2}));
    EXPECT_EQ(settings->NotificationsAuto[1], (QVConfig::Notification{"partial"}))
        << "absent members keep defaults";
    EXPECT_TRUE(engine::TypeRegistry::Of<QVConfig>().FindField("NotificationsAuto")->meta.count("hidden"));
}

// Every field the asset describes has a reader, so none of them is left out of a loaded asset.
TEST_F(SettingsAssetTests, EveryFieldHasAReader) {
    const std::vector<const engine::FieldDesc*> fields = engine::TypeRegistry::Of<QVConfig>().AllFields();
    // An empty list would let the loop below pass without checking a single field.
    ASSERT_FALSE(fields.empty());
    for (const engine::FieldDesc* field : fields)
        EXPECT_TRUE(field->assignRef || engine::FieldCodecs::Has(field->type)) << field->name;
}

// The asset still loads (its other fields matter more); the error line says what was wrong.
TEST_F(SettingsAssetTests, ABrokenNotificationNamesItsMember) {
    struct Case {
        const char* members;
        const char* error;
    };
    // Values are not converted to fit: 1.5 minutes is refused instead of being cut to 1, and the
    // number 1 is not taken as true. An unknown key fails the entry too, so a misspelt member
    // cannot go unnoticed.
    const Case cases[] = {
        {R"({"minutes": "soon"})", "\"minutes\""},     {R"({"minutes": 1.5})", "\"minutes\""},
        {R"({"repeats": 1})", "\"repeats\""},          {R"({"colour": "red"})", "unknown key 'colour'"},
        {R"("daily")", "a notification is an object"},
    };
    for (const Case& c : cases) {
        // Lines logged by the previous case must not satisfy the expectation of this one.
        log.Clear();
        log.ExpectError(c.error);
        auto settings = LoadAsset(std::string(", \"NotificationsAuto\": [") + c.members + "]");
        ASSERT_NE(settings, nullptr) << c.members;
        // One bad entry drops the whole list, not just itself, while the asset around it still
        // loads.
        EXPECT_TRUE(settings->NotificationsAuto.empty()) << "a field that does not load keeps its default";
    }
}

TEST_F(SettingsAssetTests, ImportRecordsReadTheImportDocumentByKey) {
    // The strings compared below each occur once in this document, so a field read from the wrong
    // key gives a different value and fails its check.
    const auto document = nlohmann::json::parse(R"({"data": {
        "key": "k1", "isQuorvel": true, "name": "TV Remote", "android_key": "ak", "ios_bundle_id": "ib",
        "ios_key": "ik", "facebook_app_id": "fa", "facebook_client_token": "ft", "admob_android_app_id": "aa",
        "admob_ios_app_id": "ai", "google_services_ios": "gi", "google_services_android": "ga",
        "applovin": {"adunits": {"ios": {"interstitial": "ii", "rewarded": "ir", "banner": "ib"},
                                 "android": {"interstitial": "ai", "rewarded": "ar", "banner": "ab"}}},
        "mmps": {"adjust": {"active": true, "app_token": "tok"}, "tenjin": {"active": true}},
        "aps_ios": {"app_id": "pi", "interstitial": "pii", "rewarded": "pir", "banner": "pib"},
        "aps_android": {"app_id": "pa", "interstitial": "pai", "rewarded": "par", "banner": "pab"}}})");
    const auto imported = document.get<QVConfig::DataData>();
    const QVConfig::InfosData& d = imported.data;
    EXPECT_EQ(d.key, "k1");
    EXPECT_TRUE(d.isQuorvel);
    EXPECT_EQ(d.google_services_android, "ga");
    EXPECT_EQ(d.applovin.adunits.ios.rewarded, "ir");
    EXPECT_EQ(d.applovin.adunits.android.banner, "ab");
    EXPECT_TRUE(d.mmps.adjust.active);
    EXPECT_EQ(d.mmps.adjust.app_token, "tok");
    EXPECT_TRUE(d.mmps.tenjin.active);
    EXPECT_EQ(d.aps_ios.banner, "pib");
    EXPECT_EQ(d.aps_android.app_id, "pa");

    // Here the whole "mmps" object is absent, and the nested flag must still read as false,
    // without an exception from the conversion.
    const auto partial =
        nlohmann::json::parse(R"({"data": {"name": "only a name"}})").get<QVConfig::DataData>();
    EXPECT_EQ(partial.data.name, "only a name");
    EXPECT_FALSE(partial.data.mmps.tenjin.active);
}

// Command-line values are checked before a run: the problem names what the field takes.
TEST_F(SettingsAssetTests, OverrideProblemsSayWhatTheFieldTakes) {
    struct Case {
        const char* field;
        const char* value;
        const char* problem;  // empty: accepted
    };
    // An empty problem means accepted, and empty text is itself a valid value for URL_PROD. For
    // ABVersion, -1 must be reported as out of range, not wrapped round to 4294967295, the largest
    // unsigned 32-bit number. "inf" is refused although common float parsers take it.
    const Case cases[] = {
        {"Vibration", "true", ""},
        {"InterstitialInterval", "7.5", ""},
        {"ABSamples", "a,b", ""},
        {"URL_PROD", "", ""},
        {"Vibraton", "true", "no such field"},
        {"Vibration", "maybe", "the field takes true or false"},
        {"ABVersion", "-1", "the field takes a whole number from 0 to 4294967295"},
        {"InterstitialInterval", "inf", "the field takes a finite number"},
        {"NotificationsAuto", "x", "the field cannot be set from the command line"},
    };
    // The check is a static call, so a value can be judged before a settings object is loaded.
    for (const Case& c : cases)
        EXPECT_EQ(QVConfig::OverrideProblem(c.field, c.value), c.problem) << c.field << "=" << c.value;
}

}  // namespace
}  // namespace nexari::testing
