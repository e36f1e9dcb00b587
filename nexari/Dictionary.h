#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace nexari {

// A map that enumerates in insertion order, as the stored JSON forms expect. Small
// sizes only (lookups are linear).
template <class K, class V>
class Dictionary {
public:
    using value_type = std::pair<K, V>;

    V& operator[](const K& key) {
        for (auto& p : _entries)
            if (p.first == key) return p.second;
        _entries.emplace_back(key, V{});
        return _entries.back().second;
    }
    const V* Find(const K& key) const {
        for (auto& p : _entries)
            if (p.first == key) return &p.second;
        return nullptr;
    }
    bool ContainsKey(const K& key) const { return Find(key) != nullptr; }
    bool Remove(const K& key) {
        auto it = std::find_if(_entries.begin(), _entries.end(), [&](const value_type& p) { return p.first == key; });
        if (it == _entries.end()) return false;
        _entries.erase(it);
        return true;
    }
    void Clear() { _entries.clear(); }
    size_t Count() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }
    auto begin() { return _entries.begin(); }
    auto end() { return _entries.end(); }
    friend bool operator==(const Dictionary&, const Dictionary&) = default;

private:
    std::vector<value_type> _entries;
};

// Text-keyed dictionaries are JSON objects with the keys as member names, in order.
template <class V>
void to_json(nlohmann::ordered_json& j, const Dictionary<std::string, V>& d) {
    j = nlohmann::ordered_json::object();
    for (const auto& [k, v] : d) j[k] = v;
}
template <class V>
void from_json(const nlohmann::ordered_json& j, Dictionary<std::string, V>& d) {
    d.Clear();
    for (auto it = j.begin(); it != j.end(); ++it) d[it.key()] = it.value().template get<V>();
}

}  // namespace nexari
