#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Where the app keeps its persistent files (key-value store, device id, logs of records).
class DataDirectory {
public:
    // Looks up an environment variable; nullopt when unset.
    using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

    static constexpr const char* kAppFolder = "tvremote";

    // Picks the directory without touching the disk: `overrideDir` (from --data-dir) when
    // not empty, else $XDG_DATA_HOME/tvremote (when set and absolute), else
    // $HOME/.local/share/tvremote, else the account's home from the user database. The
    // result is absolute (a relative override is taken against the working directory).
    static std::filesystem::path Choose(std::string_view overrideDir, const EnvironmentLookup& environment);

    // Choose() with the process environment, then creates the directory when missing.
    // Creation failures are logged; the path is returned either way so that stores can
    // report their own fallback.
    static std::filesystem::path Resolve(std::string_view overrideDir = {});
    // Resolve() with an explicit environment.
    static std::filesystem::path Resolve(std::string_view overrideDir, const EnvironmentLookup& environment);

    // Creates `dir` (and parents) when missing, new folders readable by the owner only.
    // True when it exists as a directory afterwards; failures are logged.
    static bool Ensure(const std::filesystem::path& dir);
};

}  // namespace engine
