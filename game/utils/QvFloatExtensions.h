#pragma once

#include <string>

namespace game {

class QvFloatExtensions {
public:
    // Seconds as "mm:ss": whole minutes (at least two digits, never carried into hours),
    // then seconds; the fraction is dropped (75.9 -> "01:15", 3600 -> "60:00").
    static std::string ToStringTime(float that);
};

}  // namespace game
