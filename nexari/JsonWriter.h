#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nexari {

// Writes JSON text token by token where the bytes are fixed (the analytics record):
// members in the order written, compact or indented by two blanks. Floats are the
// shortest text that reads back to the same single-precision value, with "E+XX"/"E-XX"
// exponents and ".0" added to integral values; texts escape '"', '\', control
// characters, U+0085, U+2028 and U+2029, and invalid UTF-8 becomes U+FFFD. Never
// throws; a call out of place (a value where a member name belongs) is still written
// as given, so the caller keeps the structure right.
class JsonWriter {
public:
    explicit JsonWriter(bool indented = false) : _indented(indented) {}

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // The next member's name; a value call follows.
    void Key(std::string_view name);
    void Null();
    void Bool(bool value);
    void Int(int64_t value);
    void Float(float value);
    void String(std::string_view text);

    const std::string& str() const { return _out; }

    // The float's text as Float writes it (non-finite values give "null").
    static std::string FormatFloat(float value);
    // Appends `text` as a quoted JSON string.
    static void AppendQuoted(std::string& out, std::string_view text);

private:
    struct Level {
        bool isObject = false;
        int count = 0;
    };
    // Separator and indentation before a value or a member name.
    void BeforeValue();
    void Close(char bracket);
    void NewLine();

    std::string _out;
    std::vector<Level> _levels;
    bool _afterKey = false;
    bool _indented = false;
};

}  // namespace nexari
