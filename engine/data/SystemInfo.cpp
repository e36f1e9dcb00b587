/*
 * Answers questions about the host machine from one process-wide record that is filled on demand.
 * A getter first looks for an override stored under its own public name; failing that, the first
 * host query reads all the system sources in one go and later ones reuse the result. The device
 * identifier takes a separate path with its own flag, because it depends on the data directory.
 * Resetting drops readings, overrides and directory together.
 */
#include "engine/data/SystemInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/data/DeviceId.h"
#include "engine/data/Uuid.h"

namespace engine {
namespace {

struct Readings {
    std::string deviceModel, deviceName, operatingSystem, processorType, deviceId;
    int memoryMb = 0, processors = 0, frequencyMhz = 0;
    // Set once the host has been read, whether or not each source answered, so a missing file is
    // not tried again on every query.
    bool read = false;
    bool idRead = false;
    std::filesystem::path dataDir;
    std::map<std::string, std::string> overrides;
};

// Getters hand out references into this object, so a caller that needs a string beyond an Override
// or Reset must copy it.
Readings& State() {
    static Readings r;
    return r;
}

std::string Trim(std::string s) {
    // Taking unsigned char matters: isspace is undefined for negative char values, which UTF-8
    // bytes can be.
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}

// A blank first line yields an empty string, while a file that cannot be read or has no lines
// yields nullopt.
std::optional<std::string> ReadFirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    if (in && std::getline(in, line)) return Trim(line);
    return std::nullopt;
}

// "key : value" lines of /proc/cpuinfo and /proc/meminfo
std::optional<std::string> ProcField(const char* path, const std::string& key) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        // The first match wins, so for /proc/cpuinfo the value comes from the first processor
        // listed.
        if (Trim(line.substr(0, colon)) == key) return Trim(line.substr(colon + 1));
    }
    return std::nullopt;
}

long ToLong(const std::string& text) {
    try {
        // stod stops at the first character that is not part of the number, so "16384000 kB" gives
        // 16384000 and "2394.45" gives 2394; text with no leading number gives 0.
        return static_cast<long>(std::stod(text));
    } catch (...) {
        return 0;
    }
}

void ReadHost(Readings& r) {
    if (r.read) return;
    r.read = true;
    // Zeroed so that machine is an empty string if uname fails; the fallbacks below read it.
    utsname u{};
    if (uname(&u) == 0) {
        r.deviceName = u.nodename;
        r.operatingSystem = std::string(u.sysname) + " " + u.release;
    }
    std::ifstream osRelease("/etc/os-release");
    for (std::string line; std::getline(osRelease, line);) {
        if (line.rfind("PRETTY_NAME=", 0) == 0) {
            std::string name = line.substr(12);
            if (name.size() >= 2 && name.front() == '"') name = name.substr(1, name.size() - 2);
            // Keeps the kernel text in brackets, for example "Debian GNU/Linux 12 (Linux 6.1.0)".
            r.operatingSystem = name + " (" + r.operatingSystem + ")";
        }
    }
    std::string vendor = ReadFirstLine("/sys/devices/virtual/dmi/id/sys_vendor").value_or("");
    std::string product = ReadFirstLine("/sys/devices/virtual/dmi/id/product_name").value_or("");
    r.deviceModel = Trim(vendor + " " + product);
    if (r.deviceModel.empty()) r.deviceModel = u.machine[0] ? std::string("Linux ") + u.machine : "Linux";
    r.processorType = ProcField("/proc/cpuinfo", "model name").value_or(u.machine);
    if (auto mhz = ProcField("/proc/cpuinfo", "cpu MHz")) r.frequencyMhz = static_cast<int>(ToLong(*mhz));
    // The maximum is in kHz, so 4200000 becomes 4200 MHz; when present it replaces the cpuinfo
    // figure read above.
    if (auto max = ReadFirstLine("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"))
        r.frequencyMhz = static_cast<int>(ToLong(*max) / 1000);
    r.processors = static_cast<int>(std::thread::hardware_concurrency());
    // MemTotal is in kB: 16384000 / 1024 gives 16000 MB.
    if (auto mem = ProcField("/proc/meminfo", "MemTotal")) r.memoryMb = static_cast<int>(ToLong(*mem) / 1024);
}

const std::string& Text(std::string Readings::*field, const char* name) {
    Readings& r = State();
    auto it = r.overrides.find(name);
    if (it != r.overrides.end()) return it->second;
    ReadHost(r);
    return r.*field;
}

// An override that does not parse as an int returns 0 and does not fall back to the host value.
int Number(int Readings::*field, const char* name) {
    Readings& r = State();
    auto it = r.overrides.find(name);
    if (it != r.overrides.end()) {
        try {
            return std::stoi(it->second);
        } catch (...) {
            return 0;
        }
    }
    ReadHost(r);
    return r.*field;
}

}  // namespace

const std::string& SystemInfo::deviceModel() {
    return Text(&Readings::deviceModel, "deviceModel");
}
const std::string& SystemInfo::deviceName() {
    return Text(&Readings::deviceName, "deviceName");
}
const std::string& SystemInfo::operatingSystem() {
    return Text(&Readings::operatingSystem, "operatingSystem");
}
const std::string& SystemInfo::processorType() {
    return Text(&Readings::processorType, "processorType");
}
int SystemInfo::systemMemorySize() {
    return Number(&Readings::memoryMb, "systemMemorySize");
}
int SystemInfo::processorCount() {
    return Number(&Readings::processors, "processorCount");
}
int SystemInfo::processorFrequency() {
    return Number(&Readings::frequencyMhz, "processorFrequency");
}

const std::string& SystemInfo::deviceUniqueIdentifier() {
    Readings& r = State();
    auto it = r.overrides.find("deviceUniqueIdentifier");
    if (it != r.overrides.end()) return it->second;
    if (!r.idRead) {
        // Set before the id is obtained, so a run without a directory keeps one id and warns once
        // until the directory is set or the state is reset.
        r.idRead = true;
        if (r.dataDir.empty()) {
            // nowhere to keep it: an id for this run only, rather than a file in the working folder
            r.deviceId = Uuid::NewV4();
            Log::Warning("SystemInfo: no data directory set; the device id lasts for this run only", "data");
        } else {
            r.deviceId = DeviceId::Get(r.dataDir);
        }
    }
    return r.deviceId;
}

void SystemInfo::SetDataDirectory(std::filesystem::path dataDir) {
    Readings& r = State();
    r.dataDir = std::move(dataDir);
    // Makes the next query fetch the id for the new directory; an override of the id still takes
    // precedence.
    r.idRead = false;
}

// The field must be spelled as the getter's name, such as "systemMemorySize"; any other name is
// stored but not consulted.
void SystemInfo::Override(const std::string& field, const std::string& value) {
    State().overrides[field] = value;
}

// The data directory is forgotten too, so it has to be set again before the id is next asked for
// if that id is to come from the directory.
void SystemInfo::Reset() {
    Readings& r = State();
    r = Readings{};
}

}  // namespace engine
