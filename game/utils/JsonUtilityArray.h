#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

// JSON text of an array through a one-field wrapper record {"data": [...]}: element types
// that convert to and from JSON (numbers, strings, bools, and types with to_json/from_json).
class JsonUtilityArray {
public:
    template <class T>
    struct ObjectJson {
        std::vector<T> data;
    };

    // The array whose JSON text is `str`; throws nlohmann::json::exception on text that is
    // not an array of T.
    template <class T>
    static std::vector<T> FromJson(std::string_view str) {
        const nlohmann::json wrapper = nlohmann::json::parse(std::string(kPrefix) + std::string(str) + "}");
        return ObjectJson<T>{wrapper.at("data").template get<std::vector<T>>()}.data;
    }

    // The compact JSON text of `data` alone (the wrapper written, then cut off).
    template <class T>
    static std::string ToJson(const std::vector<T>& data) {
        nlohmann::json wrapper;
        wrapper["data"] = data;
        std::string text = wrapper.dump();
        return text.substr(kPrefix.size(), text.size() - kPrefix.size() - 1);
    }

private:
    static constexpr std::string_view kPrefix = "{\"data\":";
};

}  // namespace game
