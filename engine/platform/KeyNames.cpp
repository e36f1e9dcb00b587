/*
 * Maps a key name to a KeyCode by lower-casing it, then trying a single letter or digit, a
 * function key, and last a fixed table of names.
 */
#include "engine/platform/KeyNames.h"

#include <cctype>
#include <string>

namespace engine {

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    std::string n;
    for (char c : name) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (n.size() == 1) {
        char c = n[0];
        // Computed by offset, so the letters must be consecutive in KeyCode: "c" is A + 2.
        if (c >= 'a' && c <= 'z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'a'));
        if (c >= '0' && c <= '9') return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
    }
    // A lone "f" was already taken as a letter. Longer names starting with f are settled in this
    // block, so one added to the table below would not be found.
    if (n.size() >= 2 && n[0] == 'f') {
        int number = 0;
        for (size_t i = 1; i < n.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(n[i]))) return std::nullopt;
            number = number * 10 + (n[i] - '0');
            // Checked after each digit, so a long run of digits cannot overflow `number`.
            if (number > 12) return std::nullopt;
        }
        if (number >= 1) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + number - 1);
        return std::nullopt;
    }
    static const std::pair<const char*, KeyCode> kNames[] = {
        {"space", KeyCode::Space},     {"return", KeyCode::Return},    {"enter", KeyCode::Return},
        {"escape", KeyCode::Escape},   {"esc", KeyCode::Escape},       {"backspace", KeyCode::Backspace},
        {"tab", KeyCode::Tab},         {"delete", KeyCode::Delete},    {"up", KeyCode::UpArrow},
        {"down", KeyCode::DownArrow},  {"left", KeyCode::LeftArrow},   {"right", KeyCode::RightArrow},
        {"shift", KeyCode::LeftShift}, {"ctrl", KeyCode::LeftControl},
    };
    for (const auto& [keyName, code] : kNames)
        if (n == keyName) return code;
    return std::nullopt;
}

}  // namespace engine
