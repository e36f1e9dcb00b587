/*
 * Keeps calls in the order they were added and answers queries with a linear search for the exact
 * name.
 */
#include "engine/vendor/VendorCallLog.h"

#include <algorithm>

namespace engine {

void VendorCallLog::Add(std::string name, std::vector<std::string> arguments) {
    _calls.push_back({std::move(name), std::move(arguments)});
}

size_t VendorCallLog::Count(std::string_view name) const {
    return static_cast<size_t>(
        std::count_if(_calls.begin(), _calls.end(), [&](const VendorCall& c) { return c.name == name; }));
}

// Searches from the back, so the first match is the latest call. The pointer leads into the
// vector: a later Add or Clear can leave it dangling.
const VendorCall* VendorCallLog::Last(std::string_view name) const {
    for (auto it = _calls.rbegin(); it != _calls.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

std::vector<std::string> VendorCallLog::Names() const {
    std::vector<std::string> names;
    names.reserve(_calls.size());
    for (const auto& c : _calls) names.push_back(c.name);
    return names;
}

}  // namespace engine
