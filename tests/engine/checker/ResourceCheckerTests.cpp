/*
 * Runs the resource checker over fixture and temporary folders and compares its report with the
 * faults planted there. The checker logs its problems as well as returning them, so the tests that
 * plant faults declare the error lines on the log capture before the run. Reported problems are
 * matched by substring, which leaves the rest of each line free to change.
 */
#include "engine/checker/ResourceChecker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/resources/Resources.h"
#include "tests/engine/data/TempDir.h"
#include "tests/engine/resources/TestTypes.h"
#include "tests/support/LogCapture.h"

namespace engine::testing {
namespace {

using ::testing::HasSubstr;

class ResourceCheckerTests : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestTypes(); }
    LogCapture log;
};

TEST_F(ResourceCheckerTests, SoundFolderHasNoProblems) {
    // A recognisable root is set first so that the last check can prove the run puts back whatever
    // root was in force, even one that does not exist.
    Resources::SetRoot("/nonexistent-root-to-restore");
    ResourceCheckReport report = ResourceChecker::Run(FixtureRoot("good"));
    // The streamed message is evaluated only when the expectation fails, so front() is never
    // called on an empty list.
    EXPECT_TRUE(report.problems.empty()) << report.problems.front();
    EXPECT_EQ(report.scenesBuilt, 1);
    EXPECT_EQ(report.templatesInstantiated, 8);
    EXPECT_GE(report.filesChecked, 16);
    EXPECT_EQ(Resources::root(), "/nonexistent-root-to-restore");
}

TEST_F(ResourceCheckerTests, EveryFaultIsAProblem) {
    // the same lines the log carries, one per fault
    const std::vector<std::string> expected = {
        "BadRef.json: object 'BadRef', component 'Linker', field 'object': bad reference",
        "BadValue.json: object 'BadValue/Body', component 'Enemy', field 'hp'",
        "Malformed.json: malformed JSON",
        "MissingAsset.json: object 'MissingAsset', component 'Linker', field 'spawn': missing asset "
        "'Nowhere/Thing'",
        "MissingTemplate.json: object 'MissingTemplate/Ghost': missing template 'Robots/Gone'",
        "Overflow.json: malformed JSON: number overflow",
        "UnknownField.json: object 'UnknownField', component 'Gun', field 'dammage': unknown field",
        "UnknownKey.json: object 'UnknownKey': unknown key 'postion'",
        "UnknownType.json: object 'UnknownType', component 'NoSuchComponent': unknown component type",
    };
    // Declared before the run, because the checker logs while it works.
    for (const auto& e : expected) log.ExpectError(e);
    ResourceCheckReport report = ResourceChecker::Run(FixtureRoot("faults"));
    // The size must match before the loop indexes the report; a shorter report would be read past
    // its end.
    ASSERT_EQ(report.problems.size(), expected.size());
    // Compared position by position, so the report's order is part of the check: it follows the
    // file names alphabetically, as the list above does.
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_THAT(report.problems[i], HasSubstr(expected[i]));
}

// A file the game loads as a template is checked as one, whatever it looks like.
TEST_F(ResourceCheckerTests, ExpectedTemplateIsCheckedAsATemplate) {
    TempDir dir;
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // checker reads it.
    std::ofstream(dir / "Hub.json") << R"([{"name": "Hub"}])";
    std::ofstream(dir / "Other.json") << R"([{"name": "Other"}])";
    // Both files hold an array, and only the name registered here makes that a fault. Without this
    // call Hub.json would pass just as Other.json does.
    ResourceChecker::ExpectTemplate("Hub");
    log.ExpectError("Hub.json: a template is one object tree, got an array");
    ResourceCheckReport report = ResourceChecker::Run(dir.Path().string());
    ASSERT_EQ(report.problems.size(), 1u) << "Other.json is a text file to the game";
    EXPECT_THAT(report.problems[0], HasSubstr("Hub.json: a template is one object tree"));
}

TEST_F(ResourceCheckerTests, UnreadableFileIsACannotReadProblemNotMalformedJson) {
    TempDir dir;
    std::filesystem::create_directories(dir / "Folder");
    // A link to a directory has the .json name the checker looks for but cannot be read as a file,
    // which gives a read failure without relying on file permissions.
    std::filesystem::create_directory_symlink(dir / "Folder", dir / "Link.json");
    log.ExpectError("cannot read 'Link.json'");
    ResourceCheckReport report = ResourceChecker::Run(dir.Path().string());
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_THAT(report.problems[0], HasSubstr("cannot read 'Link.json': not a regular file"));
}

}  // namespace
}  // namespace engine::testing
