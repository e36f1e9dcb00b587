/*
 * Checks that a data directory gets one device id, kept in a file and returned unchanged from then
 * on. The tests call DeviceId::Get on temporary directories and inspect or prepare the id file
 * directly. Content that can't be read as an id is replaced by a new one with a logged error,
 * while a valid id in another notation is kept in canonical form.
 */
#include "engine/data/DeviceId.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/data/Uuid.h"
#include "tests/engine/data/TempDir.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps line endings as stored, so the caller can compare the trailing newline
// exactly. A file that can't be opened reads as "".
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// Replaces the whole content. The stream closes on return, so the bytes are written out before the
// next Get reads them.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class DeviceIdTests : public ::testing::Test {
protected:
    testing::LogCapture log;
    testing::TempDir dir;
};

TEST_F(DeviceIdTests, IsCreatedOnceAndStableAfterwards) {
    fs::path dataDir = dir / "data";  // missing until the first call
    std::string id = DeviceId::Get(dataDir);
    EXPECT_TRUE(Uuid::IsCanonical(id)) << id;
    // Index 14 is the first digit of the third group (8 + 1 + 4 + 1), which holds the UUID
    // version.
    EXPECT_EQ(id[14], '4');
    EXPECT_EQ(ReadAll(dataDir / DeviceId::kFileName), id + "\n");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(DeviceId::Get(dataDir), id);
    EXPECT_EQ(std::distance(fs::directory_iterator(dataDir), fs::directory_iterator()), 1)
        << "no temporary files are left behind";
}

TEST_F(DeviceIdTests, DiffersPerDataDirectory) {
    std::string a = DeviceId::Get(dir / "a");
    std::string b = DeviceId::Get(dir / "b");
    EXPECT_NE(a, b);
    // Asking for the first directory again after the second shows that the id belongs to the
    // directory and isn't one value per process.
    EXPECT_EQ(DeviceId::Get(dir / "a"), a);
    EXPECT_EQ(DeviceId::Get(dir / "b"), b);
}

TEST_F(DeviceIdTests, UnreadableContentIsReplacedOnce) {
    const std::string contents[] = {"", "not an id\n", std::string(1000, 'a'), "123e4567-e89b-12d3-a456\n",
                                    std::string("\0\0\0\0", 4)};
    for (const std::string& content : contents) {
        SCOPED_TRACE(content.substr(0, 30));
        WriteBytes(dir / DeviceId::kFileName, content);
        log.ExpectError("is unreadable");
        std::string id = DeviceId::Get(dir.Path());
        EXPECT_TRUE(Uuid::IsCanonical(id)) << id;
        // The second call finds the replacement on disk, so the error count below stays at one.
        EXPECT_EQ(DeviceId::Get(dir.Path()), id);
        EXPECT_EQ(log.Count(LogLevel::Error, "is unreadable"), 1u);
        log.Clear();
    }
}

TEST_F(DeviceIdTests, ValidIdWrittenElsewhereIsKept) {
    // Surrounding whitespace and upper case are accepted and normalised. The version digit here is
    // 1, so a stored id need not have the version that new ids get.
    WriteBytes(dir / DeviceId::kFileName, "  123E4567-E89B-12D3-A456-426614174000\r\n");
    EXPECT_EQ(DeviceId::Get(dir.Path()), "123e4567-e89b-12d3-a456-426614174000");
}

}  // namespace
}  // namespace engine
