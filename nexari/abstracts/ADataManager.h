#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "nexari/Dictionary.h"

namespace nexari {

// The one gate to the device's key-value store. Every logical key K is stored as
// prefix ("") + K + version ("1"); booleans as 1/0; objects as compact JSON text.
class ADataManager {
public:
    static std::string GetKey(std::string_view key);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    // Clears the whole store (every key, whatever its name) only when forceDeletion is true.
    static void DeleteAll(bool forceDeletion = false);
    static void ForceSave();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    // True only when the stored integer is exactly 1.
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static void SetBool(std::string_view key, bool value);
    static float GetFloat(std::string_view key, float defaultValue = 0.f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view value = "");
    static void SetString(std::string_view key, std::string_view value);

    // Reads the stored JSON text (or `value` when absent) into a T. Text that does not
    // read as a T gives T's default and one error line.
    template <class T>
    static T GetObject(std::string_view key, std::string_view value = "{}");
    template <class T>
    static void SetObject(std::string_view key, const T& value);
    template <class T>
    static std::vector<T> GetArray(std::string_view key, std::string_view value = "[]") {
        return GetObject<std::vector<T>>(key, value);
    }
    template <class T>
    static void SetArray(std::string_view key, const std::vector<T>& value) {
        SetObject(key, value);
    }
    // Stored as a JSON list of {"Item1": key, "Item2": value} pairs in enumeration
    // order; on reading, a repeated key keeps its last value.
    template <class K, class V>
    static Dictionary<K, V> GetDictionary(std::string_view key, std::string_view value = "[]");
    template <class K, class V>
    static void SetDictionary(std::string_view key, const Dictionary<K, V>& value);

private:
    static constexpr std::string_view kPrefix = "";
    static constexpr int kVersion = 1;
    static void ReportUnreadable(std::string_view key, std::string_view what);
};

template <class T>
T ADataManager::GetObject(std::string_view key, std::string_view value) {
    const std::string text = GetString(key, value);
    try {
        return nlohmann::ordered_json::parse(text).template get<T>();
    } catch (const std::exception& e) {
        ReportUnreadable(key, e.what());
        return T{};
    }
}

template <class T>
void ADataManager::SetObject(std::string_view key, const T& value) {
    nlohmann::ordered_json j = value;
    SetString(key, j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

template <class K, class V>
Dictionary<K, V> ADataManager::GetDictionary(std::string_view key, std::string_view value) {
    const std::string text = GetString(key, value);
    Dictionary<K, V> out;
    try {
        auto pairs = nlohmann::ordered_json::parse(text);
        for (const auto& pair : pairs) out[pair.at("Item1").template get<K>()] = pair.at("Item2").template get<V>();
    } catch (const std::exception& e) {
        ReportUnreadable(key, e.what());
        return {};
    }
    return out;
}

template <class K, class V>
void ADataManager::SetDictionary(std::string_view key, const Dictionary<K, V>& value) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& [k, v] : value) list.push_back({{"Item1", k}, {"Item2", v}});
    SetString(key, list.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

}  // namespace nexari
