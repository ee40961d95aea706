#pragma once
// Multi-value maps: each key holds a list (or a set) of elements.
//
//                 | MultiDictionary     | UnOrderMultiDictionary | UnOrderMultiMapSet
//   keys          | sorted              | hashed                 | hashed
//   elements      | list, duplicates ok | list, duplicates ok    | set
//   map[absent]   | the shared empty    | none (nullptr)         | a new empty set, not stored
//   Count()       | keys                | keys                   | elements over all sets
//
// The lists and sets handed out are the live ones: adding to them changes the map. The shared
// empty list of MultiDictionary must not be changed by callers.
#include <algorithm>
#include <map>
#include <vector>

namespace MorvLib::Core::Types::ComplexDataType {

template <class TKey, class TElement>
class MultiDictionary : public std::map<TKey, std::vector<TElement>> {
public:
    using Base = std::map<TKey, std::vector<TElement>>;
    using List = std::vector<TElement>;

    // Appends k to t's list, making the list on first use; duplicates are kept.
    void Add(const TKey& t, const TElement& k) { Base::operator[](t).push_back(k); }

    // Removes the first element equal to k; the key goes when its list empties. False when t or
    // k is absent.
    bool Remove(const TKey& t, const TElement& k) {
        auto it = this->find(t);
        if (it == this->end()) return false;
        auto& list = it->second;
        auto at = std::find(list.begin(), list.end(), k);
        if (at == list.end()) return false;
        list.erase(at);
        if (list.empty()) this->erase(it);
        return true;
    }
    bool Contains(const TKey& t, const TElement& k) const {
        auto it = this->find(t);
        return it != this->end() && std::find(it->second.begin(), it->second.end(), k) != it->second.end();
    }

    // t's live list, or the shared empty list when t is absent.
    List& operator[](const TKey& t) {
        auto it = this->find(t);
        return it == this->end() ? _empty : it->second;
    }
    const List& operator[](const TKey& t) const {
        auto it = this->find(t);
        return it == this->end() ? _empty : it->second;
    }

    // The first element of t's list, or the element type's default.
    TElement Get(const TKey& t) const {
        auto it = this->find(t);
        if (it == this->end() || it->second.empty()) return TElement{};
        return it->second.front();
    }
    // A copy of t's list (empty when absent).
    List GetCopyOf(const TKey& t) const {
        auto it = this->find(t);
        return it == this->end() ? List{} : it->second;
    }

    // The number of keys.
    int Count() const { return static_cast<int>(this->size()); }

private:
    List _empty;
};

}  // namespace MorvLib::Core::Types::ComplexDataType
