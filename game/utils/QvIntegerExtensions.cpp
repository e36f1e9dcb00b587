/*
 * Formats integers by working on the decimal text from std::to_string, so a negative number, even
 * the smallest int, never has to be negated.
 */
#include "game/utils/QvIntegerExtensions.h"

#include <string_view>

namespace game {

std::string QvIntegerExtensions::ToStringWithSuffix(int num) {
    std::string text = std::to_string(num);
    const std::string_view view(text);
    auto endsWith = [&view](std::string_view tail) {
        return view.size() >= tail.size() && view.substr(view.size() - tail.size()) == tail;
    };
    // These endings come first: 111 also ends in 1 and would otherwise become "111st".
    if (endsWith("11") || endsWith("12") || endsWith("13")) return text + "th";
    if (endsWith("1")) return text + "st";
    if (endsWith("2")) return text + "nd";
    if (endsWith("3")) return text + "rd";
    return text + "th";
}

std::string QvIntegerExtensions::ToDisplay(int num) {
    const std::string digits = std::to_string(num);
    const size_t start = digits[0] == '-' ? 1 : 0;
    std::string out = digits.substr(0, start);
    const size_t count = digits.size() - start;
    for (size_t i = 0; i < count; ++i) {
        // For 1234567 the commas fall before i = 1 (six digits left) and i = 4 (three left).
        if (i > 0 && (count - i) % 3 == 0) out += ',';
        out += digits[start + i];
    }
    return out;
}

}  // namespace game
