#pragma once

#include <filesystem>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace tools {

// The collector's SQLite file: one row per received session body, in arrival order.
class SessionStore {
public:
    // Opens (creating when needed) the file; ok() tells whether it worked.
    explicit SessionStore(const std::filesystem::path& file);
    ~SessionStore();
    SessionStore(const SessionStore&) = delete;
    SessionStore& operator=(const SessionStore&) = delete;

    bool ok() const { return _insert != nullptr; }
    const std::string& error() const { return _error; }
    // Stores one body with the path it came to; false (and error()) when the write failed.
    bool Add(const std::string& path, const std::string& body);

private:
    sqlite3* _db = nullptr;
    sqlite3_stmt* _insert = nullptr;
    std::string _error;
};

}  // namespace tools
