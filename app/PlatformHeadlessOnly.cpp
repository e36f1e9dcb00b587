// RunPlatform for builds without the render module: headless runs only, no scripts.
#include <cstdio>

#include "app/Platform.h"
#include "app/Startup.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

namespace app {

std::string PlatformArgumentProblem(const AppOptions& options) {
    if (!options.headless || !options.script.empty() || !options.testScene.empty())
        return "this build has no render module; only --headless runs without --script or --test-scene";
    return {};
}

int RunFailures() {
    return 0;
}

bool BuildRequestedTestScene(const AppOptions& options) {
    if (options.testScene.empty()) return true;
    engine::Log::Error("tvremote: this build has no render module, so no test scenes", "app");
    return false;
}

int64_t RunPlatform(engine::Engine& engine, const AppOptions& options) {
    if (!options.headless || !options.script.empty()) {
        std::fprintf(stderr,
                     "tvremote: this build has no render module; only --headless runs without --script\n");
        return -1;
    }
    engine::HeadlessDriver driver(engine);
    const long limit = HeadlessFrameLimit(options, engine::HeadlessDriver::kFrameSeconds);  // 0: none
    // A quit already requested means no frame is stepped, and none is reported as the first.
    if (engine::Application::quitRequested()) return 0;
    // The first frame is stepped apart from the rest so that its time can be reported as soon as
    // it ends.
    driver.StepFrames(1);
    ReportFirstFrame();
    // One frame is already done, so a limit of 5 leaves 4 for Run. A limit of 1 has to return
    // here: the remainder would be 0, the value passed to Run for a run without limit.
    return limit == 1 ? 1 : 1 + driver.Run(limit == 0 ? 0 : limit - 1);
}

}  // namespace app
