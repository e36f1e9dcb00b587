/*
 * Helpers shared by the key-value stores: one turns away floats that are not finite, the other
 * makes any key printable in a log line.
 */
#include "engine/data/KeyValueStore.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

bool KeyValueStore::RefuseNonFinite(std::string_view key, float value) {
    if (std::isfinite(value)) return false;
    Log::Error(Str("key-value store: refused non-finite float ", value, " for key ", QuoteKey(key)), "data");
    return true;
}

std::string KeyValueStore::QuoteKey(std::string_view key) {
    // Keys come from game code and may hold anything; a log line must stay one line.
    constexpr size_t kMaxShownBytes = 64;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    // The limit counts key bytes, not output characters: a 70-byte key shows its first 64, then
    // "... (70 bytes)".
    for (size_t i = 0; i < key.size() && i < kMaxShownBytes; ++i) {
        auto c = static_cast<unsigned char>(key[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7f) {
            // High half first: a newline, 0x0a, is written as \x0a.
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
    if (key.size() > kMaxShownBytes) out += Str("... (", key.size(), " bytes)");
    return out;
}

}  // namespace engine
