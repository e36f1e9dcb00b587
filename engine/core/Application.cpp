/*
 * Holds the application's state in file-wide variables that the static methods read and set, so it
 * is shared by the whole process and outlives a world. Quit raises a flag that quitRequested
 * reports, while OpenURL records the address and may start a program. Advertising requests instead
 * wait in a service of the current world, whose input-phase system answers them on a later frame.
 * Only the quit flag and exit code are atomic; the other variables have no lock.
 */
#include "engine/core/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"

extern char** environ;

namespace engine {
namespace {
ApplicationInstallMode gInstallMode = ApplicationInstallMode::Store;
bool gDebugBuild = false;
RuntimePlatform gPlatform = RuntimePlatform::LinuxPlayer;
std::atomic<bool> gQuit{false};
std::atomic<int> gExitCode{0};
bool gPaused = false;
std::string gIdentifier = "com.nexari.tvremote";
std::string gVersion = "1.0.0";
std::string gInstaller;
bool gOpenUrls = false;
std::vector<std::string> gOpened;
struct AdvertisingAnswer {
    std::string id;
    bool tracking = false;
    std::string error;
} gAdvertising;

bool OpenableScheme(const std::string& url) {
    for (const char* scheme : {"http://", "https://", "mailto:"})
        if (url.rfind(scheme, 0) == 0) return true;
    return false;
}

// Delivers advertising-id answers on the frame after the request.
class AdvertisingIdService : public WorldService {
public:
    explicit AdvertisingIdService(World& world)
        : _system(world.AddSystem(Phase::Input, SystemOrder::ApplicationAnswers, [this] { Deliver(); })) {}
    void Add(Application::AdvertisingIdCallback callback) {
        _pending.push_back({Time::frameCount(), std::move(callback)});
    }

private:
    void Deliver() {
        // The due callbacks leave `_pending` before the first of them runs, so one that asks again
        // can append to the list without disturbing the walk.
        std::vector<Application::AdvertisingIdCallback> due;
        std::erase_if(_pending, [&](auto& p) {
            // A request made in frame 10 is kept while the count is 10 and goes out when it
            // reaches 11.
            if (p.first >= Time::frameCount()) return false;
            due.push_back(std::move(p.second));
            return true;
        });
        // The answer is read at delivery, so a SetAdvertisingIdentifier call made after the
        // request still counts.
        for (auto& callback : due) callback(gAdvertising.id, gAdvertising.tracking, gAdvertising.error);
    }
    std::vector<std::pair<int64_t, Application::AdvertisingIdCallback>> _pending;
    SystemHandle _system;
};
}  // namespace

ApplicationInstallMode Application::installMode() {
    return gInstallMode;
}
void Application::SetInstallMode(ApplicationInstallMode mode) {
    gInstallMode = mode;
}
bool Application::isDebugBuild() {
    return gDebugBuild;
}
void Application::SetDebugBuild(bool debug) {
    gDebugBuild = debug;
}
RuntimePlatform Application::platform() {
    return gPlatform;
}
void Application::SetPlatform(RuntimePlatform platform) {
    gPlatform = platform;
}
void Application::Quit(int exitCode) {
    // The code is stored before the flag, so a thread that sees the quit request also reads its
    // exit code.
    gExitCode = exitCode;
    gQuit = true;
}
int Application::exitCode() {
    return gExitCode;
}
bool Application::quitRequested() {
    return gQuit;
}
void Application::ResetQuitRequest() {
    gQuit = false;
    gExitCode = 0;
}
bool Application::isPaused() {
    return gPaused;
}
void Application::SetPausedState(bool paused) {
    gPaused = paused;
}

const std::string& Application::identifier() {
    return gIdentifier;
}
const std::string& Application::version() {
    return gVersion;
}
const std::string& Application::installerName() {
    return gInstaller;
}
void Application::SetIdentity(std::string identifier, std::string version, std::string installerName) {
    gIdentifier = std::move(identifier);
    gVersion = std::move(version);
    gInstaller = std::move(installerName);
}

void Application::OpenURL(const std::string& url) {
    // Recorded before the checks, so OpenedUrls also lists addresses that were not handed over.
    gOpened.push_back(url);
    Log::Info(Str("OpenURL: ", url));
    if (!gOpenUrls) return;
    if (!OpenableScheme(url)) {
        Log::Warning(Str("OpenURL: not handing '", url, "' to the desktop (only http, https and mailto)"));
        return;
    }
    // argv, not a shell: the address cannot become a command
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
        Log::Error("OpenURL: xdg-open could not be started");
        return;
    }
    // waitpid blocks until the child ends, hence the thread; `pid` is captured by value because
    // OpenURL may return first.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();  // reap it whenever it ends
}

void Application::SetOpenUrlsEnabled(bool enabled) {
    gOpenUrls = enabled;
}
const std::vector<std::string>& Application::OpenedUrls() {
    return gOpened;
}
void Application::ClearOpenedUrls() {
    gOpened.clear();
}

bool Application::RequestAdvertisingIdentifierAsync(AdvertisingIdCallback callback) {
    World* world = World::Current();
    // An empty callback is refused too, since Deliver calls what it holds without a test.
    if (!world || !callback) return false;
    world->Service<AdvertisingIdService>().Add(std::move(callback));
    return true;
}

void Application::SetAdvertisingIdentifier(std::string id, bool trackingEnabled, std::string error) {
    gAdvertising = {std::move(id), trackingEnabled, std::move(error)};
}

}  // namespace engine
