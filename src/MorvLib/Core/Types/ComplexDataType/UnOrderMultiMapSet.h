#pragma once
// A hashed map from a key to a set of elements; see MultiDictionary.h for how the three
// multi-value maps differ. Sets are held by shared pointer so that a lookup can hand out the
// live set, or a fresh empty one for an absent key.
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace MorvLib::Core::Types::ComplexDataType {

template <class TKey, class TElement>
class UnOrderMultiMapSet : public std::unordered_map<TKey, std::shared_ptr<std::unordered_set<TElement>>> {
public:
    using Set = std::unordered_set<TElement>;
    using Base = std::unordered_map<TKey, std::shared_ptr<Set>>;

    // Adds k to t's set, making it on first use; an element already there is not added twice.
    void Add(const TKey& t, const TElement& k) {
        auto& set = Base::operator[](t);
        if (!set) set = std::make_shared<Set>();
        set->insert(k);
    }

    // Removes k; the key goes when its set empties. False when t or k is absent.
    bool Remove(const TKey& t, const TElement& k) {
        auto it = this->find(t);
        if (it == this->end() || !it->second->erase(k)) return false;
        if (it->second->empty()) this->erase(it);
        return true;
    }

    bool Contains(const TKey& t, const TElement& k) const {
        auto it = this->find(t);
        return it != this->end() && it->second->count(k) > 0;
    }

    // t's live set, or a new empty set that is not stored.
    std::shared_ptr<Set> operator[](const TKey& t) const {
        auto it = this->find(t);
        return it == this->end() ? std::make_shared<Set>() : it->second;
    }

    Base& GetDictionary() { return *this; }
    const Base& GetDictionary() const { return *this; }

    // The number of elements over all sets.
    int Count() const {
        size_t n = 0;
        for (const auto& entry : *this) n += entry.second->size();
        return static_cast<int>(n);
    }
};

}  // namespace MorvLib::Core::Types::ComplexDataType
