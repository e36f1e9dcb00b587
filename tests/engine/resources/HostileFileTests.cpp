// Files written to hurt the loader: nesting deep enough to exhaust the stack, templates
// that multiply into millions of objects. Each must give an error line naming the file,
// in the game's loader and in the resource checker alike, and never a crash.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/checker/ResourceChecker.h"
#include "engine/core/World.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneAsset.h"
#include "engine/runtime/Engine.h"
#include "tests/engine/data/TempDir.h"
#include "tests/engine/resources/TestTypes.h"
#include "tests/support/LogCapture.h"

namespace engine::testing {
namespace {

using ::testing::HasSubstr;
using Files = std::map<std::string, std::string>;

std::string Repeat(const std::string& text, int times) {
    std::string out;
    out.reserve(text.size() * static_cast<size_t>(times));
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// A template whose component is `levels` arrays deep (its error line quotes the value).
Files DeepValue(int levels) {
    return {{"T0", R"({"name": "T0", "components": [)" + Repeat("[", levels) + Repeat("]", levels) + "]}"}};
}

// `levels` objects each the only child of the one before.
Files DeepChildren(int levels) {
    return {{"T0", Repeat(R"({"name": "c", "children": [)", levels) + R"({"name": "leaf"})" +
                       Repeat("]}", levels)}};
}

// T0 instances T1, which instances T2, ... up to T<count-1>.
Files TemplateChain(int count) {
    Files files;
    for (int i = 0; i + 1 < count; ++i)
        files["T" + std::to_string(i)] = R"({"template": "T)" + std::to_string(i + 1) + R"("})";
    files["T" + std::to_string(count - 1)] = R"({"name": "last"})";
    return files;
}

// Each template has two children instancing the next: 2^count objects in one copy of T0.
Files Doubling(int count) {
    Files files;
    for (int i = 0; i + 1 < count; ++i) {
        const std::string next = R"({"template": "T)" + std::to_string(i + 1) + R"("})";
        files["T" + std::to_string(i)] = R"({"name": "n", "children": [)" + next + ", " + next + "]}";
    }
    files["T" + std::to_string(count - 1)] = R"({"name": "leaf"})";
    return files;
}

// Templates of `levels` objects each, the deepest instancing the next template.
Files DeepTemplateChain(int count, int levels) {
    Files files;
    for (int i = 0; i < count; ++i) {
        const std::string inner = i + 1 < count ? R"({"template": "T)" + std::to_string(i + 1) + R"("})"
                                                : std::string(R"({"name": "leaf"})");
        files["T" + std::to_string(i)] =
            Repeat(R"({"name": "c", "children": [)", levels) + inner + Repeat("]}", levels);
    }
    return files;
}

struct HostileCase {
    const char* label;
    std::function<Files()> files;
    const char* fileInError;           // the file the error names
    const char* error;                 // part of the error line
    const char* alsoLogged = nullptr;  // another error the file gives on the way
};

void PrintTo(const HostileCase& c, std::ostream* out) {
    *out << c.label;
}

size_t CountObjects(GameObject& root) {
    size_t count = 0;
    std::vector<Transform*> open{&root.transform()};
    while (!open.empty()) {
        Transform* t = open.back();
        open.pop_back();
        ++count;
        for (int i = 0; i < t->childCount(); ++i) open.push_back(t->GetChild(i));
    }
    return count;
}

class HostileFileTests : public ::testing::TestWithParam<HostileCase> {
protected:
    void SetUp() override {
        RegisterTestTypes();
        for (const auto& [name, text] : GetParam().files()) std::ofstream(dir / (name + ".json")) << text;
    }
    void TearDown() override { Resources::SetRoot(""); }
    TempDir dir;
    LogCapture log;
};

TEST_P(HostileFileTests, GameLoaderReportsTheFileAndStaysWithinBounds) {
    const HostileCase& c = GetParam();
    log.ExpectError(c.error);
    if (c.alsoLogged) log.ExpectError(c.alsoLogged);
    Resources::SetRoot(dir.Path().string());
    Engine engine;
    if (auto prefab = Resources::Load<Prefab>("T0")) {
        GameObject* clone = Instantiate(prefab);
        ASSERT_TRUE(clone);
        EXPECT_LE(CountObjects(*clone), kMaxObjectsPerCopy);
    }
    bool named = false;
    for (const auto& r : log.sink().Records())
        named = named || (r.level == LogLevel::Error && r.message.find(c.fileInError) != std::string::npos &&
                          r.message.find(c.error) != std::string::npos);
    EXPECT_TRUE(named) << "no error line names " << c.fileInError << " with '" << c.error << "'";
}

TEST_P(HostileFileTests, CheckerReportsTheSameProblem) {
    const HostileCase& c = GetParam();
    log.ExpectError(c.error);
    if (c.alsoLogged) log.ExpectError(c.alsoLogged);
    ResourceCheckReport report = ResourceChecker::Run(dir.Path().string());
    bool named = false;
    for (const auto& problem : report.problems)
        named = named || (problem.find(c.fileInError) != std::string::npos &&
                          problem.find(c.error) != std::string::npos);
    EXPECT_TRUE(named) << (report.problems.empty() ? "no problem at all" : report.problems.front());
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileFileTests,
    ::testing::Values(
        HostileCase{"DeepValue", [] { return DeepValue(60000); }, "T0.json", "nest deeper than 128 levels"},
        HostileCase{"DeepChildren", [] { return DeepChildren(7000); }, "T0.json",
                    "nest deeper than 128 levels"},
        HostileCase{"LongTemplateChain", [] { return TemplateChain(2500); }, ".json",
                    "templates loading one another"},
        HostileCase{"ObjectsNestedAcrossTemplates", [] { return DeepTemplateChain(14, 12); }, ".json",
                    "nests objects deeper than 128 levels"},
        // the deepest the compiler itself may recurse: 16 templates loading one inside another,
        // each as deep as a file may nest
        HostileCase{"DeepestFilesInTheLongestChain", [] { return DeepTemplateChain(20, 60); }, ".json",
                    "nests objects deeper than 128 levels", "templates loading one another"},
        HostileCase{"DoublingTemplates", [] { return Doubling(16); }, ".json", "more than 50000 objects"}),
    [](const ::testing::TestParamInfo<HostileCase>& row) { return std::string(row.param.label); });

// Files just inside the bounds load whole: the limits sit far above authored content.
TEST(HostileFileBoundsTests, FilesJustInsideTheBoundsLoadWhole) {
    RegisterTestTypes();
    LogCapture log;
    TempDir dir;
    for (const auto& [name, text] : DeepTemplateChain(4, 20)) std::ofstream(dir / (name + ".json")) << text;
    Resources::SetRoot(dir.Path().string());
    Engine engine;
    auto prefab = Resources::Load<Prefab>("T0");
    ASSERT_TRUE(prefab);
    GameObject* clone = Instantiate(prefab);
    ASSERT_TRUE(clone);
    EXPECT_EQ(CountObjects(*clone), 4u * 20u + 1u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    Resources::SetRoot("");
}

}  // namespace
}  // namespace engine::testing
