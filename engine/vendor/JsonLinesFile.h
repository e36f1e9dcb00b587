#pragma once

#include <filesystem>
#include <string>

namespace engine {

// An append-only file of one JSON document per line (the simulated clients' records).
// Each line is written and flushed on its own, so a killed run loses nothing already
// appended. A file that cannot be written is reported once as an error line; later
// appends are dropped silently until one succeeds again.
class JsonLinesFile {
public:
    JsonLinesFile() = default;
    // `path` empty: appends are dropped (no data directory configured).
    explicit JsonLinesFile(std::filesystem::path path) : _path(std::move(path)) {}

    // Appends `line` (one JSON text without a line break) and a line break; false on failure.
    bool Append(const std::string& line);
    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
    bool _failureReported = false;
};

}  // namespace engine
