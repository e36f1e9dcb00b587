/*
 * Exercises the loading of text, image, sound and template files through Resources: caching,
 * folder listing, path rules and the error lines left when a file cannot serve. The base fixture
 * serves the good fixtures; the derived ones build a scratch root with broken files or links and
 * switch the root to it at the end of their SetUp. A failed load returns null and logs, so the
 * tests check both. Expected errors are announced to the log capture before the load that causes
 * them.
 */
#include "engine/resources/Resources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/audio/AudioClip.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/TextAsset.h"
#include "engine/resources/Texture.h"
#include "tests/engine/data/TempDir.h"
#include "tests/engine/resources/TestTypes.h"
#include "tests/support/CaseNames.h"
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
    // The cache goes by the cleaned-up path: a leading ./ and a doubled slash must not load a
    // second copy.
    EXPECT_EQ(Resources::Load<TextAsset>("./Texts//a"), a);
    Resources::ClearCache();
    auto again = Resources::Load<TextAsset>("Texts/a");
    // The old asset is still held by a, so its memory cannot be reused and a different pointer
    // does prove a fresh load.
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
    // Names are relative to the folder, without extension, and sorted by character code: A (65)
    // comes before a (97). The file in the subfolder is c/d.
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

// An empty image data chunk first (the decoder would copy from a null buffer, which the
// sanitizer build refuses) decodes like the same image without it.
TEST_F(ResourcesTests, EmptyImageDataChunkIsSkipped) {
    // The length is given because the bytes contain zeros; without it the string would end at the
    // first one, after 8 bytes.
    const std::string png(
        "\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x00\x01\x00\x00\x00\x01\x08\x00\x00\x00\x00\x3a\x7e"
        "\x9b\x55"
        "\x00\x00\x00\x00IDAT\x35\xaf\x06\x1e"
        "\x00\x00\x00\x0aIDAT\x78\x9c\x63\x68\x00\x00\x00\x82\x00\x81\x77\xcd\x72\xb6"
        "\x00\x00\x00\x00IEND\xae\x42\x60\x82",
        79);
    std::string error;
    auto texture =
        Texture::FromPngBytes({reinterpret_cast<const uint8_t*>(png.data()), png.size()}, "grey", error);
    ASSERT_TRUE(texture) << error;
    EXPECT_EQ(texture->width(), 1);
    EXPECT_EQ(texture->pixels()[0], 0x80);
}

TEST_F(ResourcesTests, CorruptImageIsNullWithAnError) {
    // a text file is no PNG; reading it as one must fail cleanly
    fs::path root = fs::temp_directory_path() / ("tvr-res-corrupt-" + std::to_string(::getpid()));
    fs::create_directories(root);
    std::ofstream(root / "bad.png") << "not an image";
    Resources::SetRoot(root.string());
    log.ExpectError("'bad.png': not a PNG image");
    EXPECT_EQ(Resources::Load<Texture>("bad"), nullptr);
    fs::remove_all(root);
}

// Files that are there but cannot serve say what happened: not read, not an image, too big.
struct UnusableFile {
    const char* label;
    // Run by the test after SetUp has written the files, not when the table is built. The const
    // void pointer lets one table hold loads of prefabs, text, sprites and textures.
    std::function<std::shared_ptr<const void>()> load;
    const char* expected;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the one from ResourcesTests.
class UnusableFileTests : public ResourcesTests, public ::testing::WithParamInterface<UnusableFile> {
protected:
    void SetUp() override {
        ResourcesTests::SetUp();
        std::ofstream(dir / "bad.png") << "not an image";
        fs::copy_file(FixtureRoot("images") + "/Huge.png", dir / "Huge.png");
        // a 1 x 1 image whose 16 KB of image data inflate to 16 MB
        fs::copy_file(FixtureRoot("images") + "/Bomb.png", dir / "Bomb.png");
        // a 1 x 1 image whose data chunk claims 1 GB: the decoder would allocate that much
        std::ofstream(dir / "Claims.png", std::ios::binary) << std::string(
            "\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x00\x01\x00\x00\x00\x01\x08\x00\x00\x00\x00\x3a"
            "\x7e\x9b\x55"
            "\x40\x00\x00\x0aIDAT\x78\x9c\x63\x68\x00\x00\x00\x82\x00\x81\x77\xcd\x72\xb6"
            "\x00\x00\x00\x00IEND\xae\x42\x60\x82",
            67);
        // Folders that bear the name of a resource file: the lookup finds an entry at the path,
        // but there is nothing to read as a file.
        fs::create_directories(dir / "Folder.json");
        fs::create_directories(dir / "Texts" / "Folder.txt");
        Resources::SetRoot(dir.Path().string());
    }
    TempDir dir;
};

TEST_P(UnusableFileTests, SaysWhatHappened) {
    log.ExpectError(GetParam().expected);
    EXPECT_EQ(GetParam().load(), nullptr);
    // Exactly one line: a sprite that fails because of its image must not be reported once for the
    // image and again for the sprite.
    EXPECT_EQ(log.Count(LogLevel::Error, GetParam().expected), 1u);
}

// The numbers in the expected text can be checked by hand: 4100 x 4100 is 16810000 pixels, over
// the bound of 16777216 (4096 x 4096), and 1073741834 is 1 GB (1073741824) plus 10.
INSTANTIATE_TEST_SUITE_P(
    Files, UnusableFileTests,
    ::testing::Values(
        UnusableFile{"TemplateThatIsAFolder",
                     [] { return std::shared_ptr<const void>(Resources::Load<Prefab>("Folder")); },
                     "cannot read 'Folder.json': not a regular file"},
        UnusableFile{"TextThatIsAFolder",
                     [] { return std::shared_ptr<const void>(Resources::Load<TextAsset>("Texts/Folder")); },
                     "cannot read 'Texts/Folder.txt': not a regular file"},
        UnusableFile{"SpriteThatIsText",
                     [] { return std::shared_ptr<const void>(Resources::Load<Sprite>("bad")); },
                     "'bad.png': not a PNG image"},
        UnusableFile{
            "ChunkClaimingMoreThanTheFileHolds",
            [] { return std::shared_ptr<const void>(Resources::Load<Texture>("Claims")); },
            "'Claims.png': not a PNG image: a chunk claims 1073741834 bytes, more than the file holds"},
        UnusableFile{"ImageDataInflatingPastTheImage",
                     [] { return std::shared_ptr<const void>(Resources::Load<Texture>("Bomb")); },
                     "'Bomb.png': not a PNG image: its image data inflates to more than a 1 x 1 image holds"},
        UnusableFile{"ImageBeyondThePixelBound",
                     [] { return std::shared_ptr<const void>(Resources::Load<Texture>("Huge")); },
                     "'Huge.png': the PNG image is 4100 x 4100 pixels, more than the 16777216"}),
    [](const ::testing::TestParamInfo<UnusableFile>& row) { return std::string(row.param.label); });

// Bytes from a file reach log lines escaped: no line break, no terminal control, no broken UTF-8.
TEST_F(ResourcesTests, FileBytesInErrorLinesAreEscaped) {
    TempDir dir;
    // The doubled backslashes put JSON escapes in the file, so it parses and the control
    // characters appear only in the decoded key. Bytes.json holds raw invalid bytes instead and
    // fails in the parser.
    std::ofstream(dir / "Keys.json") << "{\"name\": \"k\", \"\\u001b[2J\\nINFO fake\": 1}";
    std::ofstream(dir / "Bytes.json") << "{\"name\": \"\xff\xfe\x1b[31m\"}";
    Resources::SetRoot(dir.Path().string());
    log.ExpectError("unknown key");
    log.ExpectError("Bytes.json: malformed JSON");
    Resources::Load<Prefab>("Keys");
    Resources::Load<Prefab>("Bytes");
    int errors = 0;
    for (const auto& r : log.sink().Records()) {
        if (r.level != LogLevel::Error) continue;
        ++errors;
        // The unsigned type matters: where char is signed, bytes from 0x80 up would be negative
        // and fail the 0x20 test even in valid UTF-8.
        for (unsigned char c : r.message)
            EXPECT_TRUE(c >= 0x20 && c != 0x7f && c != 0xff && c != 0xfe) << r.message;
    }
    EXPECT_EQ(errors, 2);
    EXPECT_TRUE(log.Contains("unknown key '\\x1b[2J\\x0aINFO fake'"));
    // well-formed UTF-8 is kept as it is; other lines (not read from files) keep their line breaks
    EXPECT_EQ(EscapeLogText("caf\xc3\xa9 \xe2\x82\xac\t\xed\xa0\x80", /*keepLineBreaks=*/false),
              "caf\xc3\xa9 \xe2\x82\xac\\x09\\xed\\xa0\\x80");
    // By default line breaks and tabs stay. c0 af is an overlong form of a slash, and ed a0 80
    // above is a lone surrogate; neither is valid UTF-8, so their bytes are escaped one by one.
    EXPECT_EQ(EscapeLogText("a\n\tb\x1b[0m\xc0\xaf"), "a\n\tb\\x1b[0m\\xc0\\xaf");
}

// Paths that try to leave the resources root, each refused with an error line.
class RefusedPathTests : public ResourcesTests, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        ResourcesTests::SetUp();
        base = fs::temp_directory_path() / ("tvr-res-paths-" + std::to_string(::getpid()));
        // Clears what an earlier run with the same process id may have left; create_symlink throws
        // when the name already exists.
        fs::remove_all(base);
        fs::create_directories(base / "root" / "inside");
        std::ofstream(base / "secret.txt") << "outside";
        std::ofstream(base / "root" / "inside" / "fine.txt") << "inside";
        fs::create_symlink(base / "secret.txt", base / "root" / "link.txt");
        // Through this link the path up/secret reaches the outside file without containing a ..
        // step; only following the link shows where it leads.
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
    // The absolute path depends on the process id, so the table holds a marker that is replaced
    // here.
    if (path == "<absolute>") path = (base / "secret").string();
    EXPECT_EQ(Resources::Load<TextAsset>(path), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "refused path"), 1u);
    // the inside files are still served
    ASSERT_TRUE(Resources::Load<TextAsset>("alias"));
    EXPECT_EQ(Resources::Load<TextAsset>("alias")->text(), "inside");
}

// The third path walks inside, root, inside, fine, inside, root: it ends at the root and never
// above it, yet is refused. The backslash path is refused although inside/fine.txt exists.
INSTANTIATE_TEST_SUITE_P(OutOfRoot, RefusedPathTests,
                         ::testing::Values("../secret", "inside/../../secret", "inside/../inside/fine/../..",
                                           "<absolute>", "link", "up/secret", "inside\\fine"),
                         tvr::testing::NameFrom([](const char* path) { return std::string(path); }));

// A plain TEST_F on a parameterized fixture has no parameter, so neither this body nor SetUp may
// call GetParam.
TEST_F(RefusedPathTests, LoadAllSkipsLinksThatLeadOutside) {
    log.ExpectError("leads out of the resources root");
    std::vector<std::string> names;
    for (const auto& entry : Resources::LoadAll<TextAsset>("")) names.push_back(entry.name);
    // link and up are left out. up is also a folder that contains the root again, so following it
    // would come back to up without end. alias stays, as its target is inside.
    EXPECT_THAT(names, ElementsAre("alias", "inside/fine"));
}

}  // namespace
}  // namespace engine::testing
