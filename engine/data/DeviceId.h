#pragma once

#include <filesystem>
#include <string>

namespace engine {

// A random identifier for this installation, kept in the file `device-id` in the data
// directory: created on first use, the same on every later call and run.
class DeviceId {
public:
    static constexpr const char* kFileName = "device-id";

    // The id stored in `dataDir` (a lower-case UUID), creating it when missing. A file
    // with unreadable content is replaced with a fresh id (error line). When the file
    // cannot be written, logs an error and returns a fresh id that is not kept.
    static std::string Get(const std::filesystem::path& dataDir);
};

}  // namespace engine
