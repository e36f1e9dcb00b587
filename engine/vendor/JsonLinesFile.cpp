/*
 * Appends records by opening the file anew for each line, so no handle stays open between calls.
 */
#include "engine/vendor/JsonLinesFile.h"

#include <fstream>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

bool JsonLinesFile::Append(const std::string& line) {
    if (_path.empty()) return false;
    std::error_code ec;
    if (_path.has_parent_path()) std::filesystem::create_directories(_path.parent_path(), ec);
    std::ofstream out(_path, std::ios::app | std::ios::binary);
    if (out) {
        out << line << '\n';
        out.flush();
    }
    // Catches a failed open as well as a failed write or flush, which is why the directory error
    // code above goes unchecked.
    if (!out) {
        if (!_failureReported) Log::Error(Str("vendor: cannot append to ", _path.string()), "vendor");
        _failureReported = true;
        return false;
    }
    _failureReported = false;
    return true;
}

}  // namespace engine
