#pragma once

#include <string>
#include <string_view>

namespace engine {

// A persistent map from text keys to one 32-bit int, 32-bit float or string each.
// A key holds one value of one type at a time; setting it with another type replaces
// it. Reading a key with the wrong type, or a missing key, gives the caller's default.
// Keys are arbitrary bytes (empty, quotes, SQL text, unicode, NUL included).
// Implementations are safe to call from several threads.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    // The int stored under `key`, or `defaultValue` when missing or not an int.
    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    // Stores an int; true when stored (durably for persistent stores) before returning.
    virtual bool SetInt(std::string_view key, int value) = 0;

    // The float stored under `key`, or `defaultValue` when missing or not a float.
    virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    // Stores a finite float; NaN and infinities are refused with an error line and change
    // nothing (returns false).
    virtual bool SetFloat(std::string_view key, float value) = 0;

    // The string stored under `key`, or `defaultValue` when missing or not a string.
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    // Stores a string; true when stored.
    virtual bool SetString(std::string_view key, std::string_view value) = 0;

    // True when `key` holds a value of any type.
    virtual bool HasKey(std::string_view key) const = 0;
    // Removes `key` (a missing key is not an error); true unless the removal failed.
    virtual bool DeleteKey(std::string_view key) = 0;
    // Removes every key; true unless the removal failed.
    virtual bool DeleteAll() = 0;
    // Flushes to durable storage. Sets are already committed when they return; this
    // also hardens them against power loss. True unless the flush failed.
    virtual bool Save() = 0;

protected:
    // True (after logging an error naming the key) when `value` cannot be stored.
    static bool RefuseNonFinite(std::string_view key, float value);
    // `key` quoted for a log line: control and non-ASCII bytes escaped, long keys cut.
    static std::string QuoteKey(std::string_view key);
};

}  // namespace engine
