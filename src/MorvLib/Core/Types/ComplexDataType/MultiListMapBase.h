#pragma once
// The part MultiDictionary and UnOrderMultiDictionary share: a map (sorted or hashed, TMap) from a
// key to a list of elements, with adding, removing, finding and reading the first element. The
// indexer, the copy and Count stay with each map (see MultiDictionary.h for how they differ).
#include <algorithm>
#include <vector>

namespace MorvLib::Core::Types::ComplexDataType {

template <class TMap, class TKey, class TElement>
class MultiListMapBase : public TMap {
public:
    using List = std::vector<TElement>;

    // Appends k to t's list, making the list on first use; duplicates are kept.
    void Add(const TKey& t, const TElement& k) { TMap::operator[](t).push_back(k); }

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

    // The first element of t's list, or the element type's default.
    TElement Get(const TKey& t) const {
        auto it = this->find(t);
        if (it == this->end() || it->second.empty()) return TElement{};
        return it->second.front();
    }

protected:
    // A copy of t's list (empty when absent).
    List CopyOf(const TKey& t) const {
        auto it = this->find(t);
        return it == this->end() ? List{} : it->second;
    }
};

}  // namespace MorvLib::Core::Types::ComplexDataType
