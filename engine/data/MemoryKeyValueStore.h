#pragma once

#include <map>
#include <mutex>
#include <string>
#include <variant>

#include "engine/data/KeyValueStore.h"

namespace engine {

// A key-value store that lives in memory only; for tests and as the fallback when no
// persistent store is configured. Same semantics as the persistent store.
class MemoryKeyValueStore final : public KeyValueStore {
public:
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    bool SetInt(std::string_view key, int value) override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    bool SetFloat(std::string_view key, float value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    bool SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    bool DeleteKey(std::string_view key) override;
    bool DeleteAll() override;
    // Nothing to flush; always true.
    bool Save() override;

private:
    using Value = std::variant<int, float, std::string>;

    template <class T>
    T Get(std::string_view key, T defaultValue) const;
    void Set(std::string_view key, Value value);

    mutable std::mutex _mutex;
    std::map<std::string, Value, std::less<>> _values;
};

}  // namespace engine
