/*
 * Models an on-screen keyboard as a shared handle whose status and text are changed by script
 * calls. Open stores the new handle in per-world state, and current() is the gate through which
 * the Simulate functions reach it, so they act only on a keyboard that is still visible. Closing
 * changes just the status, which lets callers go on reading the result from their own handle.
 */
#include "engine/input/TouchScreenKeyboard.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Per-world, so that a keyboard left open by one engine never shows in the next.
class KeyboardState final : public WorldService {
public:
    explicit KeyboardState(World&) {}
    // May still hold a keyboard that has been closed, so readers must check active() as current()
    // does.
    std::shared_ptr<TouchScreenKeyboard> open;
};

// Null without a current world. Open then still returns a visible handle, but current() cannot
// find it.
KeyboardState* FindState() {
    World* w = World::Current();
    return w ? &w->Service<KeyboardState>() : nullptr;
}

// A limit of 0 means unlimited: "hello" becomes "hel" with limit 3 and stays whole with limit 0.
std::string Limited(std::string_view text, int limit) {
    std::string s(text);
    if (limit > 0 && static_cast<int>(s.size()) > limit) s.resize(static_cast<size_t>(limit));
    return s;
}

}  // namespace

const char* TouchScreenKeyboardStatusName(TouchScreenKeyboard::Status status) {
    switch (status) {
        case TouchScreenKeyboard::Status::Visible:
            return "Visible";
        case TouchScreenKeyboard::Status::Done:
            return "Done";
        case TouchScreenKeyboard::Status::Canceled:
            return "Canceled";
        case TouchScreenKeyboard::Status::LostFocus:
            return "LostFocus";
    }
    return "?";
}

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::Open(
    std::string text, TouchScreenKeyboardType keyboardType, bool autocorrection, bool multiline, bool secure,
    bool alert, std::string textPlaceholder, int characterLimit) {
    auto keyboard = std::make_shared<TouchScreenKeyboard>();
    // Negative limits become 0, so they also mean unlimited. This must be stored before the
    // initial text is cut with it.
    keyboard->_characterLimit = characterLimit < 0 ? 0 : characterLimit;
    keyboard->_text = Limited(text, keyboard->_characterLimit);
    keyboard->_type = keyboardType;
    keyboard->_multiline = multiline;
    keyboard->_secure = secure;
    keyboard->_placeholder = std::move(textPlaceholder);
    if (KeyboardState* state = FindState()) {
        // Only a keyboard that is still visible loses focus; one that already ended as Done or
        // Canceled keeps that result for whoever polls it.
        if (state->open && state->open->active()) state->open->_status = Status::LostFocus;
        state->open = keyboard;
    }
    // The text itself is never logged: the field may hold a password.
    Log::Info(Str("TouchScreenKeyboard opened (type ", static_cast<int>(keyboardType), ", autocorrection ",
                  autocorrection, ", multiline ", multiline, ", secure ", secure, ", alert ", alert,
                  ", limit ", characterLimit, ", placeholder \"", keyboard->_placeholder, "\")"),
              "input");
    return keyboard;
}

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::current() {
    KeyboardState* state = FindState();
    if (!state || !state->open || !state->open->active()) return nullptr;
    return state->open;
}

bool TouchScreenKeyboard::visible() {
    return current() != nullptr;
}

bool TouchScreenKeyboard::SimulateTyping(std::string_view text) {
    auto keyboard = current();
    if (!keyboard) return false;
    keyboard->SetText(text);
    return true;
}

bool TouchScreenKeyboard::SimulateClose(Status status, std::string_view text) {
    auto keyboard = current();
    if (!keyboard) return false;
    // The text goes in while the keyboard is still active, because the overload called next
    // changes the status and current() would no longer return it.
    keyboard->SetText(text);
    return SimulateClose(status);
}

bool TouchScreenKeyboard::SimulateClose(Status status) {
    auto keyboard = current();
    if (!keyboard) return false;
    // Visible would leave the keyboard open, so a request to close with it counts as Done.
    keyboard->_status = status == Status::Visible ? Status::Done : status;
    Log::Info(Str("TouchScreenKeyboard closed: ", TouchScreenKeyboardStatusName(keyboard->_status)), "input");
    return true;
}

void TouchScreenKeyboard::Close() {
    // A keyboard that has already finished keeps its status, so closing twice, or after Done,
    // changes nothing.
    if (_status == Status::Visible) _status = Status::Canceled;
}

// The limit applies to every replacement of the text, including the final one given to
// SimulateClose. The status is not checked, so text can also be set through the handle after
// closing.
void TouchScreenKeyboard::SetText(std::string_view value) {
    _text = Limited(value, _characterLimit);
}

}  // namespace engine
