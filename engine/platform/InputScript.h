#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

class PlatformInput;
class SceneRenderer;

// One line of an input script.
struct ScriptCommand {
    enum class Kind { Tap, Press, Release, Pan, Wait, Await, Screenshot, Key, Quit };
    Kind kind = Kind::Wait;
    int line = 0;         // 1-based line in the file
    std::string text;     // widget path (tap, await), file (screenshot), key name (key)
    Vector2 point{0, 0};  // press/release position, or pan distance; pixels, y up
    double seconds = 0;   // wait and pan length
    KeyCode key = KeyCode::None;
};

// Timed input for a run, one command per line ('#' starts a comment, blank lines skipped):
//   tap <widget path>          press and release on a widget's centre ("Canvas/Home/bPlay")
//   press <x> <y>              pointer down at screen pixels from the bottom-left, y up
//   release <x> <y>            pointer up
//   pan <dx> <dy> <seconds>    drag from the last pointer position (the screen centre at
//                              first) by dx, dy pixels over that time, then release
//   wait <seconds>             let that much frame time pass
//   await <widget path>        let frames pass until an active widget is at that path (the
//                              run's own limits end a wait for one that never comes)
//   screenshot <file>          save the next frame as PNG
//   key <name>                 press and release a key (names as KeyCodeFromName)
//   quit                       end the run
struct InputScript {
    std::vector<ScriptCommand> commands;

    // Nothing, with `error` naming the line, when a line does not parse.
    static std::optional<InputScript> Parse(std::string_view text, std::string& error);
    static std::optional<InputScript> Load(const std::string& path, std::string& error);
};

// Plays a script into a run: call BeforeFrame before each engine step with that frame's
// length. Commands run in order as soon as the waits before them have passed; a pan takes
// the frames of its length. Events go through PlatformInput, as a real pointer's would.
class InputScriptPlayer {
public:
    // `renderer` takes screenshot requests; null drops them with an error line.
    InputScriptPlayer(InputScript script, PlatformInput& input, SceneRenderer* renderer);

    void BeforeFrame(double frameSeconds);
    bool finished() const {
        return _next >= _script.commands.size() && !_pan && _waitLeft <= 0 && !_awaiting;
    }

private:
    struct Pan {
        Vector2 from, delta;
        double seconds = 0, elapsed = 0;
    };
    void Run(const ScriptCommand& command);

    InputScript _script;
    PlatformInput* _input;
    SceneRenderer* _renderer;
    size_t _next = 0;
    double _waitLeft = 0;
    std::optional<Pan> _pan;
    std::optional<Vector2> _pointer;  // last pointer position
    std::optional<size_t> _awaiting;  // the await whose widget has not shown yet
};

}  // namespace engine
