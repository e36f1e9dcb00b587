/*
 * Loads JSON data assets through the static Resources interface and checks what reaches the typed
 * fields and what reaches the log. The fixture points the resources root at the good fixtures;
 * tests that need bad files write them to a scratch folder and move the root there before loading.
 * Provoked errors are announced to the log capture ahead of the load that causes them. A bad field
 * costs only that field, while an unknown or mismatched type gives null.
 */
#include "engine/resources/ScriptableObject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "tests/engine/data/TempDir.h"
#include "tests/engine/resources/TestTypes.h"
#include "tests/support/LogCapture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

class DataAssetTests : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        Resources::SetRoot(FixtureRoot("good"));
    }
    // Assets cached under one root must not answer for the same path under the next. The root
    // itself is set again by the next SetUp.
    void TearDown() override { Resources::ClearCache(); }
    LogCapture log;
};

TEST_F(DataAssetTests, ReadsEveryFieldKind) {
    auto data = Resources::Load<AllKinds>("Data/AllKinds");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->name, "AllKinds");
    EXPECT_EQ(&data->type(), &TypeRegistry::Of<AllKinds>());
    EXPECT_EQ(data->count, -3);
    // 4000000000 is past the signed 32-bit limit of 2147483647 and 9000000000 is past 32 bits
    // altogether, so a narrower step on the way would change them.
    EXPECT_EQ(data->mask, 4000000000u);
    EXPECT_EQ(data->big, 9000000000);
    EXPECT_FLOAT_EQ(data->ratio, 0.25f);
    EXPECT_DOUBLE_EQ(data->precise, 0.125);
    EXPECT_TRUE(data->flag);
    EXPECT_EQ(data->title, "Hello");
    EXPECT_EQ(data->offset, Vector2(1, 2));
    EXPECT_EQ(data->point, Vector3(1, 2, 3));
    EXPECT_EQ(data->quad, Vector4(1, 2, 3, 4));
    EXPECT_LT(Angle(data->turn, Euler(0, 90, 0)), 0.01f);
    EXPECT_EQ(data->tint, Color(1, 0.5f, 0, 1));
    EXPECT_EQ(data->hexTint, Color(0, 1, 0, 128 / 255.f));
    EXPECT_EQ(data->team, Team::Blue);
    EXPECT_EQ(data->teamByNumber, Team::Red);
    EXPECT_THAT(data->levels, ElementsAre(1, 2, 3));
    EXPECT_THAT(data->names, ElementsAre("a", "b"));
    EXPECT_THAT(data->switches, ElementsAre(true, false, true));
    EXPECT_THAT(data->palette, ElementsAre(Color(1, 0, 0, 1), Color(0, 0, 1, 1)));
    EXPECT_EQ(data->range.min, 2);
    EXPECT_EQ(data->range.max, 5);
    ASSERT_TRUE(data->note);
    EXPECT_EQ(data->note->text(), "first");
    EXPECT_EQ(data->robot, Resources::Load<Prefab>("Robots/Robot"));
    ASSERT_TRUE(data->icon);
    EXPECT_EQ(data->icon->texture()->width(), 2);
    ASSERT_TRUE(data->beep);
    EXPECT_EQ(data->beep->frequency(), 8000);
    ASSERT_TRUE(data->other);
    EXPECT_EQ(data->other->value, 42);
    EXPECT_EQ(data->nothing, nullptr);
}

TEST_F(DataAssetTests, CachedAssetIsSharedAndMutableLoadIsFresh) {
    auto shared = Resources::Load<OtherData>("Data/Other");
    ASSERT_TRUE(shared);
    EXPECT_EQ(Resources::Load<ScriptableObject>("Data/Other"), shared);
    auto mine = Resources::LoadMutable<OtherData>("Data/Other");
    ASSERT_TRUE(mine);
    // Writes 7 to the private copy only; the shared asset must still read 42, both through the
    // pointer already held and through a new load.
    mine->value = 7;
    EXPECT_EQ(shared->value, 42);
    EXPECT_EQ(Resources::Load<OtherData>("Data/Other")->value, 42);
}

TEST_F(DataAssetTests, WrongTypeIsAnErrorAndLoadAllSkipsIt) {
    log.ExpectError("holds a 'OtherData', not a 'AllKinds'");
    EXPECT_EQ(Resources::Load<AllKinds>("Data/Other"), nullptr);
    // The folder also holds an AllKinds asset. LoadAll passes over it without logging, which is
    // why the error count at the end is still the 1 from the direct load.
    auto others = Resources::LoadAll<OtherData>("Data");
    ASSERT_EQ(others.size(), 1u);
    EXPECT_EQ(others[0].name, "Other");
    EXPECT_EQ(Resources::LoadAll<ScriptableObject>("Data").size(), 2u);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(DataAssetTests, FieldProblemsAreReportedAndTheRestLoads) {
    // written to a scratch root so the good fixtures stay good
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's folder.
    fs::path root = fs::temp_directory_path() / ("tvr-res-data-" + std::to_string(::getpid()));
    fs::create_directories(root);
    // Three bad fields (an unknown key, a number for a string, a missing asset) sit between two
    // good ones. That flag, last in the text, still loads shows that a bad field does not end the
    // reading.
    std::ofstream(root / "Odd.json")
        << R"({"type": "AllKinds", "count": 2, "cuont": 1, "title": 5, "other": {"asset": "Gone"}, "flag": true})";
    std::ofstream(root / "Nameless.json") << R"({"type": "NoSuchData"})";
    Resources::SetRoot(root.string());
    log.ExpectError("Odd.json: data asset 'AllKinds', field 'cuont': unknown field");
    log.ExpectError("Odd.json: data asset 'AllKinds', field 'title': expected a string");
    log.ExpectError("Odd.json: data asset 'AllKinds', field 'other': missing asset 'Gone'");
    log.ExpectError("Nameless.json: unknown type 'NoSuchData'");
    auto odd = Resources::Load<AllKinds>("Odd");
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->count, 2);
    EXPECT_TRUE(odd->flag);
    EXPECT_EQ(odd->title, "");
    // Without a known type there is no object to fill, so the result is null, unlike the bad
    // fields above. It adds the fourth error to Odd's three.
    EXPECT_EQ(Resources::Load<ScriptableObject>("Nameless"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 4u);
    fs::remove_all(root);
}

TEST_F(DataAssetTests, WholeNumbersAtTheEdgesOfTheirFieldsRange) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / ("tvr-res-edges-" + std::to_string(::getpid()));
    fs::create_directories(root);
    struct Case {
        const char* file;
        const char* text;
        bool loads;
        int64_t big;
    };
    // INT64_MAX and INT64_MIN load; one more than the maximum does not, nor does 1e19, since the
    // limit is about 9.22e18. 2147483648 is one past a signed 32-bit field, and -1 is below an
    // unsigned one.
    const Case cases[] = {
        {"Max", R"({"type": "AllKinds", "big": 9223372036854775807})", true, INT64_MAX},
        {"Min", R"({"type": "AllKinds", "big": -9223372036854775808})", true, INT64_MIN},
        {"Over", R"({"type": "AllKinds", "big": 9223372036854775808})", false, 0},
        {"FloatOver", R"({"type": "AllKinds", "big": 1e19})", false, 0},
        {"IntOver", R"({"type": "AllKinds", "count": 2147483648})", false, 0},
        {"UnsignedNegative", R"({"type": "AllKinds", "mask": -1})", false, 0},
    };
    // The temporary stream closes at the end of the statement, so the text is written out before a
    // load reads it.
    for (const auto& c : cases) std::ofstream(root / (std::string(c.file) + ".json")) << c.text;
    Resources::SetRoot(root.string());
    log.ExpectError("is out of range");
    for (const auto& c : cases) {
        auto data = Resources::Load<AllKinds>(c.file);
        // A refused number does not refuse the asset: the object comes back in both cases, so the
        // log is what tells them apart.
        ASSERT_TRUE(data) << c.file;
        const bool refused = log.Contains(std::string(c.file) + ".json: data asset 'AllKinds'");
        EXPECT_EQ(refused, !c.loads) << c.file;
        if (c.loads)
            EXPECT_EQ(data->big, c.big) << c.file;
        else
            EXPECT_EQ(data->big, 0) << c.file << ": the field keeps its default";
    }
    fs::remove_all(root);
}

// Numbers past what the field can hold are refused with the field's name, never turned into
// infinity or an enum value that names nothing.
TEST_F(DataAssetTests, FloatsAndEnumsOutsideTheirFieldsRangeAreRefused) {
    TempDir dir;
    struct Case {
        const char* file;
        const char* text;
        const char* refusedField;  // null: loads
    };
    // 3.4028234e38 is just within a float and 1e39 is past it. 1e300 is too big for a float but
    // fits a double, whose limit is about 1.8e308. One huge element is enough for a vector or
    // colour field to be refused.
    const Case cases[] = {
        {"FloatHuge", R"({"type": "AllKinds", "ratio": 1e300})", "ratio"},
        {"FloatHugeNegative", R"({"type": "AllKinds", "ratio": -1e39})", "ratio"},
        {"FloatMax", R"({"type": "AllKinds", "ratio": 3.4028234e38})", nullptr},
        {"DoubleHuge", R"({"type": "AllKinds", "precise": 1e300})", nullptr},
        {"VectorElementHuge", R"({"type": "AllKinds", "point": [0, 1e300, 0]})", "point"},
        {"ColorHuge", R"({"type": "AllKinds", "tint": [1e300, 0, 0]})", "tint"},
        {"NamedEnumUnknownNumber", R"({"type": "AllKinds", "team": 7})", "team"},
        {"NamedEnumHugeNumber", R"({"type": "AllKinds", "team": 1e30})", "team"},
        {"NamedEnumKnownNumber", R"({"type": "AllKinds", "team": 1})", nullptr},
    };
    for (const auto& c : cases) std::ofstream(dir / (std::string(c.file) + ".json")) << c.text;
    // an enum no decoder knows by name takes the numbers its underlying type (uint8_t) holds
    std::ofstream(dir / "GunOver.json") << R"({"components": [{"type": "Gun", "mode": 256}]})";
    // 255 is the largest uint8_t and 256 the first number past it, which a plain cast would turn
    // into 0.
    std::ofstream(dir / "GunInRange.json") << R"({"components": [{"type": "Gun", "mode": 255}]})";
    Resources::SetRoot(dir.Path().string());
    log.ExpectError("out of range");
    log.ExpectError("not a value of this enum");
    log.ExpectError("out of the enum's range");
    log.ExpectError("expected a colour");
    for (const auto& c : cases) {
        auto data = Resources::Load<AllKinds>(c.file);
        ASSERT_TRUE(data) << c.file;
        const std::string line = std::string(c.file) + ".json: data asset 'AllKinds', field '" +
                                 (c.refusedField ? c.refusedField : "") + "'";
        EXPECT_EQ(log.Count(LogLevel::Error, line), c.refusedField ? 1u : 0u) << c.file;
        EXPECT_TRUE(std::isfinite(data->ratio) && std::isfinite(data->point.y) && std::isfinite(data->tint.r))
            << c.file;
    }
    EXPECT_EQ(Resources::Load<AllKinds>("FloatMax")->ratio, 3.4028234e38f);
    EXPECT_EQ(Resources::Load<AllKinds>("NamedEnumUnknownNumber")->team, Team::Red)
        << "the field keeps its default";
    ASSERT_TRUE(Resources::Load<Prefab>("GunOver"));
    // The file gives the object no name, so the line calls it 'GameObject'. The prefab still loads
    // despite the refused field.
    EXPECT_EQ(log.Count(LogLevel::Error, "GunOver.json: object 'GameObject', component 'Gun', field 'mode'"),
              1u);
    ASSERT_TRUE(Resources::Load<Prefab>("GunInRange"));
    EXPECT_EQ(log.Count(LogLevel::Error, "GunInRange.json"), 0u);
}

TEST_F(DataAssetTests, CreateInstanceGivesDefaults) {
    // No file is involved, so value is the type's own 0 and not the 42 stored in Data/Other.
    auto made = ScriptableObject::CreateInstance<OtherData>();
    EXPECT_EQ(made->value, 0);
    EXPECT_EQ(made->type().name, "OtherData");
}

}  // namespace
}  // namespace engine::testing
