/*
 * Works out where persistent files go and makes sure that folder exists. Resolve joins the two
 * halves: Choose computes a path from the override, the environment or the user database, and
 * Ensure then creates it on disk. Environment values arrive through a lookup function, so a caller
 * can supply its own in place of the process's. Resolve ignores the result of Ensure and returns
 * the path even when creation failed.
 */
#include "engine/data/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::optional<std::string> ProcessEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

std::optional<std::filesystem::path> AbsoluteFrom(const std::optional<std::string>& value) {
    // Relative values are invalid for these variables and must be ignored.
    if (!value || value->empty() || value->front() != '/') return std::nullopt;
    return std::filesystem::path(*value);
}

std::optional<std::filesystem::path> HomeFromUserDatabase() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when there is no fixed limit, hence the default size. The strings in
    // `entry` point into this buffer, so it must outlive every use of `found`.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry yields 0 with `found` left null, so both are checked.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) {
        return std::nullopt;
    }
    return AbsoluteFrom(std::string(found->pw_dir != nullptr ? found->pw_dir : ""));
}

}  // namespace

std::filesystem::path DataDirectory::Choose(std::string_view overrideDir,
                                            const EnvironmentLookup& environment) {
    if (!overrideDir.empty()) {
        std::error_code ec;
        // With working directory /srv, the override "a/../b" becomes /srv/b; the dots are folded
        // as text, without following symlinks.
        std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(overrideDir), ec);
        return ec ? std::filesystem::path(overrideDir) : absolute.lexically_normal();
    }
    if (auto xdg = AbsoluteFrom(environment("XDG_DATA_HOME"))) return *xdg / kAppFolder;
    std::optional<std::filesystem::path> home = AbsoluteFrom(environment("HOME"));
    if (!home) home = HomeFromUserDatabase();
    if (home) return *home / ".local" / "share" / kAppFolder;
    std::error_code ec;
    std::filesystem::path fallback = std::filesystem::current_path(ec) / (std::string(".") + kAppFolder);
    Log::Warning(Str("data directory: no home directory found; using ", fallback.string()), "data");
    return fallback;
}

std::filesystem::path DataDirectory::Resolve(std::string_view overrideDir) {
    return Resolve(overrideDir, ProcessEnvironment);
}

std::filesystem::path DataDirectory::Resolve(std::string_view overrideDir,
                                             const EnvironmentLookup& environment) {
    std::filesystem::path dir = Choose(overrideDir, environment);
    Ensure(dir);
    return dir;
}

bool DataDirectory::Ensure(const std::filesystem::path& dir) {
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) return true;
    bool created = std::filesystem::create_directories(dir, ec);
    std::error_code statEc;
    if (ec || !std::filesystem::is_directory(dir, statEc)) {
        Log::Error(Str("data directory: cannot create ", dir.string(), ": ",
                       ec ? ec.message() : std::string("something else is in the way")),
                   "data");
        return false;
    }
    // False when another process made the directory after the first check, so its permissions stay
    // as they are.
    if (created) {
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace, ec);
    }
    return true;
}

}  // namespace engine
