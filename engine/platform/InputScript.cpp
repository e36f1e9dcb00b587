/*
 * Reads a text script of input commands and plays it back into a run. Parse turns lines into
 * ScriptCommands and stops at the first bad one; Load feeds it a file's bytes. InputScriptPlayer
 * works from BeforeFrame: it first advances whatever is pending (a pan, a wait or an await), and
 * once that is done runs commands until one of them leaves something pending again. At most one of
 * the three is pending at a time. `_pointer` carries the last position between commands, so a pan
 * starts where the pointer was left.
 */
#include "engine/platform/InputScript.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/graphics/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/KeyNames.h"
#include "engine/platform/PlatformInput.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/UiTestDriver.h"

namespace engine {
namespace {

std::string Trim(std::string_view s) {
    // '\r' is stripped too, so a file with CRLF line ends parses the same.
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string_view::npos) return {};
    size_t b = s.find_last_not_of(" \t\r");
    return std::string(s.substr(a, b - a + 1));
}

// Reads exactly `count` finite numbers and nothing else from `in`.
bool Numbers(std::istringstream& in, int count, double* out) {
    // Finiteness matters to the callers: a NaN would slip through their `< 0` tests on seconds.
    for (int i = 0; i < count; ++i)
        if (!(in >> out[i]) || !std::isfinite(out[i])) return false;
    std::string rest;
    return !(in >> rest);
}

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string& error) {
    InputScript script;
    int lineNumber = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string_view raw =
            text.substr(start, end == std::string_view::npos ? text.size() - start : end - start);
        // One past the end stops the loop after a last line that has no newline.
        start = end == std::string_view::npos ? text.size() + 1 : end + 1;
        ++lineNumber;
        // The comment is cut off before the command is read, so a '#' cannot be part of a widget
        // path or file name.
        std::string line = Trim(raw.substr(0, raw.find('#')));
        if (line.empty()) continue;

        std::istringstream in(line);
        std::string word;
        in >> word;
        ScriptCommand c;
        c.line = lineNumber;
        auto fail = [&](const std::string& why) {
            error = Str("input script line ", lineNumber, ": ", why, " (\"", line, "\")");
            return std::nullopt;
        };
        // Takes the text after the command word with its inner spaces kept: "tap Canvas/My Button"
        // gives "Canvas/My Button". It relies on `line` being trimmed, so that the word starts at
        // 0.
        auto rest = [&] { return Trim(std::string_view(line).substr(word.size())); };
        double n[3] = {0, 0, 0};
        if (word == "tap") {
            c.kind = ScriptCommand::Kind::Tap;
            c.text = rest();
            if (c.text.empty()) return fail("tap needs a widget path");
        } else if (word == "press" || word == "release") {
            c.kind = word == "press" ? ScriptCommand::Kind::Press : ScriptCommand::Kind::Release;
            if (!Numbers(in, 2, n)) return fail(word + " takes x and y in pixels");
            c.point = {static_cast<float>(n[0]), static_cast<float>(n[1])};
        } else if (word == "pan") {
            c.kind = ScriptCommand::Kind::Pan;
            if (!Numbers(in, 3, n) || n[2] < 0)
                return fail("pan takes dx, dy in pixels and seconds of at least 0");
            c.point = {static_cast<float>(n[0]), static_cast<float>(n[1])};
            c.seconds = n[2];
        } else if (word == "wait") {
            c.kind = ScriptCommand::Kind::Wait;
            if (!Numbers(in, 1, n) || n[0] < 0) return fail("wait takes seconds of at least 0");
            c.seconds = n[0];
        } else if (word == "await") {
            c.kind = ScriptCommand::Kind::Await;
            c.text = rest();
            if (c.text.empty()) return fail("await needs a widget path");
        } else if (word == "screenshot") {
            c.kind = ScriptCommand::Kind::Screenshot;
            c.text = rest();
            if (c.text.empty()) return fail("screenshot needs a file name");
        } else if (word == "key") {
            c.kind = ScriptCommand::Kind::Key;
            c.text = rest();
            // Resolved here so that a bad key name fails the parse, whereas widget paths are not
            // looked up until their command runs.
            std::optional<KeyCode> key = KeyCodeFromName(c.text);
            if (!key) return fail("unknown key name");
            c.key = *key;
        } else if (word == "quit") {
            c.kind = ScriptCommand::Kind::Quit;
            if (!rest().empty()) return fail("quit takes nothing");
        } else {
            return fail("unknown command \"" + word + "\"");
        }
        script.commands.push_back(std::move(c));
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read input script " + path;
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << file.rdbuf();
    auto script = Parse(bytes.str(), error);
    if (!script) error = path + ": " + error;
    return script;
}

InputScriptPlayer::InputScriptPlayer(InputScript script, PlatformInput& input, SceneRenderer* renderer)
    : _script(std::move(script)), _input(&input), _renderer(renderer) {}

void InputScriptPlayer::BeforeFrame(double frameSeconds) {
    if (_pan) {
        _pan->elapsed += frameSeconds;
        // The share of the pan that is done, capped at 1 so that a long frame does not overshoot
        // the target. A pan of 100 pixels over 0.5 s with frames of 0.25 s moves to 50, then to
        // 100, and releases. A length of 0 gives 1 at once, which avoids dividing by zero and ends
        // the pan on the call after its press.
        const double t = _pan->seconds > 0 ? std::min(1.0, _pan->elapsed / _pan->seconds) : 1.0;
        const Vector2 at = _pan->from + _pan->delta * static_cast<float>(t);
        _input->PointerMove(0, at);
        _pointer = at;
        if (t < 1) return;
        _input->PointerUp(0, at);
        _pan.reset();
    } else if (_waitLeft > 0) {
        _waitLeft -= frameSeconds;
        // Repeated subtraction can leave a tiny rounding rest, which would cost one more frame.
        // Clearing it to 0 matters because the loop below runs nothing while `_waitLeft` is above
        // 0.
        if (_waitLeft > 1e-9) return;
        _waitLeft = 0;
    } else if (_awaiting) {
        if (!UiTestDriver::FindByPath(_script.commands[*_awaiting].text)) return;
        _awaiting.reset();
    }
    while (_next < _script.commands.size() && !_pan && _waitLeft <= 0 && !_awaiting)
        Run(_script.commands[_next++]);
}

void InputScriptPlayer::Run(const ScriptCommand& c) {
    switch (c.kind) {
        case ScriptCommand::Kind::Tap: {
            std::optional<Vector2> centre = UiTestDriver::ScreenCentre(c.text);
            if (!centre) {
                Log::Error(Str("input script line ", c.line, ": no active widget at \"", c.text, "\""),
                           "render");
                return;
            }
            _input->PointerDown(0, *centre);
            _input->PointerUp(0, *centre);
            _pointer = centre;
            return;
        }
        case ScriptCommand::Kind::Press:
            _input->PointerDown(0, c.point);
            _pointer = c.point;
            return;
        case ScriptCommand::Kind::Release:
            _input->PointerUp(0, c.point);
            _pointer = c.point;
            return;
        case ScriptCommand::Kind::Pan: {
            Vector2 from = _pointer.value_or(Vector2{static_cast<float>(Screen::width()) * 0.5f,
                                                     static_cast<float>(Screen::height()) * 0.5f});
            // PlatformInput first ends a press of pointer 0 that is still held, so a pan after
            // `press` is a new drag. Movement starts with the next BeforeFrame.
            _input->PointerDown(0, from);
            _pan = Pan{from, c.point, c.seconds, 0};
            return;
        }
        case ScriptCommand::Kind::Wait:
            _waitLeft = c.seconds;
            return;
        case ScriptCommand::Kind::Await:
            // A widget that is already there costs no frame. The index comes from the address of
            // `c`, so Run must be given an element of `_script.commands`, not a copy.
            if (!UiTestDriver::FindByPath(c.text))
                _awaiting = static_cast<size_t>(&c - _script.commands.data());
            return;
        case ScriptCommand::Kind::Screenshot:
            if (_renderer) {
                _renderer->RequestScreenshot(c.text);
            } else {
                Log::Error(Str("input script line ", c.line, ": no renderer to take a screenshot"), "render");
            }
            return;
        case ScriptCommand::Kind::Key:
            Input::InjectKeyDown(c.key);
            Input::InjectKeyUp(c.key);
            return;
        case ScriptCommand::Kind::Quit:
            Application::Quit(0);
            return;
    }
}

}  // namespace engine
