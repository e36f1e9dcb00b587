/*
 * Keeps one SQLite connection and one prepared INSERT for its whole life; a constructor step that
 * fails leaves the statement null, which makes ok() false and each Add return at once.
 */
#include "tools/session-collector/SessionStore.h"

#include <sqlite3.h>

namespace tools {

SessionStore::SessionStore(const std::filesystem::path& file) {
    if (sqlite3_open(file.c_str(), &_db) != SQLITE_OK) {
        // SQLite hands back a handle even for most failed opens, so that the message can be read;
        // it is null when memory ran out.
        _error = _db ? sqlite3_errmsg(_db) : "cannot open";
        return;
    }
    const char* schema =
        "CREATE TABLE IF NOT EXISTS sessions ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " received_utc TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ','now')),"
        " path TEXT NOT NULL,"
        " body TEXT NOT NULL)";
    char* message = nullptr;
    if (sqlite3_exec(_db, schema, nullptr, nullptr, &message) != SQLITE_OK) {
        _error = message ? message : "cannot create the table";
        sqlite3_free(message);
        return;
    }
    if (sqlite3_prepare_v2(_db, "INSERT INTO sessions (path, body) VALUES (?1, ?2)", -1, &_insert, nullptr) !=
        SQLITE_OK) {
        _error = sqlite3_errmsg(_db);
        _insert = nullptr;
    }
}

SessionStore::~SessionStore() {
    // The statement goes first, because sqlite3_close refuses while one is unfinalized; both calls
    // accept null.
    sqlite3_finalize(_insert);
    sqlite3_close(_db);
}

bool SessionStore::Add(const std::string& path, const std::string& body) {
    if (!_insert) return false;
    sqlite3_reset(_insert);
    sqlite3_bind_text(_insert, 1, path.data(), static_cast<int>(path.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(_insert, 2, body.data(), static_cast<int>(body.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(_insert) != SQLITE_DONE) {
        _error = sqlite3_errmsg(_db);
        return false;
    }
    return true;
}

}  // namespace tools
