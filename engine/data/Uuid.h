#pragma once

#include <string>
#include <string_view>

namespace engine {

// Random (version 4) UUIDs in their canonical text form.
class Uuid {
public:
    // A fresh random UUID: lower-case 8-4-4-4-12 hex, version nibble 4, variant bits 10xx.
    // Drawn from the kernel's random source, so forked processes never repeat each other.
    static std::string NewV4();
    // True when `text` is exactly a canonical 8-4-4-4-12 hex UUID (either case, any version).
    static bool IsCanonical(std::string_view text);
};

}  // namespace engine
