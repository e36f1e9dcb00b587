#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// How the application was installed; the values are the platform's.
enum class ApplicationInstallMode { Unknown = 0, Store = 1, DeveloperBuild = 2, Adhoc = 3, Enterprise = 4, Editor = 5 };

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

    // Asks the frame driver to stop after the current frame.
    static void Quit();
    static bool quitRequested();
    static void ResetQuitRequest();
    static bool isPaused();
    static void SetPausedState(bool paused);  // set by the engine on pause/resume transitions
};

}  // namespace engine
