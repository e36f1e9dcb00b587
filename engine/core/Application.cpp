#include "engine/core/Application.h"

#include <atomic>

namespace engine {
namespace {
ApplicationInstallMode gInstallMode = ApplicationInstallMode::Store;
bool gDebugBuild = false;
RuntimePlatform gPlatform = RuntimePlatform::LinuxPlayer;
std::atomic<bool> gQuit{false};
bool gPaused = false;
}  // namespace

ApplicationInstallMode Application::installMode() { return gInstallMode; }
void Application::SetInstallMode(ApplicationInstallMode mode) { gInstallMode = mode; }
bool Application::isDebugBuild() { return gDebugBuild; }
void Application::SetDebugBuild(bool debug) { gDebugBuild = debug; }
RuntimePlatform Application::platform() { return gPlatform; }
void Application::SetPlatform(RuntimePlatform platform) { gPlatform = platform; }
void Application::Quit() { gQuit = true; }
bool Application::quitRequested() { return gQuit; }
void Application::ResetQuitRequest() { gQuit = false; }
bool Application::isPaused() { return gPaused; }
void Application::SetPausedState(bool paused) { gPaused = paused; }

}  // namespace engine
