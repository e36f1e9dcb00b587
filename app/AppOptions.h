#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

// The command line of tvremote.
struct AppOptions {
    bool headless = false;
    long frames = 0;          // 0: no frame limit
    double seconds = 0;       // 0: no time limit
    std::optional<unsigned long long> seed;
    std::string dataDir;      // empty: the default data directory
    std::string resourcesDir; // empty: the built-in resources folder
    std::string script;
    std::string screenshot;
    std::string testScene;    // a scene built in code for tests of the executable
    int width = 624, height = 1344;
    bool dev = false;
    bool openUrls = false;
    std::vector<std::pair<std::string, std::string>> settings;  // --set KEY=VALUE, in order
    bool help = false;
};

// Parses argv; on a bad flag returns nothing and fills `error`.
std::optional<AppOptions> ParseOptions(int argc, const char* const* argv, std::string& error);
const char* Usage();

}  // namespace app
