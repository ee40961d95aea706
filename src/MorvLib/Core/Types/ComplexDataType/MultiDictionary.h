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
#include <map>
#include <vector>

#include "MorvLib/Core/Types/ComplexDataType/MultiListMapBase.h"

namespace MorvLib::Core::Types::ComplexDataType {

template <class TKey, class TElement>
class MultiDictionary : public MultiListMapBase<std::map<TKey, std::vector<TElement>>, TKey, TElement> {
public:
    using Base = std::map<TKey, std::vector<TElement>>;
    using List = std::vector<TElement>;

    // t's live list, or the shared empty list when t is absent.
    List& operator[](const TKey& t) {
        auto it = this->find(t);
        return it == this->end() ? _empty : it->second;
    }
    const List& operator[](const TKey& t) const {
        auto it = this->find(t);
        return it == this->end() ? _empty : it->second;
    }

    // A copy of t's list (empty when absent).
    List GetCopyOf(const TKey& t) const { return this->CopyOf(t); }

    // The number of keys.
    int Count() const { return static_cast<int>(this->size()); }

private:
    List _empty;
};

}  // namespace MorvLib::Core::Types::ComplexDataType
