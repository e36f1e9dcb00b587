/*
 * Keeps typed values in one ordered map behind one mutex. The typed getters and setters go through
 * Get and Set, which take the lock themselves; the mutex is not recursive, so code already holding
 * it must not call them. The variant remembers the type of the last value stored, and reads depend
 * on that.
 */
#include "engine/data/MemoryKeyValueStore.h"

namespace engine {

template <class T>
T MemoryKeyValueStore::Get(std::string_view key, T defaultValue) const {
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    // get_if gives null for another type, with no conversion: after SetInt("a", 1), GetFloat("a",
    // 2) returns 2.
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    return defaultValue;
}

void MemoryKeyValueStore::Set(std::string_view key, Value value) {
    std::lock_guard lock(_mutex);
    // The map's transparent comparison lets find take the view directly, so a key string is built
    // only for a new entry.
    auto it = _values.find(key);
    if (it == _values.end()) {
        _values.emplace(std::string(key), std::move(value));
    } else {
        // Assigning the variant also switches its type, so the old value needs no erase.
        it->second = std::move(value);
    }
}

int MemoryKeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    return Get<int>(key, defaultValue);
}

bool MemoryKeyValueStore::SetInt(std::string_view key, int value) {
    Set(key, value);
    return true;
}

float MemoryKeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    return Get<float>(key, defaultValue);
}

bool MemoryKeyValueStore::SetFloat(std::string_view key, float value) {
    if (RefuseNonFinite(key, value)) return false;
    Set(key, value);
    return true;
}

std::string MemoryKeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return Get<std::string>(key, std::string(defaultValue));
}

bool MemoryKeyValueStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
    return true;
}

bool MemoryKeyValueStore::HasKey(std::string_view key) const {
    std::lock_guard lock(_mutex);
    return _values.find(key) != _values.end();
}

bool MemoryKeyValueStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    if (it != _values.end()) _values.erase(it);
    return true;
}

bool MemoryKeyValueStore::DeleteAll() {
    std::lock_guard lock(_mutex);
    _values.clear();
    return true;
}

bool MemoryKeyValueStore::Save() {
    return true;
}

}  // namespace engine
