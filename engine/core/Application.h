#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// How the application was installed; the values are the platform's.
enum class ApplicationInstallMode {
    Unknown = 0,
    Store = 1,
    DeveloperBuild = 2,
    Adhoc = 3,
    Enterprise = 4,
    Editor = 5
};

enum class RuntimePlatform { LinuxPlayer, LinuxEditor, Android, IPhonePlayer };

// Process-wide application state. The frame driver reports pause/resume and quit
// requests through the engine; components hear of them through OnApplicationPause
// and OnApplicationQuit.
class Application {
public:
    static ApplicationInstallMode installMode();
    static void SetInstallMode(ApplicationInstallMode mode);
    static bool isDebugBuild();
    static void SetDebugBuild(bool debug);
    static bool isEditor() { return installMode() == ApplicationInstallMode::Editor; }
    static bool isPlaying() { return true; }
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform platform);

    // Identity of the installed application.
    static const std::string& identifier();
    static const std::string& version();
    static const std::string& installerName();
    static void SetIdentity(std::string identifier, std::string version, std::string installerName);

    // Records and logs the address; hands it to the desktop (xdg-open, without a shell)
    // only when opening is enabled and the scheme is http, https or mailto.
    static void OpenURL(const std::string& url);
    static void SetOpenUrlsEnabled(bool enabled);
    static const std::vector<std::string>& OpenedUrls();
    static void ClearOpenedUrls();

    // Asks for the advertising identifier; the callback runs on a later frame of the
    // current world, with (id, trackingEnabled, error). Returns false when no world runs.
    using AdvertisingIdCallback = std::function<void(const std::string&, bool, const std::string&)>;
    static bool RequestAdvertisingIdentifierAsync(AdvertisingIdCallback callback);
    // What the platform answers (empty by default: no identifier on this platform).
    static void SetAdvertisingIdentifier(std::string id, bool trackingEnabled = false,
                                         std::string error = {});

    // Asks the frame driver to stop after the current frame; the process then exits with `exitCode`.
    static void Quit(int exitCode = 0);
    static int exitCode();
    static bool quitRequested();
    static void ResetQuitRequest();
    static bool isPaused();
    static void SetPausedState(bool paused);  // set by the engine on pause/resume transitions
};

}  // namespace engine
