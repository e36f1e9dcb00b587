// RunPlatform for builds without the render module: headless runs only, no scripts.
#include <cmath>
#include <cstdio>

#include "app/Platform.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

namespace app {

bool BuildRequestedTestScene(const AppOptions& options) {
    if (options.testScene.empty()) return true;
    engine::Log::Error("tvremote: this build has no render module, so no test scenes", "app");
    return false;
}

int64_t RunPlatform(engine::Engine& engine, const AppOptions& options) {
    if (!options.headless || !options.script.empty()) {
        std::fprintf(stderr, "tvremote: this build has no render module; only --headless runs without --script\n");
        return -1;
    }
    engine::HeadlessDriver driver(engine);
    long frames = options.frames;
    if (options.seconds > 0) {
        long bySeconds = std::lround(options.seconds / engine::HeadlessDriver::kFrameSeconds);
        frames = frames > 0 ? std::min(frames, bySeconds) : bySeconds;
    }
    return driver.Run(frames);
}

}  // namespace app
