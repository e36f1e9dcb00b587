#include "engine/resources/Resources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/TextAsset.h"
#include "engine/resources/Texture.h"
#include "tests/engine/resources/TestTypes.h"
#include "tests/support/LogCapture.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class ResourcesTests : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        Resources::SetRoot(FixtureRoot("good"));
    }
    void TearDown() override { Resources::ClearCache(); }
    LogCapture log;
};

TEST_F(ResourcesTests, TextAssetsAreSharedFromTheCache) {
    auto a = Resources::Load<TextAsset>("Texts/a");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->name(), "a");
    EXPECT_EQ(a->text(), "first");
    EXPECT_EQ(Resources::Load<TextAsset>("Texts/a"), a);
    EXPECT_EQ(Resources::Load<TextAsset>("./Texts//a"), a);
    Resources::ClearCache();
    auto again = Resources::Load<TextAsset>("Texts/a");
    EXPECT_NE(again, a);
    EXPECT_EQ(a->text(), "first");  // a held asset outlives the cache
    // a .json file loads as its text too
    auto table = Resources::Load<TextAsset>("Texts/table");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->text(), R"({"rows": [1, 2]})");
}

TEST_F(ResourcesTests, MissingResourceIsNullWithAnErrorNamingIt) {
    log.ExpectError("missing resource 'Texts/none'");
    EXPECT_EQ(Resources::Load<TextAsset>("Texts/none"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(ResourcesTests, LoadAllGivesNamesInNameOrderWithSubfolders) {
    auto all = Resources::LoadAll<TextAsset>("Texts");
    std::vector<std::string> names;
    for (const auto& entry : all) names.push_back(entry.name);
    EXPECT_THAT(names, ElementsAre("A", "a", "b", "c/d", "table"));
    EXPECT_EQ(all[2].asset->text(), "second");
    EXPECT_EQ(all[3].asset->text(), "nested");
    EXPECT_EQ(all[2].asset, Resources::Load<TextAsset>("Texts/b"));
    EXPECT_TRUE(Resources::LoadAll<TextAsset>("Sprites").empty());
}

TEST_F(ResourcesTests, PngLoadsAsTextureAndSpriteSharingPixels) {
    auto texture = Resources::Load<Texture>("Sprites/dot");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->name(), "dot");
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(texture->height(), 2);
    ASSERT_EQ(texture->pixels().size(), 16u);
    EXPECT_EQ(texture->GetPixel(0, 0), Color(1, 0, 0, 1));  // top left
    EXPECT_EQ(texture->GetPixel(1, 0), Color(0, 1, 0, 1));
    EXPECT_EQ(texture->GetPixel(0, 1), Color(0, 0, 1, 1));
    EXPECT_EQ(texture->GetPixel(1, 1), Color(1, 1, 1, 0));
    auto sprite = Resources::Load<Sprite>("Sprites/dot");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture(), texture);
    EXPECT_EQ(sprite->width(), 2);
    EXPECT_EQ(sprite->pivot(), Vector2(0.5f, 0.5f));
}

TEST_F(ResourcesTests, WavLoadsAsAudioClip) {
    auto clip = Resources::Load<AudioClip>("Sounds/beep");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "beep");
    EXPECT_EQ(clip->frequency(), 8000);
    EXPECT_EQ(clip->samples(), 100);
    EXPECT_NEAR(clip->Sample(1, 0), 0.5f, 1e-3f);
}

TEST_F(ResourcesTests, CorruptImageIsNullWithAnError) {
    // a text file is no PNG; reading it as one must fail cleanly
    fs::path root = fs::temp_directory_path() / ("tvr-res-corrupt-" + std::to_string(::getpid()));
    fs::create_directories(root);
    std::ofstream(root / "bad.png") << "not an image";
    Resources::SetRoot(root.string());
    log.ExpectError("'bad.png': cannot decode the PNG image");
    EXPECT_EQ(Resources::Load<Texture>("bad"), nullptr);
    fs::remove_all(root);
}

// Paths that try to leave the resources root, each refused with an error line.
class RefusedPathTests : public ResourcesTests, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        ResourcesTests::SetUp();
        base = fs::temp_directory_path() / ("tvr-res-paths-" + std::to_string(::getpid()));
        fs::remove_all(base);
        fs::create_directories(base / "root" / "inside");
        std::ofstream(base / "secret.txt") << "outside";
        std::ofstream(base / "root" / "inside" / "fine.txt") << "inside";
        fs::create_symlink(base / "secret.txt", base / "root" / "link.txt");
        fs::create_directory_symlink(base, base / "root" / "up");
        // a link that stays inside the root is allowed
        fs::create_symlink(base / "root" / "inside" / "fine.txt", base / "root" / "alias.txt");
        Resources::SetRoot((base / "root").string());
    }
    void TearDown() override {
        ResourcesTests::TearDown();
        fs::remove_all(base);
    }
    fs::path base;
};

TEST_P(RefusedPathTests, IsRefused) {
    log.ExpectError("refused path");
    std::string path = GetParam();
    if (path == "<absolute>") path = (base / "secret").string();
    EXPECT_EQ(Resources::Load<TextAsset>(path), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "refused path"), 1u);
    // the inside files are still served
    ASSERT_TRUE(Resources::Load<TextAsset>("alias"));
    EXPECT_EQ(Resources::Load<TextAsset>("alias")->text(), "inside");
}

INSTANTIATE_TEST_SUITE_P(OutOfRoot, RefusedPathTests,
                         ::testing::Values("../secret", "inside/../../secret", "inside/../inside/fine/../..",
                                           "<absolute>", "link", "up/secret", "inside\\fine"));

TEST_F(RefusedPathTests, LoadAllSkipsLinksThatLeadOutside) {
    log.ExpectError("leads out of the resources root");
    std::vector<std::string> names;
    for (const auto& entry : Resources::LoadAll<TextAsset>("")) names.push_back(entry.name);
    EXPECT_THAT(names, ElementsAre("alias", "inside/fine"));
}

}  // namespace
}  // namespace engine::testing
