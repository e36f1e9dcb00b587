#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One call a scripted client received: its name and its arguments as text.
struct VendorCall {
    std::string name;
    std::vector<std::string> arguments;
};

// The calls a scripted client received, in order, for tests to inspect.
class VendorCallLog {
public:
    void Add(std::string name, std::vector<std::string> arguments = {});
    const std::vector<VendorCall>& all() const { return _calls; }
    // Number of calls named `name`.
    size_t Count(std::string_view name) const;
    // The last call named `name`; null when there was none.
    const VendorCall* Last(std::string_view name) const;
    // Every call's name, in order.
    std::vector<std::string> Names() const;
    void Clear() { _calls.clear(); }

private:
    std::vector<VendorCall> _calls;
};

}  // namespace engine
