// Value forms and their errors, asset files that must be refused, and the resource
// checker's view of the new asset kinds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioRolloff.h"
#include "engine/checker/ResourceChecker.h"
#include "engine/graphics/Gradient.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/navigation/NavAgentParams.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/resources/FieldCodecs.h"
#include "engine/resources/JsonDocument.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/SpriteHandle.h"
#include "tests/engine/content/ContentTestContext.h"

namespace engine::testing {
namespace {

using ::testing::HasSubstr;

// One value to decode: the C++ type picks the decoder, the JSON text is its input, and the error
// is a fragment that the decoder's message must contain.
struct DecodeCase {
    const char* name;
    std::type_index type;
    const char* json;
    const char* error;  // "" when the value must decode
};

// Lets the test framework print a case by its name instead of dumping the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const DecodeCase& c) {
    return out << c.name;
}

// The context already brings in the framework's Test base, so only the parameter interface is
// added; TestWithParam would bring in a second Test base.
class DecodeTests : public ContentTestContext, public ::testing::WithParamInterface<DecodeCase> {};

TEST_P(DecodeTests, AcceptsItsFormsAndNamesWhatIsWrong) {
    const DecodeCase& c = GetParam();
    JsonDocument doc;
    std::string error;
    // Every case must be well-formed JSON, including those that expect an error. Stopping here
    // keeps a typing slip in the table from passing as a decoder's refusal.
    ASSERT_TRUE(doc.Parse(c.json, error)) << error;
    // Decoding yields a setter to apply to a field later, not the value itself. These cases look
    // only at whether a setter came back and at the error text; nothing is assigned.
    FieldSetter set = FieldCodecs::Decode(c.type, doc.root(), error);
    if (*c.error == '\0') {
        EXPECT_TRUE(set) << error;
    } else {
        // A refusal must show in both ways: an empty setter, so that nothing can be applied, and a
        // message naming the cause.
        EXPECT_FALSE(set);
        EXPECT_THAT(error, HasSubstr(c.error));
    }
}

using MaterialSlot = std::shared_ptr<Material>;
using Controller = std::shared_ptr<const AnimatorController>;
using MeshHandle = std::shared_ptr<const Mesh>;
// Rows with an empty error pin the accepted short forms, such as an enum by number or an empty
// padding object. The others pin the wording a content author sees. Element numbers count from
// zero: in [null, "Materials/Red"] the null slot is accepted and the bare path is blamed as
// element 1. For constraints, 5 is a valid set of flags, while 64 and -1 carry bits that no
// constraint owns.
INSTANTIATE_TEST_SUITE_P(
    Content, DecodeTests,
    ::testing::Values(
        DecodeCase{"RolloffByNumber", typeid(RolloffMode), "2", ""},
        DecodeCase{"RolloffUnknownName", typeid(RolloffMode), "\"Exponential\"",
                   "'Exponential' is not a name"},
        DecodeCase{"RolloffKeyShortPair", typeid(RolloffKey), "[0.5]", "expected [distance, volume]"},
        DecodeCase{"RolloffKeyOutOfRange", typeid(RolloffKey), R"({"distance": 1.5, "volume": 1})",
                   "\"distance\" must be a number in [0, 1]"},
        DecodeCase{"RolloffKeyMisspelt", typeid(RolloffKey), R"({"dist": 0, "volume": 1})",
                   "unknown key 'dist'"},
        DecodeCase{"ConstraintsByNumber", typeid(RigidbodyConstraints), "5", ""},
        DecodeCase{"ConstraintsUnknownName", typeid(RigidbodyConstraints), R"(["FreezeRotationX", "Spin"])",
                   "element 1: 'Spin' is not a constraint"},
        DecodeCase{"ConstraintsStrayBits", typeid(RigidbodyConstraints), "64", "bits that are no constraint"},
        DecodeCase{"ConstraintsNegative", typeid(RigidbodyConstraints), "-1", "bits that are no constraint"},
        DecodeCase{"ColorBlockMisspelt", typeid(ColorBlock), R"({"normalColour": "#FFFFFF"})",
                   "unknown key 'normalColour'"},
        DecodeCase{"ColorBlockBadColour", typeid(ColorBlock), R"({"pressedColor": "#GG0000"})",
                   "\"pressedColor\": expected a colour"},
        DecodeCase{"ColorBlockMultiplierBelowOne", typeid(ColorBlock), R"({"colorMultiplier": 0.5})",
                   "\"colorMultiplier\" must be a number in [1, 5]"},
        DecodeCase{"PaddingEmptyObject", typeid(RectOffset), "{}", ""},
        DecodeCase{"PaddingShortList", typeid(RectOffset), "[1, 2, 3]",
                   "expected [left, right, top, bottom]"},
        DecodeCase{"PaddingFraction", typeid(RectOffset), R"({"left": 1.5})",
                   "\"left\": expected a whole number"},
        DecodeCase{"OptionNumber", typeid(Dropdown::OptionData), "3", "expected \"Text\""},
        DecodeCase{"OptionMissingImage", typeid(Dropdown::OptionData),
                   R"({"text": "A", "image": {"asset": "Sprites/Gone"}})",
                   "\"image\": missing asset 'Sprites/Gone'"},
        DecodeCase{"SpriteNull", typeid(SpriteHandle), "null", ""},
        DecodeCase{"SpriteBarePath", typeid(SpriteHandle), "\"Sprites/Button\"", "expected {\"asset\""},
        DecodeCase{"SpriteMissing", typeid(SpriteHandle), R"({"asset": "Sprites/Gone"})",
                   "missing asset 'Sprites/Gone'"},
        DecodeCase{"ImageTypeUnknownName", typeid(Image::Type), "\"Stretched\"", "'Stretched' is not a name"},
        DecodeCase{"MaterialMissing", typeid(MaterialSlot), R"({"asset": "Materials/Gone"})",
                   "missing asset 'Materials/Gone'"},
        DecodeCase{"MaterialAsTexture", typeid(MaterialSlot), R"({"asset": "Textures/Wood"})",
                   "missing asset 'Textures/Wood'"},
        DecodeCase{"MaterialListNotAList", typeid(std::vector<MaterialSlot>), R"({"asset": "Materials/Red"})",
                   "expected an array"},
        DecodeCase{"MaterialListBadElement", typeid(std::vector<MaterialSlot>), R"([null, "Materials/Red"])",
                   "element 1: expected {\"asset\""},
        DecodeCase{"GradientOneColour", typeid(Gradient), R"(["#FFFFFF"])", ""},
        DecodeCase{"GradientNoColours", typeid(Gradient), "[]", "at least one colour"},
        DecodeCase{"GradientKeyWithoutColour", typeid(Gradient), R"({"colorKeys": [{"time": 0}]})",
                   "needs \"color\""},
        DecodeCase{"GradientAlphaOutOfRange", typeid(Gradient), R"({"alphaKeys": [{"alpha": 2}]})",
                   "\"alpha\" must be a number in [0, 1]"},
        DecodeCase{"GradientMisspelt", typeid(Gradient), R"({"colourKeys": []})", "unknown key 'colourKeys'"},
        DecodeCase{"MeshByPrimitive", typeid(MeshHandle), "\"Capsule\"", ""},
        DecodeCase{"MeshUnknownPrimitive", typeid(MeshHandle), "\"Donut\"", "expected a primitive's name"},
        DecodeCase{"BurstNegativeTime", typeid(ParticleBurst), R"({"time": -1, "count": 3})",
                   "must not be negative"},
        DecodeCase{"AvoidanceUnknownName", typeid(NavAvoidance), "\"Best\"", "'Best' is not a name"},
        DecodeCase{"ControllerMissing", typeid(Controller), R"({"asset": "Animators/Gone"})",
                   "missing asset 'Animators/Gone'"}),
    [](const ::testing::TestParamInfo<DecodeCase>& param) { return std::string(param.param.name); });

// Asset files of the new kinds that must not load, each with the line that says why.
struct BadAsset {
    // Path below the resource root without the .json extension, as the load call takes it.
    const char* path;
    bool material;  // else an animator controller
    // Every line the load must log. A broken controller logs two: what is wrong inside it, then
    // which file was refused.
    std::vector<const char*> errors;
};

class BadAssetTests : public ContentTestContext, public ::testing::WithParamInterface<BadAsset> {
protected:
    // The base constructor has already saved the old root and pointed it at the good fixtures, so
    // this only redirects it. The base destructor restores the saved root, and no cleanup is
    // needed here.
    BadAssetTests() { Resources::SetRoot(ContentFixtures("faults")); }
};

TEST_P(BadAssetTests, RefusesTheFileWithAnErrorLine) {
    const BadAsset& c = GetParam();
    // Expected errors are declared before the load that logs them.
    for (const char* e : c.errors) log.ExpectError(e);
    // The load call is a template on the asset type, so the kind has to be chosen by a branch and
    // cannot be passed through as a value.
    if (c.material) {
        EXPECT_EQ(Resources::Load<Material>(c.path), nullptr);
    } else {
        EXPECT_EQ(Resources::Load<AnimatorController>(c.path), nullptr);
    }
    // Exactly one line per cause: zero would mean a silent refusal, and two would mean the same
    // fault is reported twice.
    for (const char* e : c.errors) EXPECT_EQ(log.Count(LogLevel::Error, e), 1u) << e;
}

// The slash form of the path is used both to load and, cut short, to name the test.
INSTANTIATE_TEST_SUITE_P(
    Content, BadAssetTests,
    ::testing::Values(
        BadAsset{"Materials/Misspelt", true, {"Materials/Misspelt.json': unknown key 'colour'"}},
        BadAsset{"Materials/MissingTexture",
                 true,
                 {"Materials/MissingTexture.json': \"texture\": missing asset 'Textures/Nowhere'"}},
        BadAsset{"Materials/BadFloat",
                 true,
                 {"Materials/BadFloat.json': \"floats\" property '_Glossiness': expected a number"}},
        BadAsset{"Animators/Unmarked", false, {"Animators/Unmarked.json': not an animator controller"}},
        BadAsset{"Animators/Broken",
                 false,
                 {"Animator controller \"Broken\": a controller needs at least one state",
                  "'Animators/Broken.json' is not a valid animator controller"}}),
    [](const ::testing::TestParamInfo<BadAsset>& param) {
        std::string name = param.param.path;
        // Test names may not contain a slash, so the folder is dropped and the kind is appended:
        // "Materials/Misspelt" becomes "MisspeltMaterial". A path without a slash would be kept
        // whole, since npos + 1 wraps to 0.
        return name.substr(name.find('/') + 1) + (param.param.material ? "Material" : "Controller");
    });

// Built on the plain framework base and not on the content context, because the checker is handed
// its folder as an argument. The type registration and the log capture that the context would
// supply are therefore set up here.
class ContentCheckerTests : public ::testing::Test {
protected:
    ContentCheckerTests() {
        // Templates in the fixtures name engine components and the test-only one, so both sets
        // must be registered before a run; an unregistered component would be reported as an
        // unknown type.
        RegisterEveryEngineModule();
        RegisterFixtureTypes();
    }
    LogCapture log;
};

TEST_F(ContentCheckerTests, GoodFixturesPass) {
    ResourceCheckReport report = ResourceChecker::Run(ContentFixtures("good"));
    EXPECT_TRUE(report.problems.empty()) << report.problems.front();
    // A fixed count guards against a run that finds no problems because it skipped the templates.
    // Adding or removing a template under the good fixtures means changing this number.
    EXPECT_EQ(report.templatesInstantiated, 6);
}

TEST_F(ContentCheckerTests, BadMaterialsAndControllersAreProblems) {
    const std::vector<std::string> expected = {
        "Animators/Broken.json' is not a valid animator controller",
        "Materials/BadFloat.json'",
        "Materials/MissingTexture.json'",
        "Materials/Misspelt.json'",
        // without its kind a controller reads as a table, but the template naming it fails
        "UsesMissingMaterial.json: object 'Bare', component 'MeshRenderer', field 'materials': element 0: "
        "missing "
        "asset 'Materials/Gone'",
        "UsesUnmarked.json: object 'Unmarked', component 'Animator', field 'controller'",
    };
    // The broken controller's first line is expected in the log but kept out of the list, which
    // holds one entry per faulty file. It is the extra one in the count at the end.
    log.ExpectError("Animator controller \"Broken\"");
    for (const auto& e : expected) log.ExpectError(e);
    ResourceCheckReport report = ResourceChecker::Run(ContentFixtures("faults"));
    for (const auto& e : expected) {
        // Searches the whole report for each entry, so the order in which the checker visits
        // folders does not matter here.
        EXPECT_TRUE(std::any_of(report.problems.begin(), report.problems.end(),
                                [&](const std::string& p) { return p.find(e) != std::string::npos; }))
            << "not reported: " << e;
    }
    // Six listed faults plus the controller's second line make seven. The exact count catches
    // problems reported for files that should pass, which the search above would not notice.
    EXPECT_EQ(report.problems.size(), expected.size() + 1)
        << "one line per fault, two for the broken controller";
}

}  // namespace
}  // namespace engine::testing
