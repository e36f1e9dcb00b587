#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace game {

// Text helpers; an empty text gives the empty text.
class QvStringExtensions {
public:
    // An HTML colour: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a basic colour name (red,
    // cyan, blue, darkblue, lightblue, purple, yellow, lime, fuchsia, white, silver, grey,
    // gray, black, orange, brown, maroon, green, olive, navy, teal, aqua, magenta). Text
    // that reads as none gives white (whether it parsed is not reported).
    static engine::Color ToColor(std::string_view that);
    // The first character in upper case, the rest unchanged.
    static std::string ToCapitalize(std::string_view that);
    // A space between each lower-case letter and an upper-case one after it: "GameOver" -> "Game Over".
    static std::string AddSpacesToSentence(std::string_view that);
    // "Game Over"/"GameOver" -> "gameOver".
    static std::string ToCamelCase(std::string_view that);
    // "GameOver" -> "Game over".
    static std::string EnumToString(std::string_view that);
};

}  // namespace game
