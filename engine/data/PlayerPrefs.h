#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/data/KeyValueStore.h"

namespace engine {

// Static access to the process's current key-value store, for game code that reads and
// writes preferences by key. The app sets a persistent store at start-up; with none set,
// the first use falls back to an in-memory store and says so once at Warning level.
class PlayerPrefs {
public:
    // Makes `store` the current store; nullptr drops it (the next use falls back again).
    static void SetStore(std::shared_ptr<KeyValueStore> store);
    // The current store, creating the in-memory fallback when none is set. Never null.
    static std::shared_ptr<KeyValueStore> Store();

    // The operations of KeyValueStore, applied to the current store.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static bool SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static bool SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();
    static bool Save();
};

}  // namespace engine
