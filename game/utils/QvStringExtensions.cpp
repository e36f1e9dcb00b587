/*
 * Parses colour text and reshapes identifiers, byte by byte and on copies of the input.
 * AddSpacesToSentence finds the word boundaries for both ToCamelCase, which joins the words again,
 * and EnumToString, which keeps the spaces.
 */
#include "game/utils/QvStringExtensions.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace game {
namespace {

bool Lower(char c) {
    return c >= 'a' && c <= 'z';
}
bool Upper(char c) {
    return c >= 'A' && c <= 'Z';
}
// The cast matters because std::toupper is undefined for negative values other than EOF, and a
// plain char can be negative.
char ToUpper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}
char ToLower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// The -1 lets ToColor reject bad digits before it computes with any.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = ToLower(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

engine::Color QvStringExtensions::ToColor(std::string_view that) {
    std::string lower(that);
    std::transform(lower.begin(), lower.end(), lower.begin(), ToLower);
    if (!lower.empty() && lower[0] == '#') {
        const std::string_view hex = std::string_view(lower).substr(1);
        // A lone "#" passes this test, as all_of is true for an empty range, and gets its white
        // from the length check below.
        if (!std::all_of(hex.begin(), hex.end(), [](char c) { return Hex(c) >= 0; }))
            return engine::Color::White();
        std::array<float, 4> rgba{1, 1, 1, 1};
        if (hex.size() == 3 || hex.size() == 4) {
            // Multiplying by 17 repeats the digit: f gives 15 * 17 = 255 and 8 gives 136, the same
            // as "88". With three digits alpha keeps its initial 1.
            for (size_t i = 0; i < hex.size(); ++i) rgba[i] = static_cast<float>(Hex(hex[i]) * 17) / 255.f;
        } else if (hex.size() == 6 || hex.size() == 8) {
            for (size_t i = 0; i < hex.size() / 2; ++i)
                rgba[i] = static_cast<float>(Hex(hex[2 * i]) * 16 + Hex(hex[2 * i + 1])) / 255.f;
        } else {
            return engine::Color::White();
        }
        return {rgba[0], rgba[1], rgba[2], rgba[3]};
    }
    // The names must be in lower case, since they are compared with the lowered text.
    static const std::pair<const char*, engine::Color> kNames[] = {
        {"red", {1, 0, 0}},
        {"cyan", {0, 1, 1}},
        {"aqua", {0, 1, 1}},
        {"blue", {0, 0, 1}},
        {"darkblue", {0, 0, 160 / 255.f}},
        {"lightblue", {173 / 255.f, 216 / 255.f, 230 / 255.f}},
        {"purple", {128 / 255.f, 0, 128 / 255.f}},
        {"yellow", {1, 1, 0}},
        {"lime", {0, 1, 0}},
        {"fuchsia", {1, 0, 1}},
        {"magenta", {1, 0, 1}},
        {"white", {1, 1, 1}},
        {"silver", {192 / 255.f, 192 / 255.f, 192 / 255.f}},
        {"grey", {128 / 255.f, 128 / 255.f, 128 / 255.f}},
        {"gray", {128 / 255.f, 128 / 255.f, 128 / 255.f}},
        {"black", {0, 0, 0}},
        {"orange", {1, 165 / 255.f, 0}},
        {"brown", {165 / 255.f, 42 / 255.f, 42 / 255.f}},
        {"maroon", {128 / 255.f, 0, 0}},
        {"green", {0, 128 / 255.f, 0}},
        {"olive", {128 / 255.f, 128 / 255.f, 0}},
        {"navy", {0, 0, 128 / 255.f}},
        {"teal", {0, 128 / 255.f, 128 / 255.f}},
    };
    for (const auto& [name, color] : kNames)
        if (lower == name) return color;
    return engine::Color::White();
}

std::string QvStringExtensions::ToCapitalize(std::string_view that) {
    std::string out(that);
    if (!out.empty()) out[0] = ToUpper(out[0]);
    return out;
}

std::string QvStringExtensions::AddSpacesToSentence(std::string_view that) {
    std::string out;
    // Half the length is room enough: every added space needs its own lower-upper pair, so "aBaB"
    // grows from 4 to 6 at most.
    out.reserve(that.size() + that.size() / 2);
    for (size_t i = 0; i < that.size(); ++i) {
        out += that[i];
        // Runs of capitals stay together: "myHTTPServer" becomes "my HTTPServer".
        if (Lower(that[i]) && i + 1 < that.size() && Upper(that[i + 1])) out += ' ';
    }
    return out;
}

std::string QvStringExtensions::ToCamelCase(std::string_view that) {
    const std::string spaced = AddSpacesToSentence(that);
    std::string out;
    size_t start = 0;
    // The bound includes size() so that the piece after a trailing space is handled as an empty
    // one; empty pieces from repeated spaces likewise add nothing. "game over" gives "Game" and
    // "Over", and the last step lowers the first letter.
    while (start <= spaced.size()) {
        size_t end = spaced.find(' ', start);
        if (end == std::string::npos) end = spaced.size();
        out += ToCapitalize(std::string_view(spaced).substr(start, end - start));
        start = end + 1;
    }
    if (!out.empty()) out[0] = ToLower(out[0]);
    return out;
}

std::string QvStringExtensions::EnumToString(std::string_view that) {
    std::string out = AddSpacesToSentence(that);
    // Lowering has to follow the spacing, because case is what marks the boundaries; the other way
    // round "GameOver" would end as "Gameover".
    std::transform(out.begin(), out.end(), out.begin(), ToLower);
    return ToCapitalize(out);
}

}  // namespace game
