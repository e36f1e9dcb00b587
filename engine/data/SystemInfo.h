#pragma once

#include <filesystem>
#include <string>

namespace engine {

// What the host tells about the device. Read once from the system on first use;
// every value can be overridden for tests.
class SystemInfo {
public:
    static const std::string& deviceModel();
    static const std::string& deviceName();
    static const std::string& operatingSystem();
    // Megabytes of physical memory.
    static int systemMemorySize();
    static int processorCount();
    // Megahertz; 0 when the host does not say.
    static int processorFrequency();
    static const std::string& processorType();
    // A random v4 UUID kept in the data directory (see SetDataDirectory), stable per data dir;
    // with no data directory set, one for this run only (with a warning).
    static const std::string& deviceUniqueIdentifier();

    // Where the unique identifier lives; set by the app at start-up.
    static void SetDataDirectory(std::filesystem::path dataDir);
    // Replaces one reading (tests), by name: "deviceModel", "operatingSystem", "processorType", ...
    static void Override(const std::string& field, const std::string& value);
    // Forgets overrides and cached readings.
    static void Reset();
};

}  // namespace engine
