#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "nexari/abstracts/AResourcesManager.h"
#include "tests/nexari/FrameworkTestContext.h"

namespace nexari::testing {
namespace {

struct Level {
    int number = 0;
    std::string name;
};
void from_json(const nlohmann::ordered_json& j, Level& l) {
    l.number = j.value("number", 0);
    l.name = j.value("name", std::string());
}

class ResourceLoaderTests : public FrameworkTestContext {
protected:
    ResourceLoaderTests() : _dir(std::filesystem::temp_directory_path() / ("tvr-loader-" + std::to_string(::getpid()))) {
        for (const char* file : {"X0.txt", "X1.txt", "X2.txt", "Y0.txt", "Y2.txt", "Folder/b.txt", "Folder/a.txt"})
            Write(file, file);
        Write("level.json", R"({"number": 4, "name": "four"})");
        engine::Resources::SetRoot(_dir.string());
    }
    ~ResourceLoaderTests() override {
        engine::Resources::SetRoot(std::getenv("TVR_RESOURCES") ? std::getenv("TVR_RESOURCES") : "");
        std::filesystem::remove_all(_dir);
    }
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
    EXPECT_EQ(R::LoadIterator<engine::TextAsset>("X").size(), 3u);
    EXPECT_EQ(R::LoadIterator<engine::TextAsset>("Y").size(), 1u);
    EXPECT_EQ(R::LoadIterator<engine::TextAsset>("Y", 1).size(), 0u);
}

TEST_F(ResourceLoaderTests, DictionaryByAssetNameAndJsonRecords) {
    auto folder = AResourcesManager::LoadDictionary<engine::TextAsset>("Folder");
    ASSERT_EQ(folder.size(), 2u);
    EXPECT_EQ(folder.at("a")->text(), "Folder/a.txt");
    Level level = AResourcesManager::LoadJson<Level>("level");
    EXPECT_EQ(level.number, 4);
    EXPECT_EQ(AResourcesManager::LoadJson<Level>("missing").number, 0);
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
    config->activeLogs = 0;
    log.Clear();
    AResourcesManager::DebugLog("hidden");
    EXPECT_FALSE(log.Contains("hidden"));
}

}  // namespace
}  // namespace nexari::testing
