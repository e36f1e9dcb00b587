#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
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
    // Parses stored JSON text in time linear in its size (the library's ordered objects look
    // every new member up among the ones before), nesting at most kMaxStoredDepth levels;
    // throws on malformed text. A repeated member keeps its first place and its last value.
    static nlohmann::ordered_json ParseStored(std::string_view text);
    static constexpr int kMaxStoredDepth = 128;
    // Compact JSON text of a stored value. A number that is exactly a single-precision float
    // (every float member converts to one) is written in the float's shortest round-trip form,
    // so 0.1f is "0.1" and not the double "0.10000000149011612".
    static std::string DumpStored(const nlohmann::ordered_json& value);
};

namespace detail {
template <class T>
struct IsStoredList : std::false_type {};
template <class U, class A>
struct IsStoredList<std::vector<U, A>> : std::true_type {};
template <class T>
struct IsStoredTextDictionary : std::false_type {};
template <class V>
struct IsStoredTextDictionary<Dictionary<std::string, V>> : std::true_type {};

// `j` as a T, like j.get<T>(), except that a number a T cannot hold ([1e10] read as ints,
// 1e300 as a float) throws instead of being converted (which would be undefined).
template <class T>
T ReadStored(const nlohmann::ordered_json& j) {
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        if (j.is_number()) {
            bool fits;
            if constexpr (std::is_integral_v<T>) {
                if (j.is_number_unsigned()) {
                    fits = j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max());
                } else if (j.is_number_integer()) {
                    const int64_t n = j.get<int64_t>();
                    fits = n >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
                           (n < 0 ||
                            static_cast<uint64_t>(n) <= static_cast<uint64_t>(std::numeric_limits<T>::max()));
                } else {
                    const double d = j.get<double>();
                    // both bounds are exact doubles for every integer type up to 64 bits
                    fits = std::isfinite(d) && std::floor(d) == d &&
                           d >= static_cast<double>(std::numeric_limits<T>::min()) &&
                           d < 2.0 * (static_cast<double>(std::numeric_limits<T>::max() / 2 + 1));
                }
            } else {
                const double d = j.get<double>();
                fits =
                    !std::isfinite(d) || std::fabs(d) <= static_cast<double>(std::numeric_limits<T>::max());
            }
            if (!fits) throw std::out_of_range(j.dump() + " is beyond the range of the stored type");
        }
        return j.get<T>();
    } else if constexpr (IsStoredList<T>::value) {
        if (!j.is_array()) return j.get<T>();  // throws the library's type error
        T out;
        out.reserve(j.size());
        for (const auto& element : j) out.push_back(ReadStored<typename T::value_type>(element));
        return out;
    } else if constexpr (IsStoredTextDictionary<T>::value) {
        if (!j.is_object()) return j.get<T>();
        T out;
        for (auto it = j.begin(); it != j.end(); ++it)
            out[it.key()] = ReadStored<std::decay_t<decltype(*out.Find(it.key()))>>(it.value());
        return out;
    } else {
        return j.get<T>();
    }
}
}  // namespace detail

template <class T>
T ADataManager::GetObject(std::string_view key, std::string_view value) {
    const std::string text = GetString(key, value);
    try {
        return detail::ReadStored<T>(ParseStored(text));
    } catch (const std::exception& e) {
        ReportUnreadable(key, e.what());
        return T{};
    }
}

template <class T>
void ADataManager::SetObject(std::string_view key, const T& value) {
    nlohmann::ordered_json j = value;
    SetString(key, DumpStored(j));
}

template <class K, class V>
Dictionary<K, V> ADataManager::GetDictionary(std::string_view key, std::string_view value) {
    const std::string text = GetString(key, value);
    Dictionary<K, V> out;
    try {
        const nlohmann::ordered_json pairs = ParseStored(text);
        if (!pairs.is_array())
            throw std::invalid_argument("a stored dictionary is a list of pairs, got " +
                                        std::string(pairs.type_name()));
        for (const auto& pair : pairs)
            out[detail::ReadStored<K>(pair.at("Item1"))] = detail::ReadStored<V>(pair.at("Item2"));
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
    SetString(key, DumpStored(list));
}

}  // namespace nexari
