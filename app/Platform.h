#pragma once

#include <cstdint>
#include <string>

#include "app/AppOptions.h"

namespace engine {
class Engine;
}

namespace app {

// Runs the started engine frame by frame until a quit request or the --frames/--seconds
// limit: in a window (measured frame time, real input, SDL2 audio) or, with --headless,
// on the null renderer with fixed 1/60 s frames. Plays --script and writes --screenshot
// after the last frame. Returns the frames run, or -1 when the platform could not start
// (the reason is on stderr).
int64_t RunPlatform(engine::Engine& engine, const AppOptions& options);

// What is wrong with the arguments the platform acts on, before the engine starts: an
// unknown --test-scene (the known names listed), a --script that is not a readable, valid
// script, a --screenshot that cannot be written, a windowed run with no display. Empty when
// the run can go ahead.
std::string PlatformArgumentProblem(const AppOptions& options);

// Error lines the platform wrote during the runs so far (script steps that found no widget,
// screenshots not written): the run goes on to its end, then exits with a failure.
int RunFailures();

// Builds the scene --test-scene names, if any; false (with an error line) for an unknown name.
bool BuildRequestedTestScene(const AppOptions& options);

}  // namespace app
