#include "app/Platform.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

#include "app/TestScenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Sdl2Mixer.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/InputScript.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/PlatformInput.h"
#include "engine/render/RenderService.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"

namespace app {
namespace {

// The frame budget of a run: --frames and --seconds, whichever ends first (0: no limit).
struct Limits {
    long frames = 0;
    double seconds = 0;
    bool Reached(int64_t ran, double elapsed) const {
        return (frames > 0 && ran >= frames) || (seconds > 0 && elapsed >= seconds - 1e-9);
    }
};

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

int64_t RunHeadless(engine::Engine& engine, const AppOptions& options, std::optional<engine::InputScript> script) {
    auto renderer = std::make_shared<engine::NullRenderer>(options.width, options.height);
    engine::RenderService::Get().SetRenderer(renderer);
    engine::PlatformInput input(engine);
    std::optional<engine::InputScriptPlayer> player;
    if (script) player.emplace(std::move(*script), input, renderer.get());

    const double frame = engine::HeadlessDriver::kFrameSeconds;
    Limits limits{options.frames, 0};
    if (options.seconds > 0) {
        long bySeconds = std::lround(options.seconds / frame);
        limits.frames = limits.frames > 0 ? std::min(limits.frames, bySeconds) : bySeconds;
    }
    int64_t ran = 0;
    while (!engine::Application::quitRequested() && !limits.Reached(ran, 0)) {
        if (player) player->BeforeFrame(frame);
        engine.Step(frame);
        ++ran;
    }
    FinalScreenshot(options, *renderer);
    return ran;
}

std::string F12Name() {
    return engine::Str("tvremote-", engine::Time::frameCount(), ".png");
}

int64_t RunWindowed(engine::Engine& engine, const AppOptions& options, std::optional<engine::InputScript> script) {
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
    if (std::unique_ptr<engine::Sdl2Mixer> mixer = engine::Sdl2Mixer::TryOpen())
        engine::AudioSystem::Get().SetMixer(std::move(mixer));

    engine::PlatformInput input(engine);
    std::optional<engine::InputScriptPlayer> player;
    if (script) player.emplace(std::move(*script), input, renderer.get());

    using Clock = std::chrono::steady_clock;
    Limits limits{options.frames, options.seconds};
    int64_t ran = 0;
    double elapsed = 0;
    Clock::time_point last = Clock::now();
    while (!engine::Application::quitRequested() && !limits.Reached(ran, elapsed)) {
        for (const engine::WindowEvent& event : renderer->window().PollEvents()) {
            if (event.type == engine::WindowEvent::Type::KeyDown && event.key == engine::KeyCode::F12)
                renderer->RequestScreenshot(F12Name());
            input.Apply(event);
        }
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
        renderer->window().SwapBuffers();
        ++ran;
    }
    FinalScreenshot(options, *renderer);
    engine::RenderService::Get().SetRenderer(nullptr);
    return ran;
}

}  // namespace

bool BuildRequestedTestScene(const AppOptions& options) {
    if (options.testScene.empty()) return true;
    if (BuildTestScene(options.testScene)) return true;
    engine::Log::Error(engine::Str("tvremote: no test scene named \"", options.testScene, "\""), "app");
    return false;
}

int64_t RunPlatform(engine::Engine& engine, const AppOptions& options) {
    std::optional<engine::InputScript> script;
    if (!LoadScript(options, script)) return -1;
    if (options.headless) {
        engine::PlatformInput::SetScreenSize(options.width, options.height);
        return RunHeadless(engine, options, std::move(script));
    }
    return RunWindowed(engine, options, std::move(script));
}

}  // namespace app
