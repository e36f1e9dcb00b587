/*
 * Builds JSON by appending to one string, while a stack of levels counts the entries in each open
 * object or array. Key and the value calls pass through BeforeValue, which picks the comma and
 * line break from that count; Key then sets a flag that keeps its value on the same line. Number
 * and string formatting sits in static functions that need no writer state. Nesting is not
 * checked, so each Begin needs its matching End.
 */
#include "nexari/JsonWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace nexari {

void JsonWriter::NewLine() {
    _out += '\n';
    _out.append(_levels.size() * 2, ' ');
}

// Key has already written the separator and counted the member, so the value after it only clears
// the flag. An object with two members therefore ends with count 2, not 4. At the top level there
// is no separator at all.
void JsonWriter::BeforeValue() {
    if (_afterKey) {
        _afterKey = false;
        return;
    }
    if (_levels.empty()) return;
    Level& level = _levels.back();
    if (level.count++ > 0) _out += ',';
    if (_indented) NewLine();
}

void JsonWriter::BeginObject() {
    BeforeValue();
    _out += '{';
    _levels.push_back({true, 0});
}

void JsonWriter::BeginArray() {
    BeforeValue();
    _out += '[';
    _levels.push_back({false, 0});
}

// The level is popped before NewLine, so the bracket gets the parent's indentation. A container
// with count 0 skips the line break and stays "{}" or "[]" even when indented.
void JsonWriter::Close(char bracket) {
    _afterKey = false;
    int count = 0;
    if (!_levels.empty()) {
        count = _levels.back().count;
        _levels.pop_back();
    }
    if (_indented && count > 0) NewLine();
    _out += bracket;
}

void JsonWriter::EndObject() {
    Close('}');
}
void JsonWriter::EndArray() {
    Close(']');
}

void JsonWriter::Key(std::string_view name) {
    BeforeValue();
    AppendQuoted(_out, name);
    _out += _indented ? ": " : ":";
    _afterKey = true;
}

void JsonWriter::Null() {
    BeforeValue();
    _out += "null";
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    _out += value ? "true" : "false";
}

void JsonWriter::Int(int64_t value) {
    BeforeValue();
    // The longest int64_t text is 20 characters with its sign, so to_chars cannot run out of room.
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    _out.append(buffer, result.ptr);
}

void JsonWriter::Float(float value) {
    BeforeValue();
    _out += FormatFloat(value);
}

void JsonWriter::String(std::string_view text) {
    BeforeValue();
    AppendQuoted(_out, text);
}

std::string JsonWriter::FormatFloat(float value) {
    if (!std::isfinite(value)) return "null";
    // The shortest round-trip digits, taken from the scientific form d.dddde±x.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string_view sci(buffer, static_cast<size_t>(result.ptr - buffer));
    std::string out;
    if (sci.front() == '-') {
        out += '-';
        sci.remove_prefix(1);
    }
    const size_t e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e))
        if (c != '.') digits += c;
    // The view is not null-terminated, so atoi gets a copy. It accepts the sign: "+02" gives 2.
    const int exponent = std::atoi(std::string(sci.substr(e + 1)).c_str());
    // The sign was written above, so negative zero gives "-0.0".
    if (value == 0) {
        out += "0.0";
        return out;
    }
    // Position of the decimal point counted from the first digit.
    const int scale = exponent + 1;
    // A float's shortest form has at most 9 digits, so plain notation covers scales from -3 to 9.
    // 0.0001 has scale -3 and stays "0.0001"; 0.00001 has scale -4 and becomes "1E-05"; 1e9 has
    // scale 10 and becomes "1E+09".
    const int maxDigits = std::max(static_cast<int>(digits.size()), 9);
    if (scale > maxDigits || scale < -3) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1);
        }
        const int shown = scale - 1;
        out += shown < 0 ? "E-" : "E+";
        const int magnitude = std::abs(shown);
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
        return out;  // an exponent form needs no ".0"
    }
    if (scale <= 0) {
        out += "0.";
        out.append(static_cast<size_t>(-scale), '0');
        out += digits;
    } else if (scale >= static_cast<int>(digits.size())) {
        out += digits;
        // 1500 has digits "15" and scale 4, so two zeros are added and the text is "1500.0".
        out.append(static_cast<size_t>(scale) - digits.size(), '0');
        out += ".0";
    } else {
        // 1234.5 has digits "12345" and scale 4, so the point goes after the fourth digit.
        out.append(digits, 0, static_cast<size_t>(scale));
        out += '.';
        out.append(digits, static_cast<size_t>(scale));
    }
    return out;
}

namespace {
constexpr char kHex[] = "0123456789abcdef";

// Writes exactly four hex digits, high one first, so `code` has to fit in 16 bits; the callers
// pass nothing above U+2029.
void AppendUnicodeEscape(std::string& out, uint32_t code) {
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(code >> shift) & 0xF];
}

void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

constexpr uint32_t kReplacement = 0xFFFD;

// Decodes one code point at `i`, advancing past it. An ill-formed sequence gives
// U+FFFD and advances past its maximal valid prefix (at least one byte), so each
// broken piece becomes exactly one replacement character.
uint32_t DecodeUtf8(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i++);
    if (lead < 0x80) return lead;
    int trail = 0;
    uint32_t code = 0;
    unsigned char low = 0x80, high = 0xBF;  // range of the first continuation byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        trail = 1;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        trail = 2;
        code = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        trail = 3;
        code = lead & 0x07;
        // Smaller second bytes would be overlong forms of code points below U+10000.
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
        return kReplacement;
    }
    for (int k = 0; k < trail; ++k) {
        if (i >= text.size()) return kReplacement;
        const unsigned char c = byte(i);
        const unsigned char lo = k == 0 ? low : 0x80, hi = k == 0 ? high : 0xBF;
        // The offending byte is not consumed and starts the next decode: E2 82 41 gives one U+FFFD
        // and then "A".
        if (c < lo || c > hi) return kReplacement;
        code = (code << 6) | (c & 0x3F);
        ++i;
    }
    return code;
}
}  // namespace

// Decodes and re-encodes each code point instead of copying bytes, which is how broken input turns
// into U+FFFD. Other non-ASCII text stays as UTF-8.
void JsonWriter::AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    size_t i = 0;
    while (i < text.size()) {
        const uint32_t code = DecodeUtf8(text, i);
        switch (code) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case 0x85:
            case 0x2028:
            case 0x2029:
                AppendUnicodeEscape(out, code);
                break;
            default:
                if (code < 0x20)
                    AppendUnicodeEscape(out, code);
                else
                    AppendUtf8(out, code);
        }
    }
    out += '"';
}

}  // namespace nexari
