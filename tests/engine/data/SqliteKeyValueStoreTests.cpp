/*
 * Tests the SQLite store against real files: persistence across reopening, foreign or damaged
 * files, paths that can't be opened, and processes that race or get killed. Helper functions
 * prepare and inspect the file through separate SQLite connections, so a result doesn't rest on
 * the store's own reading alone. Unusable files must be moved aside under a timestamped name,
 * which AsideNames lists. The process tests fork children and use pipes to start them together or
 * to count acknowledged writes before a kill.
 */
#include "engine/data/SqliteKeyValueStore.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "tests/engine/data/TempDir.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Runs SQL on `file` through a separate connection, as another program would.
void ExecSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    // Opening creates a missing file, which the cases below rely on to make their databases. A
    // failed ASSERT leaves just this helper, not the calling test.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error != nullptr ? error : "") << " in " << sql;
    // Accepts null, so the case without an error needs no branch. Closing the connection
    // afterwards means that the store finds the file without another user.
    sqlite3_free(error);
    sqlite3_close(db);
}

// The first column of the first row of `sql`, as text ("" when no row).
std::string QueryText(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    // EXPECT instead of ASSERT, since ASSERT can't be used in a function that returns a value.
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    std::string out;
    // A statement that doesn't compile, for example on a missing table, gives "" just like an
    // empty result.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        // Copies the text while the statement still owns it; after the finalize below the pointer
        // would be invalid.
        out = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    }
    // Must come before the close, because SQLite refuses to close a connection that still has open
    // statements.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Yields the same bytes on each run, so a failure can be repeated. The unsigned arithmetic wraps
// by definition, and the top byte is taken because the low bits of such a generator repeat after
// short periods.
std::string Garbage(size_t size) {
    std::string bytes;
    uint32_t state = 12345;
    for (size_t i = 0; i < size; ++i) {
        state = state * 1103515245u + 12345u;
        bytes += static_cast<char>(state >> 24);
    }
    return bytes;
}

class SqliteKeyValueStoreTests : public ::testing::Test {
protected:
    fs::path File() const { return dir / SqliteKeyValueStore::kFileName; }

    // Names in the data directory that the store moved aside.
    std::vector<std::string> AsideNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.Path())) {
            std::string name = entry.path().filename().string();
            // rfind with position 0 tests for a prefix, so the "-wal" and "-shm" companions of a
            // moved file are listed as well.
            if (name.rfind("prefs.sqlite.corrupt-", 0) == 0) names.push_back(name);
        }
        // Sorting puts a moved database before its companions, whose names just add a suffix.
        // Callers rely on that when they take the first entry.
        std::sort(names.begin(), names.end());
        return names;
    }

    testing::LogCapture log;
    testing::TempDir dir;
};

TEST_F(SqliteKeyValueStoreTests, ValuesSurviveCloseAndReopen) {
    {
        // The inner scope destroys the store, so the one after it has to read from the file.
        SqliteKeyValueStore store(dir.Path());
        ASSERT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.FilePath(), File());
        store.SetInt("coins", -123456);
        store.SetFloat("volume", 0.3f);
        store.SetString("name", "'); DROP TABLE x; --");
        store.SetInt("gone", 1);
        store.DeleteKey("gone");
    }
    SqliteKeyValueStore store(dir.Path());
    EXPECT_EQ(store.GetInt("coins"), -123456);
    EXPECT_EQ(store.GetFloat("volume"), 0.3f);
    EXPECT_EQ(store.GetString("name"), "'); DROP TABLE x; --");
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_EQ(store.GetFloat("coins", -1.0f), -1.0f) << "types survive the reopen too";
    // WAL mode is recorded in the database file, so this separate connection sees what the store
    // chose.
    EXPECT_EQ(QueryText(File(), "PRAGMA journal_mode"), "wal");
    EXPECT_TRUE(AsideNames().empty());
}

TEST_F(SqliteKeyValueStoreTests, DeleteAllIsKeptAcrossReopen) {
    {
        SqliteKeyValueStore store(dir.Path());
        store.SetInt("a", 1);
        store.SetString("b", "x");
        store.DeleteAll();
        // Written after DeleteAll, so the reopened store must show both the deletion and the later
        // value, in that order.
        store.SetInt("after", 2);
    }
    SqliteKeyValueStore store(dir.Path());
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetInt("after"), 2);
}

TEST_F(SqliteKeyValueStoreTests, SetIsVisibleToAnotherConnectionBeforeSave) {
    SqliteKeyValueStore store(dir.Path());
    store.SetInt("level", 9);
    // Read through a second connection while the store is still open, so the value must have been
    // committed by SetInt itself. The number comes back as text.
    EXPECT_EQ(QueryText(File(), "SELECT value FROM prefs WHERE key = 'level'"), "9");
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(QueryText(File(), "SELECT value FROM prefs WHERE key = 'level'"), "9");
}

TEST_F(SqliteKeyValueStoreTests, CreatesAMissingDataDirectory) {
    fs::path nested = dir / "a" / "b" / "c";
    {
        SqliteKeyValueStore store(nested);
        EXPECT_TRUE(store.IsPersistent());
        store.SetInt("x", 1);
    }
    EXPECT_TRUE(fs::is_regular_file(nested / "prefs.sqlite"));
    EXPECT_EQ(SqliteKeyValueStore(nested).GetInt("x"), 1);
}

// A file left in the store's place that must be moved aside.
struct UnusableCase {
    const char* name;
    // Creates the file at the store's path before the store is opened.
    std::function<void(const fs::path& file)> make;
};

// The cases fall into two groups: bytes that aren't an intact database, and valid databases whose
// `prefs` has the wrong shape. A value column declared TEXT belongs to the second group because
// SQLite would turn stored numbers into text, and the type of a value would be lost.
const UnusableCase kUnusableCases[] = {
    {"GarbageBytes", [](const fs::path& file) { WriteBytes(file, Garbage(8192)); }},
    {"GarbageWithCompanions",
     [](const fs::path& file) {
         WriteBytes(file, Garbage(8192));
         WriteBytes(fs::path(file.string() + "-wal"), Garbage(4096));
         WriteBytes(fs::path(file.string() + "-shm"), Garbage(32768));
     }},
    {"TruncatedDatabase",
     [](const fs::path& file) {
         // Fills about 2000 * 500 bytes, roughly 1 MB, so that the cut below removes many pages
         // while the start of the file stays intact.
         ExecSql(file,
                 "CREATE TABLE filler(x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                 "WHERE i < 2000)"
                 " INSERT INTO filler SELECT randomblob(500) FROM n;");
         // The extra 100 bytes make the cut fall inside a page instead of on a page boundary.
         fs::resize_file(file, fs::file_size(file) / 2 + 100);
     }},
    {"ForeignPrefsTable",
     [](const fs::path& file) { ExecSql(file, "CREATE TABLE prefs(name TEXT, score INTEGER)"); }},
    {"PrefsWithTypedValue",
     [](const fs::path& file) { ExecSql(file, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT)"); }},
    {"PrefsIsAView",
     [](const fs::path& file) {
         // The view offers the right column names, so a check on columns alone would accept it.
         ExecSql(file, "CREATE TABLE t(key, value); CREATE VIEW prefs AS SELECT * FROM t");
     }},
};

// Takes the parameter interface separately, because the base fixture already derives from
// ::testing::Test.
class UnusableFileTests : public SqliteKeyValueStoreTests,
                          public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(UnusableFileTests, IsMovedAsideAndAFreshStoreStarts) {
    GetParam().make(File());
    // Has to be looked up before the store opens, since opening moves the companions away.
    bool hadCompanions = fs::exists(File().string() + "-wal");
    log.ExpectError("not a usable store");

    SqliteKeyValueStore store(dir.Path());

    std::vector<std::string> aside = AsideNames();
    ASSERT_GE(aside.size(), 1u);
    // The database itself, as the sorted list places it ahead of its companions.
    const std::string& asideName = aside.front();
    EXPECT_TRUE(std::regex_match(asideName, std::regex(R"(prefs\.sqlite\.corrupt-\d{8}T\d{6}Z)")))
        << asideName;
    EXPECT_EQ(log.Count(LogLevel::Error, (dir / asideName).string()), 1u)
        << "the error line names the new path";
    // Companions must move under the same new base name. Left in place, they would be taken for
    // the WAL of the fresh database.
    if (hadCompanions) {
        EXPECT_TRUE(fs::exists(dir / (asideName + "-wal")));
        EXPECT_TRUE(fs::exists(dir / (asideName + "-shm")));
    }

    EXPECT_TRUE(store.IsPersistent());
    EXPECT_TRUE(store.SetInt("fresh", 5));
    EXPECT_EQ(store.GetInt("fresh"), 5);
    // Opens a second store while the first is still open, so this also reads across two
    // connections.
    EXPECT_EQ(SqliteKeyValueStore(dir.Path()).GetInt("fresh"), 5);
    EXPECT_EQ(AsideNames().size(), aside.size()) << "the fresh file is accepted on reopen";
}

INSTANTIATE_TEST_SUITE_P(Files, UnusableFileTests, ::testing::ValuesIn(kUnusableCases),
                         [](const ::testing::TestParamInfo<UnusableCase>& tested) {
                             return std::string(tested.param.name);
                         });

TEST_F(SqliteKeyValueStoreTests, RepeatedCorruptionKeepsEveryAsideFile) {
    for (int round = 0; round < 3; ++round) {
        // The previous round's store is closed by now, and its good file is overwritten. The round
        // number at the end makes the contents differ.
        WriteBytes(File(), Garbage(4096) + std::to_string(round));
        log.ExpectError("not a usable store");
        SqliteKeyValueStore store(dir.Path());
        EXPECT_TRUE(store.IsPersistent());
    }
    std::vector<std::string> aside;
    // Counts databases only, so companions that were moved along don't raise the number.
    for (const std::string& name : AsideNames()) {
        if (name.find("-wal") == std::string::npos && name.find("-shm") == std::string::npos)
            aside.push_back(name);
    }
    EXPECT_EQ(aside.size(), 3u) << "a second corruption in the same second must not overwrite the first";
}

// A database another program left that we can take over without losing anything.
struct AdoptableCase {
    const char* name;
    const char* sql;  // run on the file before opening; empty: an empty file
};

// These files must be used in place: an empty one, one whose tables don't clash with `prefs`, and
// one that already has the expected layout.
const AdoptableCase kAdoptableCases[] = {
    {"EmptyFile", ""},
    {"OtherTablesOnly", "CREATE TABLE scores(x); INSERT INTO scores VALUES (77);"},
    {"OurLayout",
     "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value); INSERT INTO prefs VALUES ('coins', 12);"},
};

class AdoptableFileTests : public SqliteKeyValueStoreTests,
                           public ::testing::WithParamInterface<AdoptableCase> {};

TEST_P(AdoptableFileTests, IsKeptAndUsed) {
    std::string sql = GetParam().sql;
    // Writes the empty file directly, so that a file of zero bytes really exists before the store
    // opens.
    if (sql.empty()) {
        WriteBytes(File(), "");
    } else {
        ExecSql(File(), sql);
    }

    SqliteKeyValueStore store(dir.Path());
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_TRUE(AsideNames().empty());
    EXPECT_TRUE(store.SetInt("new", 1));
    // The case is recognised by its SQL text: the foreign row 77 must survive next to the store's
    // own table, and the stored 12 must be readable as an int.
    if (sql.find("scores") != std::string::npos) {
        EXPECT_EQ(QueryText(File(), "SELECT x FROM scores"), "77");
    }
    if (sql.find("coins") != std::string::npos) {
        EXPECT_EQ(store.GetInt("coins"), 12);
    }
    EXPECT_EQ(SqliteKeyValueStore(dir.Path()).GetInt("new"), 1);
}

INSTANTIATE_TEST_SUITE_P(Files, AdoptableFileTests, ::testing::ValuesIn(kAdoptableCases),
                         [](const ::testing::TestParamInfo<AdoptableCase>& tested) {
                             return std::string(tested.param.name);
                         });

TEST_F(SqliteKeyValueStoreTests, UnopenablePathFallsBackToMemoryWithoutMovingAnything) {
    // One obstacle: `make` puts it in place, and `error` is the log text it must lead to. The
    // lambdas run inside the loop, one case at a time.
    struct Case {
        const char* name;
        fs::path dataDir;
        std::function<void()> make;
        const char* error;
    };
    const Case cases[] = {
        {"data dir is a file", dir / "file", [&] { WriteBytes(dir / "file", "x"); },
         "cannot create data directory"},
        {"store path is a directory", dir / "d", [&] { fs::create_directories(dir / "d" / "prefs.sqlite"); },
         "cannot open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        log.ExpectError(c.error);
        SqliteKeyValueStore store(c.dataDir);
        // Falling back is not a failure of the constructor; this flag is how a caller learns that
        // values won't outlive the store.
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_EQ(log.Count(LogLevel::Error, "in memory only"), 1u);
        EXPECT_TRUE(store.SetInt("k", 3)) << "the store still works for this run";
        EXPECT_EQ(store.GetInt("k"), 3);
        // Starts the next case from an empty log, so its "in memory only" count is again one and
        // not two.
        log.Clear();
    }
    EXPECT_TRUE(fs::is_directory(dir / "d" / "prefs.sqlite")) << "a directory is not corrupt data";
    EXPECT_TRUE(AsideNames().empty());
}

// First runs of several processes at once on a new data directory: each must get the file
// (not the in-memory fallback) and keep what it wrote.
TEST_F(SqliteKeyValueStoreTests, ProcessesOpeningANewStoreTogetherAllKeepTheirValues) {
    constexpr int kRounds = 12;
    constexpr int kProcesses = 4;
    int failedOpeners = 0;
    int lostValues = 0;
    for (int round = 0; round < kRounds; ++round) {
        const fs::path roundDir = dir / ("round" + std::to_string(round));
        // A pipe that never carries data. Children block reading it and are released together when
        // its last write end closes.
        int gate[2];
        ASSERT_EQ(pipe(gate), 0);
        std::vector<pid_t> children;
        for (int p = 0; p < kProcesses; ++p) {
            pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                // A child that kept its own copy of the write end would wait forever, as the
                // stream couldn't end.
                close(gate[1]);
                char byte;
                (void)!read(gate[0], &byte, 1);  // end of stream: every child starts now
                SqliteKeyValueStore store(roundDir);
                // Adding 1 keeps the value of child 0 apart from the default 0 used in the check
                // below.
                const bool ok = store.IsPersistent() && store.SetInt("opener" + std::to_string(p), p + 1);
                // _exit skips destructors, so a child neither removes the shared temporary
                // directory nor goes on running the test program.
                _exit(ok ? 0 : 1);
            }
            children.push_back(pid);
        }
        close(gate[0]);
        // Closing the parent's write end after the last fork opens the gate.
        close(gate[1]);
        for (pid_t pid : children) {
            int status = 0;
            waitpid(pid, &status, 0);
            // A child that crashed counts as failed too, not just one that returned 1.
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failedOpeners;
        }
        // Opened after all the children have been reaped, so what it reads is what they left in
        // the file.
        SqliteKeyValueStore store(roundDir);
        for (int p = 0; p < kProcesses; ++p)
            if (store.GetInt("opener" + std::to_string(p), 0) != p + 1) ++lostValues;
    }
    EXPECT_EQ(failedOpeners, 0) << "openers that fell back to memory or could not write";
    EXPECT_EQ(lostValues, 0);
}

// Reads one byte from `fd`, waiting at most `timeoutMs`; -1 on timeout or end of stream.
int ReadByte(int fd, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    // A closed write end also makes poll return 1; the read then gets zero bytes and gives -1. The
    // byte is unsigned, so a received 255 can't be mistaken for that.
    if (poll(&p, 1, timeoutMs) != 1) return -1;
    unsigned char byte = 0;
    return read(fd, &byte, 1) == 1 ? byte : -1;
}

TEST_F(SqliteKeyValueStoreTests, KilledWriterKeepsEveryAcknowledgedSet) {
    constexpr int kAcknowledged = 300;
    // A generous bound on each acknowledgement; a hung child fails the test instead of hanging it.
    constexpr int kAckTimeoutMs = 30000;
    // Carries one byte from the child for each completed pair of sets.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(fds[0]);
        SqliteKeyValueStore store(dir.Path());
        // Keeps writing past the last acknowledgement so that the kill lands mid-commit.
        for (int i = 0; i < 1000000; ++i) {
            bool ok =
                store.SetInt("k" + std::to_string(i), i * 7) && store.SetString("s" + std::to_string(i), "v");
            // Sent after both calls have returned, so a received 1 promises that both values are
            // kept.
            unsigned char ack = ok ? 1 : 0;
            if (i < kAcknowledged && write(fds[1], &ack, 1) != 1) _exit(2);
        }
        _exit(0);
    }
    // Without this the parent would hold a write end itself, and a dead child would show as a
    // timeout instead of an end of stream.
    close(fds[1]);
    int acknowledged = 0;
    while (acknowledged < kAcknowledged) {
        int ack = ReadByte(fds[0], kAckTimeoutMs);
        // Stops on a reported failure (0) as well as on a timeout or end of stream (-1).
        if (ack != 1) break;
        ++acknowledged;
    }
    // SIGKILL can't be caught, so the child has no chance to close its store or flush anything.
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(fds[0]);
    ASSERT_EQ(acknowledged, kAcknowledged) << "the child stopped acknowledging";
    // A child that had already exited by itself would prove nothing about being killed.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child was still writing when killed";

    SqliteKeyValueStore store(dir.Path());
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_TRUE(AsideNames().empty()) << "a kill mid-commit must not corrupt the file";
    int missing = 0;
    // Two values belong to one acknowledgement, so both are checked; for i = 10 they are 70 and
    // "v".
    for (int i = 0; i < kAcknowledged; ++i) {
        if (store.GetInt("k" + std::to_string(i), -1) != i * 7) ++missing;
        if (store.GetString("s" + std::to_string(i)) != "v") ++missing;
    }
    EXPECT_EQ(missing, 0);
}

// Writers killed at random points of a store that keeps growing past WAL checkpoints (each
// set below appends about a page to the WAL, and SQLite copies the WAL into the file every
// thousand pages): after every kill the store opens clean and holds every set that was
// acknowledged, in this trial and all before it.
TEST_F(SqliteKeyValueStoreTests, KillsAtRandomPointsAcrossCheckpointsLoseNoAcknowledgedSet) {
    constexpr int kTrials = 8;
    constexpr int kAckTimeoutMs = 30000;
    // Differs on each run, so the kill points vary; the trace prints it with a failure so that the
    // run's kill counts can be repeated.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // The first trial takes 2500 plus a remainder below 500, thus 2500 to 2999 sets, well past a
    // thousand pages. Later trials may stop after as few as 300.
    std::uniform_int_distribution<int> killAfter(300, 3000);
    const std::string filler(1500, 'v');
    // Grows across trials, so a later kill that damaged older data is noticed as well.
    std::vector<std::string> acknowledgedKeys;
    int trialsThatCheckpointed = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        // the first writer always runs long enough to pass a checkpoint before its kill
        const int acksBeforeKill = trial == 0 ? 2500 + killAfter(random) % 500 : killAfter(random);
        std::error_code ec;
        // Taken while no store is open. The size is 0 in the first trial, when the file doesn't
        // exist yet.
        const uintmax_t sizeBefore = fs::exists(File()) ? fs::file_size(File()) : 0;
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            SqliteKeyValueStore store(dir.Path());
            // acknowledges every set and never stops by itself: the kill lands wherever the
            // writer is then, possibly inside a commit or a checkpoint
            for (int i = 0;; ++i) {
                const std::string key = "t" + std::to_string(trial) + "-" + std::to_string(i);
                // The key is part of the value, so a value returned for the wrong key counts as
                // missing.
                unsigned char ack = store.SetString(key, filler + key) ? 1 : 0;
                // When the pipe is full this blocks until the parent reads or kills the child, so
                // the writer can run ahead only by what the pipe holds.
                if (write(fds[1], &ack, 1) != 1) _exit(2);
            }
        }
        close(fds[1]);
        int acknowledged = 0;
        while (acknowledged < acksBeforeKill && ReadByte(fds[0], kAckTimeoutMs) == 1) {
            // Acknowledgements arrive in the order of the sets, so the running count is enough to
            // rebuild the key. Sets whose bytes were still unread at the kill are not tracked and
            // may or may not survive.
            acknowledgedKeys.push_back("t" + std::to_string(trial) + "-" + std::to_string(acknowledged));
            ++acknowledged;
        }
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        close(fds[0]);
        ASSERT_EQ(acknowledged, acksBeforeKill) << "trial " << trial << ": the writer stopped acknowledging";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "trial " << trial;
        // Must be measured before the store below opens, because closing the last connection also
        // copies the WAL into the file and would hide whether the writer did so.
        if (fs::file_size(File(), ec) > sizeBefore) ++trialsThatCheckpointed;

        SqliteKeyValueStore store(dir.Path());
        ASSERT_TRUE(store.IsPersistent()) << "trial " << trial;
        ASSERT_TRUE(AsideNames().empty()) << "trial " << trial << ": a kill must not corrupt the file";
        int missing = 0;
        // Goes through the keys of earlier trials too, not just those of this one.
        for (const std::string& key : acknowledgedKeys)
            if (store.GetString(key) != filler + key) ++missing;
        ASSERT_EQ(missing, 0) << "trial " << trial << " lost acknowledged sets";
    }
    // the writers' sets reached the database file itself while they ran: checkpoints happened
    // between kills, not only when a store closed
    EXPECT_GE(trialsThatCheckpointed, 1);
    // The last store has closed by now. The file must be larger than the fillers alone: 10000
    // keys, for example, need more than 15 MB.
    EXPECT_GT(fs::file_size(File()), acknowledgedKeys.size() * filler.size());
}

}  // namespace
}  // namespace engine
