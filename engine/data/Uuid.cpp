/*
 * Creates random UUIDs through libuuid and checks canonical text character by character.
 */
#include "engine/data/Uuid.h"

#include <uuid/uuid.h>

namespace engine {

std::string Uuid::NewV4() {
    uuid_t bytes;
    uuid_generate_random(bytes);
    // Room for 36 characters and the terminating null that uuid_unparse_lower writes; the null is
    // left out of the result.
    char text[37];
    uuid_unparse_lower(bytes, text);
    return std::string(text, 36);
}

bool Uuid::IsCanonical(std::string_view text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // These are the hyphen positions after groups of 8, 4, 4 and 4 digits.
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
