#pragma once

#include <filesystem>
#include <memory>

#include "engine/data/KeyValueStore.h"

namespace engine {

// The persistent key-value store: one SQLite file, prefs.sqlite, in the data directory.
// Every set is committed before it returns, so a process killed right after keeps it.
// A file that is not a usable store is renamed aside (prefs.sqlite.corrupt-<UTC time>)
// with an error line naming the new path, and a fresh store starts in its place.
class SqliteKeyValueStore final : public KeyValueStore {
public:
    static constexpr const char* kFileName = "prefs.sqlite";

    // Opens or creates the store in `dataDir` (created when missing). Never throws: when
    // the file cannot be opened at all, logs an error and keeps values in memory only.
    explicit SqliteKeyValueStore(const std::filesystem::path& dataDir);
    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    bool SetInt(std::string_view key, int value) override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    bool SetFloat(std::string_view key, float value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    bool SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    bool DeleteKey(std::string_view key) override;
    bool DeleteAll() override;
    // Checkpoints the journal into the file with a sync, so values also survive power loss.
    bool Save() override;

    // True when values reach the file; false when the store fell back to memory.
    bool IsPersistent() const;
    // The store's file: <dataDir>/prefs.sqlite.
    const std::filesystem::path& FilePath() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
