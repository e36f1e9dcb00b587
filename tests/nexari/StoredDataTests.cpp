/*
 * Checks how game data is written to the key-value store and read back, by comparing the raw text
 * in the store with what the typed accessors return. The accessors add a suffix to the key, so
 * tests that go to the store directly must write or read the suffixed name. The later tests go
 * through the hub's data manager, which builds sound switches, one-time events and the first-run
 * timestamp on top of those accessors.
 */
#include <gtest/gtest.h>

#include "nexari/abstracts/ADataManager.h"
#include "tests/nexari/FrameworkTestContext.h"

namespace nexari::testing {
namespace {

using D = ADataManager;

class StoredDataTests : public FrameworkTestContext {};

// Sample object for SetObject and GetObject. The JSON library finds the two free functions below
// through the type's namespace, so they must stay beside it.
struct Record {
    int level = 0;
    std::string name;
    std::vector<int> buttons;
};
// ordered_json keeps members in the order they are written here, which lets the test compare the
// stored text exactly.
void to_json(nlohmann::ordered_json& j, const Record& r) {
    j = nlohmann::ordered_json{{"level", r.level}, {"name", r.name}, {"buttons", r.buttons}};
}
// Members that are missing from the stored object fall back to the same defaults as a new Record.
void from_json(const nlohmann::ordered_json& j, Record& r) {
    r.level = j.value("level", 0);
    r.name = j.value("name", std::string());
    r.buttons = j.value("buttons", std::vector<int>{});
}

TEST_F(StoredDataTests, KeysCarryTheVersionSuffixAndBoolsAreExactlyOne) {
    EXPECT_EQ(D::GetKey("LEVEL"), "LEVEL1");
    EXPECT_EQ(D::GetKey(""), "1");
    // Written past the accessors without the suffix, so HasKey, which looks for \"LEVEL1\", does
    // not see it.
    store->SetInt("LEVEL", 5);
    EXPECT_FALSE(D::HasKey("LEVEL")) << "entries without the suffix are invisible";
    D::SetInt("LEVEL", 3);
    EXPECT_EQ(store->GetInt("LEVEL1", 0), 3);
    // The default passed below is true, so the false results for 0, 2 and -1 must come from the
    // stored number. Just the value 1 reads as true.
    const std::pair<int, bool> stored[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (auto [value, expected] : stored) {
        D::SetInt("FLAG", value);
        EXPECT_EQ(D::GetBool("FLAG", true), expected) << value;
    }
    EXPECT_TRUE(D::GetBool("ABSENT", true));
    // DeleteAll does nothing unless its argument is true. With true it also removes the raw
    // \"LEVEL\" entry, which has no suffix.
    D::DeleteAll(false);
    EXPECT_TRUE(D::HasKey("LEVEL"));
    D::DeleteAll(true);
    EXPECT_FALSE(store->HasKey("LEVEL"));
}

TEST_F(StoredDataTests, ObjectsAndDictionariesRoundTripAsJson) {
    Record r{7, "robot \"x\"", {1, 4}};
    D::SetObject("REC", r);
    EXPECT_EQ(store->GetString("REC1", ""), R"({"level":7,"name":"robot \"x\"","buttons":[1,4]})");
    Record back = D::GetObject<Record>("REC");
    EXPECT_EQ(back.level, 7);
    EXPECT_EQ(back.buttons, (std::vector<int>{1, 4}));
    EXPECT_EQ(D::GetObject<Record>("ABSENT").level, 0);

    Dictionary<std::string, double> d;
    d["b"] = 0.25;
    d["a"] = 1e-7;
    // SetDictionary writes a list of Item1/Item2 pairs, while SetObject further down writes the
    // same dictionary as a JSON object. In both forms \"b\" stays ahead of \"a\": the order is
    // that of insertion, not of the alphabet.
    D::SetDictionary("DICT", d);
    EXPECT_EQ(store->GetString("DICT1", ""), R"([{"Item1":"b","Item2":0.25},{"Item1":"a","Item2":1e-07}])");
    EXPECT_EQ((D::GetDictionary<std::string, double>("DICT")), d);
    D::SetObject("OBJ", d);
    EXPECT_EQ(store->GetString("OBJ1", ""), R"({"b":0.25,"a":1e-07})");
}

// Floats are stored as the float's own shortest text, so what is stored reads as what was set.
TEST_F(StoredDataTests, FloatsAreStoredInTheirShortestForm) {
    struct Case {
        float value;
        const char* text;
    };
    // Widened to double, 0.1f would be written as 0.10000000149011612. The expected texts are the
    // shortest ones that read back as the same float, so one third needs eight digits.
    const Case cases[] = {{0.1f, "0.1"}, {-2.75f, "-2.75"}, {100.0f, "100.0"}, {1.0f / 3, "0.33333334"}};
    for (const Case& c : cases) {
        // Puts the value in a member and in a nested list, so both places must use the short form,
        // as in {\"v\":0.1,\"list\":[0.1]}.
        D::SetObject("F", nlohmann::ordered_json{{"v", c.value}, {"list", {c.value}}});
        const std::string expected = std::string(R"({"v":)") + c.text + R"(,"list":[)" + c.text + "]}";
        EXPECT_EQ(store->GetString("F1", ""), expected) << c.text;
        EXPECT_EQ(D::GetObject<nlohmann::ordered_json>("F")["v"].get<float>(), c.value) << c.text;
    }
    Dictionary<std::string, float> speeds;
    speeds["walk"] = 0.3f;
    D::SetDictionary("SPEEDS", speeds);
    EXPECT_EQ(store->GetString("SPEEDS1", ""), R"([{"Item1":"walk","Item2":0.3}])");
    EXPECT_EQ((D::GetDictionary<std::string, float>("SPEEDS")), speeds);
}

TEST_F(StoredDataTests, UnreadableStoredTextGivesDefaultAndOneErrorLine) {
    store->SetString("REC1", "{not json");
    log.ExpectError("REC1 could not be read");
    EXPECT_EQ(D::GetObject<Record>("REC").level, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    store->SetString("DICT1", R"([{"Item1":"k","Item2":1},{"Item1":"k","Item2":2}])");
    auto dict = D::GetDictionary<std::string, double>("DICT");
    ASSERT_EQ(dict.Count(), 1u) << "a repeated key keeps its last value";
    EXPECT_EQ(*dict.Find("k"), 2);
}

TEST_F(StoredDataTests, SoundSwitchesDependOnVolumeForEffectsOnly) {
    QVDataManager* data = CreateHub()->dataManager();
    EXPECT_TRUE(data->GetSoundEffect());
    data->SetSoundEffectVolume(0);
    EXPECT_FALSE(data->GetSoundEffect());
    // The flag reads as off because the volume is 0, so toggling stores on, even though the volume
    // still keeps effects silent. Music differs: its switch stays on at volume 0.
    data->ToggleSoundEffect();
    EXPECT_TRUE(D::GetBool(QVDataManager::SOUNDEFFECT)) << "the toggle stores the negation of what it read";
    data->SetSoundMusicVolume(0);
    EXPECT_TRUE(data->GetSoundMusic());
    EXPECT_TRUE(data->GetAdsShow());
    EXPECT_EQ(data->GetLanguage(), "EN");
}

TEST_F(StoredDataTests, MilestonesFireOncePerInstallInOrder) {
    QVDataManager* data = CreateHub()->dataManager();
    // Eleven interstitials pass the mark at 10 once, and five rewardeds pass the marks at 2 and 5.
    // Level 3 is reported for its first success and not for the repeat. Level 5 with false and
    // level 600 send nothing, which leaves four events.
    for (int i = 0; i < 11; ++i) data->IncrementInterstitialsNb();
    for (int i = 0; i < 5; ++i) data->IncrementRewardedsNb();
    data->IncrementLevelPlayed(3, true);
    data->IncrementLevelPlayed(3, true);
    data->IncrementLevelPlayed(5, false);
    data->IncrementLevelPlayed(600, true);
    EXPECT_EQ(RecordingMmp::Sent(),
              (std::vector<std::string>{"10_interstitials_watched", "2_rewardeds_watched",
                                        "5_rewardeds_watched", "3_level_reached"}));
    EXPECT_TRUE(data->IsMmpEventSent("10_interstitials_watched"));
    EXPECT_TRUE(D::GetBool("MMP_EVENT_3_level_reached"));
    // The marks of sent events live in the store under MMP_EVENT_ plus the event name. Wiping the
    // store removes them, so the same level is reported again as on a new install.
    D::DeleteAll(true);
    data->IncrementLevelPlayed(3, true);
    EXPECT_EQ(RecordingMmp::Sent().back(), "3_level_reached");
}

TEST_F(StoredDataTests, TimestampIsWrittenByTheFirstRunOnly) {
    CreateHub();
    const int first = D::GetInt(QVDataManager::TIMESTAMP);
    EXPECT_GT(first, 0);
    // Moves the stored time back by 100, so a second run that wrote its own timestamp would be
    // noticed, and the difference to now must be at least 100.
    D::SetInt(QVDataManager::TIMESTAMP, first - 100);
    QVManager* hub = NextRun();
    EXPECT_EQ(D::GetInt(QVDataManager::TIMESTAMP), first - 100);
    EXPECT_GE(hub->dataManager()->GetDiffTimestamp(), 100);
}

}  // namespace
}  // namespace nexari::testing
