#pragma once
// OrderedMap: a map that iterates in insertion order (the order of the table file), with
// hashed lookup. Insertion refuses a key that is already present.
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace cfg {

template <class Key, class Value>
class OrderedMap {
public:
    using Entry = std::pair<Key, Value>;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    // False (and nothing changes) when the key is already present.
    bool TryAdd(Key key, Value value) {
        if (index_.contains(key)) return false;
        index_.emplace(key, entries_.size());
        entries_.emplace_back(std::move(key), std::move(value));
        return true;
    }
    void Reserve(size_t count) {
        entries_.reserve(count);
        index_.reserve(count);
    }

    // The value under the key, or null.
    const Value* Find(const Key& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    bool Contains(const Key& key) const { return index_.contains(key); }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
    std::unordered_map<Key, size_t> index_;
};

}  // namespace cfg
