#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// One named parameter of an analytics event: a text or a double.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, double> value;

    friend bool operator==(const AnalyticsParameter&, const AnalyticsParameter&) = default;
};

// The parameters of one analytics event, kept in the order they were added.
class AnalyticsParameters {
public:
    AnalyticsParameters() = default;

    AnalyticsParameters& Add(std::string name, std::string value) {
        _items.push_back({std::move(name), std::move(value)});
        return *this;
    }
    AnalyticsParameters& Add(std::string name, const char* value) {
        return Add(std::move(name), std::string(value));
    }
    AnalyticsParameters& Add(std::string name, double value) {
        _items.push_back({std::move(name), value});
        return *this;
    }

    const std::vector<AnalyticsParameter>& items() const { return _items; }
    size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }

    friend bool operator==(const AnalyticsParameters&, const AnalyticsParameters&) = default;

private:
    std::vector<AnalyticsParameter> _items;
};

}  // namespace engine
