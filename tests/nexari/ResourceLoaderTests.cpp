/*
 * Each test gets a scratch resources root on disk, and the loaders are checked against it:
 * numbered sequences, folder dictionaries, JSON records, missing or damaged assets, and log lines
 * gated by a settings flag. The fixture constructor writes the files and then points the resource
 * root at them; a test body may write more before it loads. The destructor moves the root away and
 * deletes the directory. Errors that a load should log are announced through the inherited log
 * before that load runs.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/resources/Texture.h"
#include "nexari/QVConfig.h"
#include "nexari/abstracts/AResourcesManager.h"
#include "tests/nexari/FrameworkTestContext.h"

namespace nexari::testing {
namespace {

struct Level {
    int number = 0;
    std::string name;
};
// The JSON library finds this by argument-dependent lookup, so it must stay in the namespace of
// Level. An absent key gives the default passed to value(), but a key with a value of the wrong
// type throws.
void from_json(const nlohmann::ordered_json& j, Level& l) {
    l.number = j.value("number", 0);
    l.name = j.value("name", std::string());
}

class ResourceLoaderTests : public FrameworkTestContext {
protected:
    ResourceLoaderTests()
        : _dir(std::filesystem::temp_directory_path() / ("tvr-loader-" + std::to_string(::getpid()))) {
        // Each file holds its own relative path as text, so a test can tell from the content which
        // file was loaded. X runs 0 to 2 without a gap, while Y lacks number 1.
        for (const char* file :
             {"X0.txt", "X1.txt", "X2.txt", "Y0.txt", "Y2.txt", "Folder/b.txt", "Folder/a.txt"})
            Write(file, file);
        Write("level.json", R"({"number": 4, "name": "four"})");
        engine::Resources::SetRoot(_dir.string());
    }
    ~ResourceLoaderTests() override {
        engine::Resources::SetRoot(std::getenv("TVR_RESOURCES") ? std::getenv("TVR_RESOURCES") : "");
        std::filesystem::remove_all(_dir);
    }
    // Parent folders are made on demand, which "Folder/a.txt" needs, and mode "w" replaces a file
    // written earlier.
    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((_dir / name).parent_path());
        FILE* f = std::fopen((_dir / name).c_str(), "w");
        std::fputs(text.c_str(), f);
        std::fclose(f);
    }
    std::filesystem::path _dir;
};

TEST_F(ResourceLoaderTests, IteratorStopsAtTheFirstGap) {
    using R = AResourcesManager;
    // X0, X1 and X2 load and X3 ends the run, giving 3. Y0 loads and the missing Y1 ends it, so Y2
    // is not reached. Starting Y at 1 meets the gap at once, giving 0.
    EXPECT_EQ(R::LoadIterator<engine::TextAsset>("X").size(), 3u);
    EXPECT_EQ(R::LoadIterator<engine::TextAsset>("Y").size(), 1u);
    EXPECT_EQ(R::LoadIterator<engine::TextAsset>("Y", 1).size(), 0u);
}

TEST_F(ResourceLoaderTests, IteratorSaysABrokenFileAndGoesOnPastIt) {
    Write("P0.png", "not an image");
    // a 1 x 1 grey PNG
    const std::string png(
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01\x08"
        "\x00\x00\x00\x00\x3a\x7e\x9b\x55\x00\x00\x00\x0a\x49\x44\x41\x54\x78\x9c\x63\x68\x00\x00\x00\x82\x00"
        "\x81\x77\xcd\x72\xb6\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
        67);
    // The explicit length of 67 keeps the zero bytes, at which a plain C string would end. Binary
    // mode stops newline translation, and the temporary stream closes with this statement, so the
    // file is complete before the load.
    std::ofstream(_dir / "P1.png", std::ios::binary) << png;
    log.ExpectError("'P0.png': not a PNG image");
    // A file that exists but does not decode is skipped, not taken as the gap that ends the
    // sequence: P0 costs one error and P1 is still returned.
    EXPECT_EQ(AResourcesManager::LoadIterator<engine::Texture>("P").size(), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(ResourceLoaderTests, DictionaryByAssetNameAndJsonRecords) {
    auto folder = AResourcesManager::LoadDictionary<engine::TextAsset>("Folder");
    ASSERT_EQ(folder.size(), 2u);
    EXPECT_EQ(folder.at("a")->text(), "Folder/a.txt");
    Level level = AResourcesManager::LoadJson<Level>("level");
    EXPECT_EQ(level.number, 4);
    // With no file to read, LoadJson hands back a Level holding its default number.
    EXPECT_EQ(AResourcesManager::LoadJson<Level>("missing").number, 0);
}

// A missing asset is an answer (null), not an error; a file that is there but broken still is.
TEST_F(ResourceLoaderTests, MissingAssetsLoadAsNullWithoutAnError) {
    EXPECT_EQ(AResourcesManager::Load<engine::TextAsset>("Nothing/Here"), nullptr);
    EXPECT_EQ(AResourcesManager::Load<engine::Texture>("X0"), nullptr) << "X0 is text, not an image";
    EXPECT_EQ(QVConfig::Create(), nullptr) << "this root has no settings asset";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

    ASSERT_NE(AResourcesManager::Load<engine::TextAsset>("X1"), nullptr);
    Write("broken.png", "not a png");
    log.ExpectError("broken.png");
    EXPECT_EQ(AResourcesManager::Load<engine::Texture>("broken"), nullptr);

    Write("QVConfigData.json", R"({"type": "QVConfig", "InterstitialInterval": 7})");
    // The same call returned null above, so the earlier miss must not be remembered once the file
    // exists.
    std::shared_ptr<QVConfig> settings = QVConfig::Create();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->InterstitialInterval, 7.0f);
}

TEST_F(ResourceLoaderTests, LogLinesFollowTheResourceLogFlag) {
    AResourcesManager::DebugLog("before the hub");
    EXPECT_FALSE(log.Contains("before the hub")) << "no hub yet: flags count as 0";
    config->activeLogs = QVConfig::NXResourceLoad | QVConfig::NXRequests;
    CreateHub();
    AResourcesManager::LoadDictionary<engine::TextAsset>("Folder");
    EXPECT_TRUE(log.Contains("[Nexari - Ressource Loader] [Folder] : 2 TextAsset load !"));
    AResourcesManager::LoadJson<Level>("missing");
    EXPECT_TRUE(log.Contains("[Nexari - Ressource Loader] [JSON]: missing not found !"));
    // The hub is already running, so the flags have to be read at the time of logging, not copied
    // when the hub is created.
    config->activeLogs = 0;
    log.Clear();
    AResourcesManager::DebugLog("hidden");
    EXPECT_FALSE(log.Contains("hidden"));
}

}  // namespace
}  // namespace nexari::testing
