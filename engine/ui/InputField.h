#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/input/TouchScreenKeyboard.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

// A one-line (or multi-line) text entry. A tap focuses it and opens the touch keyboard;
// while focused it follows the keyboard's text and takes typed text (Input::InjectText,
// Backspace, Return). Every character passes the content type's rule (digits only for
// IntegerNumber, one decimal point for DecimalNumber, ...) whether typed or set with
// SetText, and the character limit applies. onValueChanged fires on every change of the
// text, onEndEdit when editing ends (keyboard Done/Canceled/LostFocus, Return, or
// DeactivateInputField); a cancelled keyboard restores the text from before the edit.
class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType : int {
        Standard = 0,
        Autocorrected,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        Name,
        EmailAddress,
        Password,
        Pin,
        Custom,
    };
    friend constexpr std::string_view EnumNames(ContentType) {
        return "Standard Autocorrected IntegerNumber DecimalNumber Alphanumeric Name EmailAddress Password "
               "Pin Custom";
    }
    enum class LineType : int { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };
    friend constexpr std::string_view EnumNames(LineType) {
        return "SingleLine MultiLineSubmit MultiLineNewline";
    }
    static void Describe(TypeInfo<InputField>& type);

    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    // Maximum characters (code points); 0 is no limit.
    int characterLimit = 0;
    bool readOnly = false;
    TouchScreenKeyboardType keyboardType = TouchScreenKeyboardType::Default;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return _text; }
    // Replaces the text (filtered by the content type, cut at the limit) and notifies.
    void SetText(std::string_view value);
    void SetTextWithoutNotify(std::string_view value);
    // Types `typed` at the end, character by character, as a keyboard would.
    void AppendText(std::string_view typed);
    // The text filtered by the content type and limit, as SetText would store it.
    std::string Filtered(std::string_view value) const;
    // What the label shows (asterisks for passwords and pins).
    std::string displayText() const;

    bool isFocused() const { return _focused; }
    void ActivateInputField();
    void DeactivateInputField();
    const std::shared_ptr<TouchScreenKeyboard>& keyboard() const { return _keyboard; }

    void OnPointerClick(PointerEventData& eventData) override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Replace(std::string value, bool notify);
    void EndEdit(bool restore);
    void UpdateLabel();
    bool multiLine() const { return lineType != LineType::SingleLine; }

    std::string _text;
    std::string _originalText;
    std::shared_ptr<TouchScreenKeyboard> _keyboard;
    bool _focused = false;
};

}  // namespace engine
