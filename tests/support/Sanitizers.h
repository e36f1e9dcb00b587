#pragma once

namespace tvr::testing {

// True in the AddressSanitizer build. Long whole-game runs of the executable (a dozen levels)
// take minutes there; the release build runs them, and the sanitizer build covers the same code
// in the shorter runs.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitizedBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitizedBuild = true;
#else
inline constexpr bool kSanitizedBuild = false;
#endif
#else
inline constexpr bool kSanitizedBuild = false;
#endif

}  // namespace tvr::testing
