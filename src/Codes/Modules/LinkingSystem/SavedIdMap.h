#pragma once
// SavedIdMap: the in-memory form of a saved map: rows by integer id, iterating in insertion order
// (the order of the stored text, new rows at the end), with hashed lookup so that reading,
// marking and writing a map of many rows stay linear in its size.
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Codes::Modules::LinkingSystem {

template <class Row>
class SavedIdMap {
public:
    using value_type = std::pair<const int, std::shared_ptr<Row>>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    iterator begin() { return rows_.begin(); }
    iterator end() { return rows_.end(); }
    const_iterator begin() const { return rows_.begin(); }
    const_iterator end() const { return rows_.end(); }
    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    void reserve(std::size_t count) {
        rows_.reserve(count);
        index_.reserve(count);
    }

    iterator find(int id) {
        auto it = index_.find(id);
        return it == index_.end() ? rows_.end() : rows_.begin() + static_cast<std::ptrdiff_t>(it->second);
    }
    const_iterator find(int id) const {
        auto it = index_.find(id);
        return it == index_.end() ? rows_.end() : rows_.begin() + static_cast<std::ptrdiff_t>(it->second);
    }
    bool contains(int id) const { return index_.contains(id); }

    // The row of the id; throws std::out_of_range when there is none.
    const std::shared_ptr<Row>& at(int id) const {
        auto it = find(id);
        if (it == rows_.end()) throw std::out_of_range("no row with id " + std::to_string(id));
        return it->second;
    }
    // The row of the id, appending an empty slot for a new id.
    std::shared_ptr<Row>& operator[](int id) { return emplace(id, nullptr).first->second; }
    // Appends the row unless the id is there already (then nothing changes).
    std::pair<iterator, bool> emplace(int id, std::shared_ptr<Row> row) {
        auto [it, added] = index_.emplace(id, rows_.size());
        if (!added) return {rows_.begin() + static_cast<std::ptrdiff_t>(it->second), false};
        rows_.emplace_back(id, std::move(row));
        return {rows_.end() - 1, true};
    }

private:
    std::vector<value_type> rows_;
    std::unordered_map<int, std::size_t> index_;
};

}  // namespace Codes::Modules::LinkingSystem
