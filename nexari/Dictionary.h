#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace nexari {

// A map that enumerates in insertion order, as the stored JSON forms expect. Lookups and
// inserts take constant time (an index beside the entries); removing is linear.
template <class K, class V>
class Dictionary {
public:
    using value_type = std::pair<K, V>;

    V& operator[](const K& key) {
        auto [at, inserted] = _index.try_emplace(key, _entries.size());
        if (inserted) _entries.emplace_back(key, V{});
        return _entries[at->second].second;
    }
    const V* Find(const K& key) const {
        auto at = _index.find(key);
        return at == _index.end() ? nullptr : &_entries[at->second].second;
    }
    bool ContainsKey(const K& key) const { return Find(key) != nullptr; }
    bool Remove(const K& key) {
        auto at = _index.find(key);
        if (at == _index.end()) return false;
        const size_t position = at->second;
        _index.erase(at);
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(position));
        for (auto& entry : _index)
            if (entry.second > position) --entry.second;
        return true;
    }
    void Clear() {
        _entries.clear();
        _index.clear();
    }
    size_t Count() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    auto begin() const { return _entries.cbegin(); }
    auto end() const { return _entries.cend(); }
    // Values may be changed in place; keys must not be (the index would go stale).
    auto begin() { return _entries.begin(); }
    auto end() { return _entries.end(); }
    friend bool operator==(const Dictionary& a, const Dictionary& b) { return a._entries == b._entries; }

private:
    std::vector<value_type> _entries;
    std::unordered_map<K, size_t> _index;  // key -> position in _entries
};

// Text-keyed dictionaries are JSON objects with the keys as member names, in order.
template <class V>
void to_json(nlohmann::ordered_json& j, const Dictionary<std::string, V>& d) {
    j = nlohmann::ordered_json::object();
    // keys are unique already: appended directly, not looked up among the members before
    auto& members = static_cast<nlohmann::ordered_json::object_t::Container&>(
        j.get_ref<nlohmann::ordered_json::object_t&>());
    members.reserve(d.Count());
    for (const auto& [k, v] : d) members.emplace_back(k, v);
}
template <class V>
void from_json(const nlohmann::ordered_json& j, Dictionary<std::string, V>& d) {
    d.Clear();
    for (auto it = j.begin(); it != j.end(); ++it) d[it.key()] = it.value().template get<V>();
}

}  // namespace nexari
