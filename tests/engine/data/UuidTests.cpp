/*
 * Checks generated ids for shape, uniqueness and independence across a fork, then checks the
 * validator against a table of good and bad strings.
 */
#include "engine/data/Uuid.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>
#include <set>
#include <string>

namespace engine {
namespace {

TEST(UuidTests, NewV4IsCanonicalVersion4AndUnique) {
    constexpr int kCount = 5000;
    // The fixed 4 is the version digit and [89ab] the variant. Generated ids must be lower case,
    // though IsCanonical accepts upper case too.
    const std::regex shape("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < kCount; ++i) {
        std::string id = Uuid::NewV4();
        ASSERT_TRUE(std::regex_match(id, shape)) << id;
        ASSERT_TRUE(Uuid::IsCanonical(id)) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(kCount));
}

TEST(UuidTests, ForkedProcessDrawsADifferentId) {
    // Otherwise a generator seeded on first use would seed separately in each process, hiding
    // state duplicated by the fork.
    Uuid::NewV4();  // any per-process state is initialised before the fork
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        std::string id = Uuid::NewV4();
        _exit(write(fds[1], id.data(), id.size()) == static_cast<ssize_t>(id.size()) ? 0 : 1);
    }
    // While the parent holds a write end, read never reports end of file, and a child that died
    // early would hang the loop.
    close(fds[1]);
    std::string parentId = Uuid::NewV4();
    char buffer[36];
    ssize_t got = 0;
    while (got < 36) {
        // A pipe may deliver fewer bytes than asked, say 20 and then 16.
        ssize_t n = read(fds[0], buffer + got, sizeof buffer - static_cast<size_t>(got));
        if (n <= 0) break;
        got += n;
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_EQ(got, 36);
    EXPECT_NE(std::string(buffer, 36), parentId);
}

TEST(UuidTests, IsCanonicalAcceptsOnlyTheTextForm) {
    const std::pair<const char*, bool> cases[] = {
        {"123e4567-e89b-12d3-a456-426614174000", true},
        {"123E4567-E89B-12D3-A456-426614174000", true},
        {"", false},
        {"123e4567e89b12d3a456426614174000", false},
        {"123e4567-e89b-12d3-a456-42661417400", false},
        {"123e4567-e89b-12d3-a456-4266141740000", false},
        {"123e4567-e89b-12d3-a456_426614174000", false},
        {"123g4567-e89b-12d3-a456-426614174000", false},
        {"{23e4567-e89b-12d3-a456-42661417400}", false},
    };
    for (const auto& [text, valid] : cases) EXPECT_EQ(Uuid::IsCanonical(text), valid) << text;
}

}  // namespace
}  // namespace engine
