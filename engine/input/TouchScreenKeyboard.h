#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

enum class TouchScreenKeyboardType {
    Default = 0,
    ASCIICapable,
    NumbersAndPunctuation,
    URL,
    NumberPad,
    PhonePad,
    NamePhonePad,
    EmailAddress,
    Social,
    Search,
    DecimalPad,
};

constexpr std::string_view EnumNames(TouchScreenKeyboardType) {
    return "Default ASCIICapable NumbersAndPunctuation URL NumberPad PhonePad NamePhonePad EmailAddress "
           "Social Search DecimalPad";
}

// The on-screen keyboard stand-in. There is no real keyboard: Open records the request
// (and logs it) and the keyboard stays visible until a script or test closes it with
// SimulateClose, or another Open replaces it (the old one reports LostFocus). Callers
// keep the handle and poll `active`, `status` and `text`, once per frame.
class TouchScreenKeyboard {
public:
    enum class Status { Visible, Done, Canceled, LostFocus };

    // Opens the keyboard over `text`; returns its handle. Never null in this stand-in.
    static std::shared_ptr<TouchScreenKeyboard> Open(
        std::string text, TouchScreenKeyboardType keyboardType = TouchScreenKeyboardType::Default,
        bool autocorrection = true, bool multiline = false, bool secure = false, bool alert = false,
        std::string textPlaceholder = {}, int characterLimit = 0);
    // The keyboard open now, or null.
    static std::shared_ptr<TouchScreenKeyboard> current();
    static bool visible();
    static bool isSupported() { return true; }

    // Script side: replaces the text being edited (limit applied) while the keyboard is open.
    static bool SimulateTyping(std::string_view text);
    // Script side: closes the open keyboard with `status` (Done, Canceled or LostFocus) and
    // the final text; false when no keyboard is open.
    static bool SimulateClose(Status status, std::string_view text);
    static bool SimulateClose(Status status);

    // Closes this keyboard as cancelled when it is still open.
    void Close();

    bool active() const { return _status == Status::Visible; }
    Status status() const { return _status; }
    const std::string& text() const { return _text; }
    void SetText(std::string_view value);
    TouchScreenKeyboardType type() const { return _type; }
    bool secure() const { return _secure; }
    bool multiline() const { return _multiline; }
    int characterLimit() const { return _characterLimit; }
    const std::string& placeholder() const { return _placeholder; }

private:
    std::string _text;
    std::string _placeholder;
    TouchScreenKeyboardType _type = TouchScreenKeyboardType::Default;
    bool _secure = false;
    bool _multiline = false;
    int _characterLimit = 0;
    Status _status = Status::Visible;
};

const char* TouchScreenKeyboardStatusName(TouchScreenKeyboard::Status status);

}  // namespace engine
