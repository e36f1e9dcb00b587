/*
 * Checks how the data directory is chosen and created. Choose works from an override and an
 * environment lookup passed in as a function, so the tests never touch the real process
 * environment. Resolve also creates the chosen directory, and Ensure reports through its result
 * and the log when it can't.
 */
#include "engine/data/DataDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "tests/engine/data/TempDir.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Builds a lookup that owns its map, so it stays valid after the argument is gone. An unset name
// gives nullopt while a name set to "" gives an empty string, which lets the cases below tell the
// two apart.
DataDirectory::EnvironmentLookup Environment(std::map<std::string, std::string> values) {
    return [values = std::move(values)](const char* name) -> std::optional<std::string> {
        auto it = values.find(name);
        if (it == values.end()) return std::nullopt;
        return it->second;
    };
}

TEST(DataDirectoryTests, ChoosesOverrideThenXdgThenHome) {
    struct Case {
        const char* name;
        const char* overrideDir;
        std::map<std::string, std::string> environment;
        fs::path expected;
    };
    // The override beats XDG_DATA_HOME, which beats HOME. An override is used as the directory
    // itself, whereas the other two get the application's own subdirectory added. An XDG value
    // counts only when it is an absolute path; otherwise HOME decides.
    const Case cases[] = {
        {"override wins", "/srv/game-data", {{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/srv/game-data"},
        {"override is normalised", "/srv/a/../b/", {{"HOME", "/h"}}, "/srv/b/"},
        {"xdg", "", {{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/h"}}, "/x/data/tvremote"},
        {"empty xdg is ignored", "", {{"XDG_DATA_HOME", ""}, {"HOME", "/h"}}, "/h/.local/share/tvremote"},
        {"relative xdg is ignored",
         "",
         {{"XDG_DATA_HOME", "rel/data"}, {"HOME", "/h"}},
         "/h/.local/share/tvremote"},
        {"home", "", {{"HOME", "/home/ana"}}, "/home/ana/.local/share/tvremote"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DataDirectory::Choose(c.overrideDir, Environment(c.environment)), c.expected) << c.name;
    }
}

TEST(DataDirectoryTests, RelativeOverrideBecomesAbsolute) {
    fs::path chosen = DataDirectory::Choose("some/dir", Environment({}));
    EXPECT_TRUE(chosen.is_absolute()) << chosen;
    EXPECT_EQ(chosen, (fs::current_path() / "some/dir").lexically_normal());
}

TEST(DataDirectoryTests, WithoutHomeVariableUsesTheAccountsHome) {
    fs::path chosen = DataDirectory::Choose("", Environment({}));
    EXPECT_TRUE(chosen.is_absolute()) << chosen;
    // The account's home differs between machines, so only the last path element is checked.
    EXPECT_NE(chosen.filename().string().find("tvremote"), std::string::npos) << chosen;
}

TEST(DataDirectoryTests, ResolveCreatesTheDirectory) {
    testing::LogCapture log;
    testing::TempDir temp;
    // Neither "xdg" nor its subdirectory exists yet, so both levels have to be created.
    fs::path dir = DataDirectory::Resolve("", Environment({{"XDG_DATA_HOME", (temp / "xdg").string()}}));
    EXPECT_EQ(dir, temp / "xdg" / "tvremote");
    EXPECT_TRUE(fs::is_directory(dir));
    // The mask leaves the nine permission bits, and these must give access to the owner alone.
    EXPECT_EQ(fs::status(dir).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(DataDirectory::Resolve((temp / "xdg" / "tvremote").string(), Environment({})), dir)
        << "existing is fine";
}

TEST(DataDirectoryTests, EnsureReportsAFileInTheWay) {
    testing::LogCapture log;
    testing::TempDir temp;
    std::ofstream(temp / "blocker") << "x";
    log.ExpectError("cannot create");
    EXPECT_FALSE(DataDirectory::Ensure(temp / "blocker"));
    // The parent of this path is a regular file, so creation fails one level higher up than in the
    // call before.
    EXPECT_FALSE(DataDirectory::Ensure(temp / "blocker" / "below"));
    EXPECT_EQ(log.Count(LogLevel::Error, "cannot create"), 2u);
}

}  // namespace
}  // namespace engine
