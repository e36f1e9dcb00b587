#include "game/utils/QvFloatExtensions.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace game {

std::string QvFloatExtensions::ToStringTime(float that) {
    if (!std::isfinite(that)) return "00:00";
    const double clamped = std::fmax(std::fmin(static_cast<double>(that), std::numeric_limits<int>::max()),
                                     std::numeric_limits<int>::min());
    const long long n = static_cast<long long>(clamped);  // toward zero
    const long long minutes = n / 60, seconds = n % 60;
    char buffer[48];
    // A negative time keeps its sign on each part, as integer division gives it.
    std::snprintf(buffer, sizeof buffer, "%s%02lld:%s%02lld", minutes < 0 ? "-" : "", std::llabs(minutes),
                  seconds < 0 ? "-" : "", std::llabs(seconds));
    return buffer;
}

}  // namespace game
