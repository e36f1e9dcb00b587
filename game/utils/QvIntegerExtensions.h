#pragma once

#include <string>

namespace game {

class QvIntegerExtensions {
public:
    // The number with its English ordinal suffix: 1st, 2nd, 3rd, 4th, 11th, 12th, 13th, 22nd, 113th.
    static std::string ToStringWithSuffix(int num);
    // Thousands separated by commas, no decimals, whatever the device's locale: 1,234,567.
    static std::string ToDisplay(int num);
};

}  // namespace game
