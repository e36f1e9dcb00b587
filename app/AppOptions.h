#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

// The command line of tvremote.
struct AppOptions {
    bool headless = false;
    long frames = 0;     // 0: no frame limit (--frames takes 1 and up)
    double seconds = 0;  // 0: no time limit (--seconds takes finite values above 0)
    std::optional<unsigned long long> seed;
    std::string dataDir;       // empty: the default data directory
    std::string resourcesDir;  // empty: the built-in resources folder
    std::string script;
    std::string screenshot;
    std::string testScene;  // a scene built in code for tests of the executable
    int autoplay = 0;       // levels the self-playing test driver plays before quitting; 0: off
    int width = 624, height = 1344;
    bool dev = false;
    bool openUrls = false;
    std::vector<std::pair<std::string, std::string>> settings;  // --set KEY=VALUE, in order
    bool help = false;
};

// Parses argv; on a bad flag returns nothing and fills `error`.
std::optional<AppOptions> ParseOptions(int argc, const char* const* argv, std::string& error);
const char* Usage();

// The frames a headless run of `frameSeconds` per frame may take: --frames and --seconds,
// whichever ends first. A time limit always ends the run: it rounds up to at least one frame
// and saturates instead of overflowing. 0: no limit.
long HeadlessFrameLimit(const AppOptions& options, double frameSeconds);

}  // namespace app
