/*
 * Edits a UTF-8 string under per-character rules and keeps it in step with a label, a placeholder
 * and an on-screen keyboard. Text from SetText, typing or the keyboard goes through Filtered,
 * which decodes to code points, applies Validate and the limit, and encodes again. Replace then
 * stores the result, updates keyboard and label, and notifies last. Focus brackets an edit:
 * ActivateInputField saves the text and opens the keyboard, Update polls input while focused, and
 * EndEdit closes the keyboard and reports the outcome.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"

#include <cctype>
#include <vector>

#include "engine/input/Input.h"

namespace engine {
namespace {

std::vector<char32_t> Decode(std::string_view s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the number of continuation bytes, or -1 for a byte that
        // cannot start a sequence. The check below also refuses a sequence cut off by the end of
        // the string, so the inner loop cannot read past it.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + static_cast<size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
            ++i;  // a stray byte is dropped, not passed on as text
            continue;
        }
        // The mask keeps the lead byte's payload bits. For C3 A9, extra is 1 and the mask 0x1F, so
        // cp starts at 3 and becomes (3 << 6) | 0x29 = 0xE9.
        char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        i += static_cast<size_t>(extra) + 1;
        if (ok) out.push_back(cp);
    }
    return out;
}

void Encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool IsDigit(char32_t c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0xC0;
}

// Whether `c` may follow `sofar` in a field of this content type (0 = refuse, else the
// character to insert, which Name may capitalise).
char32_t Validate(InputField::ContentType type, const std::vector<char32_t>& sofar, char32_t c) {
    using CT = InputField::ContentType;
    switch (type) {
        case CT::IntegerNumber:
        case CT::Pin:
            if (IsDigit(c)) return c;
            if (c == '-' && type == CT::IntegerNumber && sofar.empty()) return c;
            return 0;
        case CT::DecimalNumber: {
            if (IsDigit(c)) return c;
            if (c == '-' && sofar.empty()) return c;
            if (c == '.' || c == ',') {
                // Point and comma count as the same separator, so "1.5" refuses a further "," as
                // well as a further ".".
                for (char32_t x : sofar)
                    if (x == '.' || x == ',') return 0;
                return c;
            }
            return 0;
        }
        case CT::Alphanumeric:
            return IsDigit(c) || IsLetter(c) ? c : 0;
        case CT::Name: {
            if (c == ' ') return !sofar.empty() && sofar.back() != ' ' ? c : 0;
            if (c == '\'') return !sofar.empty() && sofar.back() != ' ' && sofar.back() != '\'' ? c : 0;
            if (!IsLetter(c)) return 0;
            // Only a space starts a new word, so "o'NEIL" becomes "O'neil". Letters beyond ASCII
            // keep the case they came in.
            bool wordStart = sofar.empty() || sofar.back() == ' ';
            if (c < 0x80)
                c = static_cast<char32_t>(wordStart ? std::toupper(static_cast<int>(c))
                                                    : std::tolower(static_cast<int>(c)));
            return c;
        }
        case CT::EmailAddress: {
            if (IsDigit(c) || (c < 0x80 && IsLetter(c))) return c;
            if (c == '@') {
                for (char32_t x : sofar)
                    if (x == '@') return 0;
                return c;
            }
            static const std::u32string kAllowed = U"!#$%&'*+-/=?^_`{|}~.";
            if (kAllowed.find(c) != std::u32string::npos) return c;
            return 0;
        }
        default:
            return c;
    }
}

}  // namespace

void InputField::Describe(TypeInfo<InputField>& type) {
    type.Name("InputField")
        .Base<Selectable>()
        .Field("text", &InputField::_text)
        .Field("contentType", &InputField::contentType, {{"enum", "int"}})
        .Field("lineType", &InputField::lineType, {{"enum", "int"}})
        .Field("characterLimit", &InputField::characterLimit)
        .Field("readOnly", &InputField::readOnly)
        .Field("keyboardType", &InputField::keyboardType, {{"enum", "int"}})
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder);
}

// Each character is judged against those already kept, not against the raw input. Refused
// characters do not use up the limit: with IntegerNumber and a limit of 3, "1a234" gives "123".
std::string InputField::Filtered(std::string_view value) const {
    std::vector<char32_t> kept;
    for (char32_t c : Decode(value)) {
        if (!multiLine() && (c == '\n' || c == '\r')) continue;
        if (characterLimit > 0 && static_cast<int>(kept.size()) >= characterLimit) break;
        char32_t v = Validate(contentType, kept, c);
        if (v != 0) kept.push_back(v);
    }
    std::string out;
    for (char32_t c : kept) Encode(c, out);
    return out;
}

void InputField::Replace(std::string value, bool notify) {
    // Unchanged text ends here, so onValueChanged fires only on real changes and a listener that
    // sets the same text again does not loop.
    if (value == _text) return;
    _text = std::move(value);
    // Text set from code is pushed to the open keyboard; otherwise the next Update would read the
    // keyboard's old text back over it.
    if (_keyboard && _keyboard->active() && _keyboard->text() != _text) _keyboard->SetText(_text);
    UpdateLabel();
    if (notify) onValueChanged.Invoke(_text);
}

void InputField::SetText(std::string_view value) {
    Replace(Filtered(value), true);
}
void InputField::SetTextWithoutNotify(std::string_view value) {
    Replace(Filtered(value), false);
}
void InputField::AppendText(std::string_view typed) {
    // The whole text is filtered again, since the rules depend on what comes before: "-" typed
    // after "5" in an IntegerNumber field is refused.
    Replace(Filtered(_text + std::string(typed)), true);
}

std::string InputField::displayText() const {
    if (contentType == ContentType::Password || contentType == ContentType::Pin)
        return std::string(Decode(_text).size(), '*');
    return _text;
}

void InputField::UpdateLabel() {
    if (Text* t = textComponent.get()) t->text = displayText();
    if (Graphic* p = placeholder.get()) p->SetEnabled(_text.empty());
}

void InputField::Start() {
    // Assigned directly rather than through Replace, so start-up raises no onValueChanged.
    _text = Filtered(_text);  // a loader may have set text the content type refuses
    UpdateLabel();
}

void InputField::ActivateInputField() {
    // A second call while focused must stop here, or it would overwrite the text kept for a cancel
    // and open another keyboard.
    if (_focused || readOnly || !IsInteractable()) return;
    _focused = true;
    _originalText = _text;
    std::string hint;
    if (auto* p = dynamic_cast<Text*>(placeholder.get())) hint = p->text;
    bool secure = contentType == ContentType::Password || contentType == ContentType::Pin;
    TouchScreenKeyboardType kind = keyboardType;
    // A content type with its own keyboard overrides the keyboardType field.
    if (contentType == ContentType::IntegerNumber || contentType == ContentType::Pin)
        kind = TouchScreenKeyboardType::NumberPad;
    else if (contentType == ContentType::DecimalNumber)
        kind = TouchScreenKeyboardType::DecimalPad;
    else if (contentType == ContentType::EmailAddress)
        kind = TouchScreenKeyboardType::EmailAddress;
    _keyboard = TouchScreenKeyboard::Open(_text, kind, contentType == ContentType::Autocorrected, multiLine(),
                                          secure, false, hint, characterLimit);
}

void InputField::DeactivateInputField() {
    EndEdit(false);
}

void InputField::EndEdit(bool restore) {
    if (!_focused) return;
    // Focus is cleared before anything is notified, so a listener that deactivates or disables the
    // field finds the edit already over and onEndEdit is not raised twice.
    _focused = false;
    if (_keyboard) {
        _keyboard->Close();
        _keyboard.reset();
    }
    // The keyboard is released by now, so the restored text is not sent to it. On a cancel,
    // onValueChanged comes before onEndEdit, and both carry the restored text.
    if (restore) Replace(_originalText, true);
    onEndEdit.Invoke(_text);
}

void InputField::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) ActivateInputField();
}

void InputField::Update() {
    if (!_focused) return;
    if (!Input::inputString().empty()) AppendText(Input::inputString());
    if (Input::GetKeyDown(KeyCode::Backspace) && !_text.empty()) {
        // Removes a whole code point; cutting a single byte could leave half a character behind.
        auto cps = Decode(_text);
        cps.pop_back();
        std::string shorter;
        for (char32_t c : cps) Encode(c, shorter);
        Replace(std::move(shorter), true);
    }
    // MultiLineSubmit ends the edit on Return just as a single line does; only MultiLineNewline
    // keeps editing.
    if (Input::GetKeyDown(KeyCode::Return) && lineType != LineType::MultiLineNewline) {
        EndEdit(false);
        return;
    }
    if (Input::GetKeyDown(KeyCode::Escape)) {
        EndEdit(true);
        return;
    }
    if (!_keyboard) return;
    // The text is taken over before the status is looked at, so what was entered last is in place
    // when a closed keyboard ends the edit.
    if (_keyboard->text() != _text) Replace(Filtered(_keyboard->text()), true);
    if (!_keyboard->active()) EndEdit(_keyboard->status() == TouchScreenKeyboard::Status::Canceled);
}

void InputField::OnDisable() {
    // Disabling ends the edit but keeps the text; only a cancel or Escape restores the old one.
    EndEdit(false);
    Selectable::OnDisable();
}

}  // namespace engine
