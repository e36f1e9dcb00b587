#include "app/Platform.h"

#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include "app/FramePacer.h"
#include "app/Startup.h"
#include "app/TestScenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio_sdl2/Sdl2Mixer.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/InputScript.h"
#include "engine/platform/PlatformInput.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderService.h"
#include "engine/render_gl/GlRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"

namespace app {
namespace {

// The time budget of a windowed run: --frames and --seconds, whichever ends first (0: no limit).
struct Limits {
    long frames = 0;
    double seconds = 0;
    bool Reached(int64_t ran, double elapsed) const {
        return (frames > 0 && ran >= frames) || (seconds > 0 && elapsed >= seconds - 1e-9);
    }
};

// Counts the error lines the platform writes during a run (script steps that found no widget,
// screenshots that could not be written): the run goes on, but its exit status says it failed.
class RunFailureSink final : public engine::LogSink {
public:
    void Write(const engine::LogRecord& record) override {
        // the platform's own lines: input scripts, renderers and their screenshots
        if (record.level == engine::LogLevel::Error &&
            (record.category == "render" || record.category == "platform"))
            ++count;
    }
    std::atomic<int> count = 0;
};
int gRunFailures = 0;

class RunFailureScope {
public:
    RunFailureScope() : _sink(std::make_shared<RunFailureSink>()) { engine::Log::AddSink(_sink); }
    ~RunFailureScope() {
        engine::Log::RemoveSink(_sink);
        gRunFailures += _sink->count;
    }
    RunFailureScope(const RunFailureScope&) = delete;
    RunFailureScope& operator=(const RunFailureScope&) = delete;

private:
    std::shared_ptr<RunFailureSink> _sink;
};

bool HasEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// A file the run may write: its folder exists and is writable, and the file itself, if it
// exists, is a writable regular file.
std::string WritableFileProblem(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path file(path);
    if (fs::is_directory(file, ec)) return "is a directory";
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec)) return "its folder " + folder.string() + " does not exist";
    if (fs::exists(file, ec)) {
        if (::access(path.c_str(), W_OK) != 0) return "cannot be written";
    } else if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return "its folder " + folder.string() + " cannot be written";
    }
    return {};
}

// alsa-lib writes its configuration probing (no card, no PCM "default") straight to stderr
// while SDL looks for a device. SDL loads the same shared library, so a silent error handler
// set here keeps a machine without a sound card down to the mixer's one line.
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsaProbing() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler) setHandler(&IgnoreAlsaMessage);
    // kept loaded: SDL opens it again and the handler must outlive the device
}

// The display's refresh rate, or 0 when SDL does not know it.
double DisplayRefreshRate() {
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(0, &mode) != 0) return 0;
    return mode.refresh_rate;
}

bool LoadScript(const AppOptions& options, std::optional<engine::InputScript>& script) {
    if (options.script.empty()) return true;
    std::string error;
    script = engine::InputScript::Load(options.script, error);
    if (!script) std::fprintf(stderr, "tvremote: %s\n", error.c_str());
    return script.has_value();
}

void FinalScreenshot(const AppOptions& options, engine::SceneRenderer& renderer) {
    if (options.screenshot.empty()) return;
    renderer.RequestScreenshot(options.screenshot);
    renderer.RenderFrame();  // the state the last frame left, drawn once more for the file
}

// F12, from the keyboard or a script's "key f12", saves the next frame.
std::string F12Name() {
    return engine::Str("tvremote-", engine::Time::frameCount(), ".png");
}

int64_t RunHeadless(engine::Engine& engine, const AppOptions& options,
                    std::optional<engine::InputScript> script) {
    auto renderer = std::make_shared<engine::NullRenderer>(options.width, options.height);
    engine::RenderService::Get().SetRenderer(renderer);
    engine::PlatformInput input(engine);
    std::optional<engine::InputScriptPlayer> player;
    if (script) player.emplace(std::move(*script), input, renderer.get());

    const double frame = engine::HeadlessDriver::kFrameSeconds;
    const long limit = HeadlessFrameLimit(options, frame);
    int64_t ran = 0;
    while (!engine::Application::quitRequested() && (limit == 0 || ran < limit)) {
        if (player) player->BeforeFrame(frame);
        engine.Step(frame);
        if (ran == 0) ReportFirstFrame();
        if (engine::Input::GetKeyDown(engine::KeyCode::F12)) renderer->RequestScreenshot(F12Name());
        ++ran;
    }
    FinalScreenshot(options, *renderer);
    return ran;
}

int64_t RunWindowed(engine::Engine& engine, const AppOptions& options,
                    std::optional<engine::InputScript> script) {
    engine::GlWindowOptions windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    std::string error;
    std::shared_ptr<engine::GlRenderer> renderer = engine::GlRenderer::Create(windowOptions, error);
    if (!renderer) {
        std::fprintf(stderr, "tvremote: %s (run with --headless where there is no display)\n", error.c_str());
        return -1;
    }
    engine::PlatformInput::SetScreenSize(renderer->width(), renderer->height());
    engine::RenderService::Get().SetRenderer(renderer);
    SilenceAlsaProbing();
    if (std::unique_ptr<engine::Sdl2Mixer> mixer = engine::Sdl2Mixer::TryOpen())
        engine::AudioSystem::Get().SetMixer(std::move(mixer));

    engine::PlatformInput input(engine);
    std::optional<engine::InputScriptPlayer> player;
    if (script) player.emplace(std::move(*script), input, renderer.get());

    using Clock = std::chrono::steady_clock;
    Limits limits{options.frames, options.seconds};
    int64_t ran = 0;
    double elapsed = 0;
    // without vsync the loop would spin as fast as it can draw
    FramePacer pacer(DisplayRefreshRate());
    Clock::time_point last = Clock::now();
    while (!engine::Application::quitRequested() && !limits.Reached(ran, elapsed)) {
        for (const engine::WindowEvent& event : renderer->window().PollEvents()) input.Apply(event);
        if (engine::Application::quitRequested()) break;
        if (engine.paused()) {
            // nothing is stepped while minimised; the first frame back carries the time away
            renderer->window().WaitForEvent(100);
            continue;
        }
        Clock::time_point now = Clock::now();
        const double frameSeconds = std::chrono::duration<double>(now - last).count();
        last = now;
        elapsed += frameSeconds;
        if (player) player->BeforeFrame(frameSeconds);
        engine.Step(frameSeconds);
        if (engine::Input::GetKeyDown(engine::KeyCode::F12)) renderer->RequestScreenshot(F12Name());
        renderer->window().SwapBuffers();
        if (ran == 0) ReportFirstFrame();
        ++ran;
        std::this_thread::sleep_for(pacer.Delay(Clock::now()));
    }
    FinalScreenshot(options, *renderer);
    engine::RenderService::Get().SetRenderer(nullptr);
    return ran;
}

}  // namespace

std::string PlatformArgumentProblem(const AppOptions& options) {
    if (!options.testScene.empty()) {
        bool known = false;
        std::string names;
        for (std::string_view name : TestSceneNames()) {
            known = known || name == options.testScene;
            names += names.empty() ? std::string(name) : ", " + std::string(name);
        }
        if (!known)
            return "--test-scene: no test scene named \"" + options.testScene + "\" (there are: " + names +
                   ")";
    }
    if (!options.script.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(options.script, ec))
            return "--script " + options.script + ": not a readable file";
        std::string error;
        if (!engine::InputScript::Load(options.script, error)) return "--script " + error;
    }
    if (!options.screenshot.empty()) {
        std::string problem = WritableFileProblem(options.screenshot);
        if (!problem.empty()) return "--screenshot " + options.screenshot + ": " + problem;
    }
    // Without a display SDL would quietly fall back to an offscreen driver: no window, and a
    // run that looks fine. An explicit SDL_VIDEODRIVER is the user's own choice.
    if (!options.headless && !HasEnv("DISPLAY") && !HasEnv("WAYLAND_DISPLAY") && !HasEnv("SDL_VIDEODRIVER"))
        return "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset); run with --headless, "
               "or under a virtual display: xvfb-run -a -s \"-screen 0 1280x1400x24\" tvremote ...";
    return {};
}

bool BuildRequestedTestScene(const AppOptions& options) {
    if (options.testScene.empty()) return true;
    if (BuildTestScene(options.testScene)) return true;
    engine::Log::Error(engine::Str("tvremote: no test scene named \"", options.testScene, "\""), "app");
    return false;
}

int RunFailures() {
    return gRunFailures;
}

int64_t RunPlatform(engine::Engine& engine, const AppOptions& options) {
    RunFailureScope failures;
    std::optional<engine::InputScript> script;
    if (!LoadScript(options, script)) return -1;
    if (options.headless) {
        engine::PlatformInput::SetScreenSize(options.width, options.height);
        return RunHeadless(engine, options, std::move(script));
    }
    return RunWindowed(engine, options, std::move(script));
}

}  // namespace app
