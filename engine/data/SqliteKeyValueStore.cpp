#include "engine/data/SqliteKeyValueStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kCategory = "data";
// A second process (or a tool) holding the write lock for a moment must not turn a set
// into a failure.
constexpr int kBusyTimeoutMs = 2000;
// Companion files SQLite keeps next to the database. A leftover journal or WAL would be
// replayed into a fresh file of the same name, so they travel with a corrupt file.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

enum class OpenOutcome { Ok, NotAStore, Failed };

struct OpenResult {
    OpenOutcome outcome = OpenOutcome::Ok;
    std::string reason;
};

bool IsCorruptionCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string ErrorText(sqlite3* db, int rc) {
    std::string text = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return Str(text, " (code ", rc, ")");
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
    return buffer;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, const std::string& suffix) {
    std::filesystem::path out = path;
    out += suffix;
    return out;
}

// A free name next to `file` for moving it aside, "<file>.corrupt-<UTC time>[-n]".
std::optional<std::filesystem::path> ChooseAsideName(const std::filesystem::path& file) {
    std::string base = Str(".corrupt-", UtcStamp());
    std::error_code ec;
    for (int attempt = 1; attempt <= 100; ++attempt) {
        std::filesystem::path aside = WithSuffix(file, attempt == 1 ? base : Str(base, "-", attempt));
        bool taken = std::filesystem::exists(aside, ec);
        for (const char* suffix : kCompanionSuffixes)
            taken = taken || std::filesystem::exists(WithSuffix(aside, suffix), ec);
        if (!taken) return aside;
    }
    return std::nullopt;
}

// Gives each companion of `file` a second name beside `aside`. SQLite deletes the WAL
// and its index when the last connection closes, so this must happen while the
// connection that found the file unusable is still open.
void KeepCompanions(const std::filesystem::path& file, const std::filesystem::path& aside) {
    std::error_code ec;
    for (const char* suffix : kCompanionSuffixes) {
        std::filesystem::path companion = WithSuffix(file, suffix);
        if (!std::filesystem::exists(companion, ec)) continue;
        std::filesystem::create_hard_link(companion, WithSuffix(aside, suffix), ec);
        if (ec) std::filesystem::copy_file(companion, WithSuffix(aside, suffix), ec);
    }
}

// Renames `file` to `aside` once no connection uses it, and clears the companions out
// of the fresh file's way (a leftover WAL or journal would be replayed into it).
bool MoveAside(const std::filesystem::path& file, const std::filesystem::path& aside, std::string& failure) {
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        failure = Str("renaming to ", aside.string(), " failed: ", ec.message());
        return false;
    }
    for (const char* suffix : kCompanionSuffixes) {
        std::filesystem::path companion = WithSuffix(file, suffix);
        if (!std::filesystem::exists(companion, ec)) continue;
        if (std::filesystem::exists(WithSuffix(aside, suffix), ec)) {
            std::filesystem::remove(companion, ec);
        } else {
            std::filesystem::rename(companion, WithSuffix(aside, suffix), ec);
        }
        if (std::filesystem::exists(companion, ec)) {
            failure = Str("cannot clear ", companion.string(), " out of the way");
            return false;
        }
    }
    return true;
}

// An exclusive advisory lock on a folder for as long as the object lives. Waits for other
// holders up to a bound, then goes on without it (SQLite's own locking still holds); the
// kernel releases it when a holder dies.
class OpenTurn {
public:
    explicit OpenTurn(const std::filesystem::path& dir) {
        _fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (_fd < 0) return;
        constexpr int kWaitMs = 10000;
        constexpr int kStepMs = 2;
        for (int waited = 0; ::flock(_fd, LOCK_EX | LOCK_NB) != 0; waited += kStepMs) {
            if ((errno != EWOULDBLOCK && errno != EINTR) || waited >= kWaitMs) {
                Log::Warning(
                    Str("key-value store: opening without waiting for the other opener of ", dir.string()),
                    kCategory);
                ::close(_fd);
                _fd = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(kStepMs));
        }
    }
    ~OpenTurn() {
        if (_fd >= 0) ::close(_fd);  // closing releases the lock
    }
    OpenTurn(const OpenTurn&) = delete;
    OpenTurn& operator=(const OpenTurn&) = delete;

private:
    int _fd = -1;
};

// One cached prepared statement; Use() hands it out and resets it afterwards so the
// next caller starts clean and no read transaction stays open.
class CachedStatement {
public:
    CachedStatement() = default;
    CachedStatement(const CachedStatement&) = delete;
    CachedStatement& operator=(const CachedStatement&) = delete;
    ~CachedStatement() { sqlite3_finalize(_stmt); }

    int Prepare(sqlite3* db, const char* sql) {
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &_stmt, nullptr);
    }
    void Finalize() {
        sqlite3_finalize(_stmt);
        _stmt = nullptr;
    }
    sqlite3_stmt* Get() const { return _stmt; }

private:
    sqlite3_stmt* _stmt = nullptr;
};

class StatementUse {
public:
    explicit StatementUse(const CachedStatement& statement) : _stmt(statement.Get()) {}
    ~StatementUse() {
        sqlite3_reset(_stmt);
        sqlite3_clear_bindings(_stmt);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

    int BindText(int index, std::string_view text) {
        // An empty view may carry a null pointer, which SQLite would bind as NULL.
        const char* data = text.data() != nullptr ? text.data() : "";
        return sqlite3_bind_text64(_stmt, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    sqlite3_stmt* operator*() const { return _stmt; }

private:
    sqlite3_stmt* _stmt;
};

}  // namespace

// Copies the WAL into the database file on its own thread and connection, so a write never
// pays for a checkpoint (a copy and two syncs, milliseconds) inside the caller's frame.
// SQLite's own automatic checkpoint would run inside the commit that crosses its threshold.
// A passive checkpoint never blocks the writer, and the WAL keeps every commit until the
// database file holds it, so a process killed at any moment loses nothing acknowledged.
// Writes that overlap a checkpoint are slower (tens of microseconds), so one runs per
// kWalBytes of new WAL: after it the next commit starts the WAL over from its beginning.
class Checkpointer {
public:
    static constexpr int kWalBytes = 4 << 20;

    Checkpointer(std::string file, int pageBytes)
        : _walFrames(std::max(1, kWalBytes / std::max(512, pageBytes))),
          _requestAt(_walFrames),
          _file(std::move(file)),
          _thread([this] { Run(); }) {}
    ~Checkpointer() {
        {
            std::lock_guard lock(_mutex);
            _stop = true;
        }
        _wake.notify_one();
        _thread.join();
    }
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    // The connection's WAL hook: called after each commit (on the writer's thread, under the
    // store's lock) with the WAL's length in frames.
    static int OnCommit(void* self, sqlite3* /*db*/, const char* /*schema*/, int walFrames) {
        auto& checkpointer = *static_cast<Checkpointer*>(self);
        checkpointer._lastCommitNs.store(NowNs(), std::memory_order_relaxed);
        if (walFrames < checkpointer._lastFrames) checkpointer._requestAt = checkpointer._walFrames;
        checkpointer._lastFrames = walFrames;
        // A WAL that could not start over yet (a checkpoint still running) asks again only
        // once it has grown by another threshold, not at every commit.
        if (walFrames >= checkpointer._requestAt) {
            checkpointer._requestAt = walFrames + checkpointer._walFrames;
            checkpointer.Request();
        }
        return SQLITE_OK;
    }

private:
    void Request() {
        {
            std::lock_guard lock(_mutex);
            if (_requested) return;
            _requested = true;
        }
        _wake.notify_one();
    }

    static int64_t NowNs() {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    void Run() {
        sqlite3* db = nullptr;
        bool framesLeft = false;
        std::unique_lock lock(_mutex);
        while (true) {
            if (!framesLeft) {
                _wake.wait(lock, [&] { return _stop || _requested; });
            } else if (!_wake.wait_for(lock, kQuiet, [&] { return _stop || _requested; })) {
                // Frames written during the last copy are left; the WAL starts over only once
                // all are copied, which needs a pause in the writes.
                if (NowNs() - _lastCommitNs.load(std::memory_order_relaxed) < kQuiet.count() * 1000000)
                    continue;
            }
            if (_stop) break;
            _requested = false;
            lock.unlock();
            if (db == nullptr) {
                if (sqlite3_open_v2(_file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                                    nullptr) != SQLITE_OK) {
                    sqlite3_close(db);
                    db = nullptr;
                } else {
                    sqlite3_busy_timeout(db, 100);
                    // A connection reads the file, and finds its WAL, at its first statement;
                    // a checkpoint before that has nothing to copy.
                    sqlite3_exec(db, "PRAGMA journal_mode", nullptr, nullptr, nullptr);
                }
            }
            // busy (another checkpoint, a reader in the way): the WAL keeps the pages and
            // the next request copies them
            int walFrames = -1;
            int copiedFrames = -1;
            if (db != nullptr)
                sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &walFrames, &copiedFrames);
            framesLeft = db != nullptr && walFrames != copiedFrames;
            lock.lock();
        }
        lock.unlock();
        if (db != nullptr) sqlite3_close(db);
    }

    // How long the writes must pause before the frames left after a copy are copied.
    static constexpr std::chrono::milliseconds kQuiet{50};

    const int _walFrames;
    std::atomic<int64_t> _lastCommitNs{0};
    // written only by OnCommit, under the store's lock
    int _requestAt;
    int _lastFrames = 0;
    std::string _file;
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _requested = false;
    bool _stop = false;
    std::thread _thread;
};

struct SqliteKeyValueStore::Impl {
    std::filesystem::path filePath;
    std::unique_ptr<Checkpointer> checkpointer;
    bool persistent = false;
    mutable std::mutex mutex;
    sqlite3* db = nullptr;
    CachedStatement select;
    CachedStatement upsert;
    CachedStatement exists;
    CachedStatement remove;
    CachedStatement removeAll;

    ~Impl() { Close(); }

    void Close() {
        if (db != nullptr) sqlite3_wal_hook(db, nullptr, nullptr);
        checkpointer.reset();
        for (CachedStatement* statement : {&select, &upsert, &exists, &remove, &removeAll})
            statement->Finalize();
        if (db != nullptr) sqlite3_close(db);
        db = nullptr;
    }

    void Open(const std::filesystem::path& dataDir) {
        std::error_code ec;
        // Absolute, so that SQLite can never read the name as a "file:" URI.
        std::filesystem::path absoluteDir = std::filesystem::absolute(dataDir, ec);
        filePath = (ec ? dataDir : absoluteDir) / kFileName;
        std::filesystem::create_directories(dataDir, ec);
        if (ec) {
            Log::Error(Str("key-value store: cannot create data directory ", dataDir.string(), ": ",
                           ec.message(), "; values are kept in memory only"),
                       kCategory);
            OpenInMemory();
            return;
        }

        // Openers take turns: the first one to open a new file switches it to WAL, which
        // SQLite refuses (busy, without waiting) while another connection is still reading it
        // in the journal mode it was created with, and two first runs would both create the
        // table. The lock is on the folder, since closing any descriptor of the database file
        // itself would drop SQLite's own locks on it.
        OpenTurn turn(filePath.parent_path());
        OpenResult result = TryOpen(filePath.string());
        if (result.outcome == OpenOutcome::NotAStore) {
            std::optional<std::filesystem::path> aside = ChooseAsideName(filePath);
            if (aside) KeepCompanions(filePath, *aside);
            Close();
            std::string failure = "no free name to move it to";
            if (!aside || !MoveAside(filePath, *aside, failure)) {
                Log::Error(
                    Str("key-value store: ", filePath.string(), " is not a usable store (", result.reason,
                        ") and could not be moved aside (", failure, "); values are kept in memory only"),
                    kCategory);
                OpenInMemory();
                return;
            }
            Log::Error(Str("key-value store: ", filePath.string(), " is not a usable store (", result.reason,
                           "); moved it aside to ", aside->string(), " and started a fresh store"),
                       kCategory);
            result = TryOpen(filePath.string());
        }
        if (result.outcome != OpenOutcome::Ok) {
            Close();
            Log::Error(Str("key-value store: cannot open ", filePath.string(), ": ", result.reason,
                           "; values are kept in memory only"),
                       kCategory);
            OpenInMemory();
            return;
        }
        persistent = true;
        checkpointer = std::make_unique<Checkpointer>(filePath.string(), PageBytes());
        // replaces SQLite's automatic checkpoint on this connection
        sqlite3_wal_hook(db, &Checkpointer::OnCommit, checkpointer.get());
    }

    void OpenInMemory() {
        persistent = false;
        OpenResult result = TryOpen(":memory:");
        if (result.outcome != OpenOutcome::Ok) {
            // Only reachable when SQLite cannot allocate; every call then reports failure.
            Close();
            Log::Error(Str("key-value store: cannot open an in-memory store: ", result.reason), kCategory);
        }
    }

    OpenResult Fail(int rc, const char* what) {
        OpenOutcome outcome = IsCorruptionCode(rc) ? OpenOutcome::NotAStore : OpenOutcome::Failed;
        return {outcome, Str(what, ": ", ErrorText(db, rc))};
    }

    OpenResult TryOpen(const std::string& target) {
        int rc = sqlite3_open_v2(target.c_str(), &db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) return Fail(rc, "open");
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);

        // A set rewrites one page into the WAL; small pages keep that write, and the
        // checkpoint's syncs, small. Only a new file takes it: an existing one keeps its own.
        sqlite3_exec(db, "PRAGMA page_size=1024", nullptr, nullptr, nullptr);
        // SQLite reads the header lazily, so this is the first statement to notice a
        // file that is not a database at all.
        rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return Fail(rc, "journal mode");
        // In WAL mode with synchronous=NORMAL a commit has written its frames to the WAL
        // file (into the kernel's page cache) before it returns; a process killed at any
        // point after that keeps the value, and a kill mid-commit leaves a valid store
        // without it. Only an OS crash or power loss can drop the last commits, and even
        // then the file stays consistent. FULL would add an fsync per set (milliseconds),
        // which frame-time callers cannot afford; Save() syncs on demand instead.
        rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return Fail(rc, "synchronous mode");

        if (OpenResult check = QuickCheck(); check.outcome != OpenOutcome::Ok) return check;
        if (OpenResult layout = EnsureLayout(); layout.outcome != OpenOutcome::Ok) return layout;

        struct {
            CachedStatement* statement;
            const char* sql;
        } const statements[] = {
            {&select, "SELECT value FROM prefs WHERE key = ?1"},
            {&upsert,
             "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
             "excluded.value"},
            {&exists, "SELECT 1 FROM prefs WHERE key = ?1"},
            {&remove, "DELETE FROM prefs WHERE key = ?1"},
            {&removeAll, "DELETE FROM prefs"},
        };
        for (const auto& entry : statements) {
            rc = entry.statement->Prepare(db, entry.sql);
            if (rc != SQLITE_OK) return Fail(rc, "prepare");
        }
        return {};
    }

    int PageBytes() {
        sqlite3_stmt* stmt = nullptr;
        int bytes = 4096;
        if (sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            bytes = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
        return bytes;
    }

    OpenResult QuickCheck() {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &stmt, nullptr);
        if (rc != SQLITE_OK) return Fail(rc, "integrity check");
        rc = sqlite3_step(stmt);
        std::string verdict;
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            verdict = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_ROW) return Fail(rc, "integrity check");
        if (verdict != "ok") return {OpenOutcome::NotAStore, Str("integrity check: ", verdict)};
        return {};
    }

    // Creates the prefs table in a new or foreign database (other tables are left alone);
    // refuses a prefs object whose shape would change what values read back as.
    OpenResult EnsureLayout() {
        sqlite3_stmt* stmt = nullptr;
        int rc =
            sqlite3_prepare_v2(db, "SELECT type FROM sqlite_schema WHERE name = 'prefs'", -1, &stmt, nullptr);
        if (rc != SQLITE_OK) return Fail(rc, "reading the schema");
        rc = sqlite3_step(stmt);
        std::string type;
        if (rc == SQLITE_ROW) type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) return Fail(rc, "reading the schema");

        if (rc == SQLITE_DONE) {
            // No declared type on value: the column keeps each value's storage class, which
            // is how a read tells an int from a float from a string.
            rc = sqlite3_exec(
                db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
                nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) return Fail(rc, "creating the table");
            return {};
        }
        if (type != "table") return {OpenOutcome::NotAStore, Str("prefs is a ", type, ", not a table")};

        rc = sqlite3_prepare_v2(db, "SELECT name, type, pk FROM pragma_table_info('prefs')", -1, &stmt,
                                nullptr);
        if (rc != SQLITE_OK) return Fail(rc, "reading the table layout");
        bool keyOk = false;
        bool valueOk = false;
        int columns = 0;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            ++columns;
            std::string name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            const unsigned char* declared = sqlite3_column_text(stmt, 1);
            std::string declaredType = declared != nullptr ? reinterpret_cast<const char*>(declared) : "";
            int pk = sqlite3_column_int(stmt, 2);
            if (name == "key") keyOk = pk == 1;
            if (name == "value") valueOk = pk == 0 && (declaredType.empty() || declaredType == "BLOB");
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE) return Fail(rc, "reading the table layout");
        if (columns != 2 || !keyOk || !valueOk)
            return {OpenOutcome::NotAStore, "table prefs has another layout"};
        return {};
    }

    bool Ready(const char* operation) const {
        if (db != nullptr) return true;
        Log::Error(Str("key-value store: ", operation, " failed: the store is not open"), kCategory);
        return false;
    }

    bool Write(std::string_view key, const char* operation, int rc, sqlite3_stmt* stmt) {
        if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) return true;
        Log::Error(Str("key-value store: ", operation, " ", QuoteKey(key), " failed: ", ErrorText(db, rc)),
                   kCategory);
        return false;
    }

    // Runs the lookup and hands the stored value (or null when missing) to `read`.
    template <class T, class Read>
    T Lookup(std::string_view key, T defaultValue, Read read) const {
        std::lock_guard lock(mutex);
        if (!Ready("reading")) return defaultValue;
        StatementUse use(select);
        int rc = use.BindText(1, key);
        if (rc == SQLITE_OK) rc = sqlite3_step(*use);
        if (rc == SQLITE_ROW) return read(*use, defaultValue);
        if (rc != SQLITE_DONE) {
            Log::Error(Str("key-value store: reading ", QuoteKey(key), " failed: ", ErrorText(db, rc)),
                       kCategory);
        }
        return defaultValue;
    }

    template <class Bind>
    bool Store(std::string_view key, Bind bind) {
        std::lock_guard lock(mutex);
        if (!Ready("writing")) return false;
        StatementUse use(upsert);
        int rc = use.BindText(1, key);
        if (rc == SQLITE_OK) rc = bind(use);
        return Write(key, "writing", rc, *use);
    }
};

SqliteKeyValueStore::SqliteKeyValueStore(const std::filesystem::path& dataDir)
    : _impl(std::make_unique<Impl>()) {
    _impl->Open(dataDir);
}

SqliteKeyValueStore::~SqliteKeyValueStore() = default;

int SqliteKeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    return _impl->Lookup(key, defaultValue, [](sqlite3_stmt* stmt, int fallback) {
        if (sqlite3_column_type(stmt, 0) != SQLITE_INTEGER) return fallback;
        sqlite3_int64 value = sqlite3_column_int64(stmt, 0);
        // A foreign or adopted file may hold 64-bit integers; those are not ours to narrow.
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            return fallback;
        return static_cast<int>(value);
    });
}

bool SqliteKeyValueStore::SetInt(std::string_view key, int value) {
    return _impl->Store(key, [value](StatementUse& use) { return sqlite3_bind_int(*use, 2, value); });
}

float SqliteKeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    return _impl->Lookup(key, defaultValue, [](sqlite3_stmt* stmt, float fallback) {
        if (sqlite3_column_type(stmt, 0) != SQLITE_FLOAT) return fallback;
        double value = sqlite3_column_double(stmt, 0);
        if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) return fallback;
        return static_cast<float>(value);
    });
}

bool SqliteKeyValueStore::SetFloat(std::string_view key, float value) {
    if (RefuseNonFinite(key, value)) return false;
    // A float widens to double exactly, so the value reads back bit for bit.
    return _impl->Store(key, [value](StatementUse& use) { return sqlite3_bind_double(*use, 2, value); });
}

std::string SqliteKeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return _impl->Lookup(key, std::string(defaultValue), [](sqlite3_stmt* stmt, std::string fallback) {
        if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT) return fallback;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        int bytes = sqlite3_column_bytes(stmt, 0);
        return text != nullptr ? std::string(text, static_cast<size_t>(bytes)) : std::string();
    });
}

bool SqliteKeyValueStore::SetString(std::string_view key, std::string_view value) {
    return _impl->Store(key, [value](StatementUse& use) { return use.BindText(2, value); });
}

bool SqliteKeyValueStore::HasKey(std::string_view key) const {
    std::lock_guard lock(_impl->mutex);
    if (!_impl->Ready("reading")) return false;
    StatementUse use(_impl->exists);
    int rc = use.BindText(1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(*use);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) {
        Log::Error(Str("key-value store: reading ", QuoteKey(key), " failed: ", ErrorText(_impl->db, rc)),
                   kCategory);
    }
    return false;
}

bool SqliteKeyValueStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(_impl->mutex);
    if (!_impl->Ready("deleting")) return false;
    StatementUse use(_impl->remove);
    int rc = use.BindText(1, key);
    return _impl->Write(key, "deleting", rc, *use);
}

bool SqliteKeyValueStore::DeleteAll() {
    std::lock_guard lock(_impl->mutex);
    if (!_impl->Ready("deleting")) return false;
    StatementUse use(_impl->removeAll);
    int rc = sqlite3_step(*use);
    if (rc == SQLITE_DONE) return true;
    Log::Error(Str("key-value store: deleting all keys failed: ", ErrorText(_impl->db, rc)), kCategory);
    return false;
}

bool SqliteKeyValueStore::Save() {
    std::lock_guard lock(_impl->mutex);
    if (!_impl->Ready("saving")) return false;
    // A passive checkpoint syncs the WAL, copies it into the database file and syncs that;
    // it never waits for other connections, and what it cannot copy yet stays safe in the WAL.
    int rc = sqlite3_wal_checkpoint_v2(_impl->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc == SQLITE_OK || (rc & 0xff) == SQLITE_BUSY) return true;
    Log::Error(Str("key-value store: saving failed: ", ErrorText(_impl->db, rc)), kCategory);
    return false;
}

bool SqliteKeyValueStore::IsPersistent() const {
    return _impl->persistent;
}

const std::filesystem::path& SqliteKeyValueStore::FilePath() const {
    return _impl->filePath;
}

}  // namespace engine
