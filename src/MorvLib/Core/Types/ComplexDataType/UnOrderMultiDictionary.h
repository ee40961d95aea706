#pragma once
// A hashed map from a key to a list of elements; see MultiDictionary.h for how the three
// multi-value maps differ.
#include <unordered_map>
#include <vector>

#include "MorvLib/Core/Types/ComplexDataType/MultiListMapBase.h"

namespace MorvLib::Core::Types::ComplexDataType {

template <class TKey, class TElement>
class UnOrderMultiDictionary
    : public MultiListMapBase<std::unordered_map<TKey, std::vector<TElement>>, TKey, TElement> {
public:
    using Base = std::unordered_map<TKey, std::vector<TElement>>;
    using List = std::vector<TElement>;

    // t's live list, or none when t is absent.
    List* operator[](const TKey& t) {
        auto it = this->find(t);
        return it == this->end() ? nullptr : &it->second;
    }
    const List* operator[](const TKey& t) const {
        auto it = this->find(t);
        return it == this->end() ? nullptr : &it->second;
    }

    // A copy of t's list (empty when absent).
    List GetACopyOf(const TKey& t) const { return this->CopyOf(t); }

    // The number of keys.
    int Count() const { return static_cast<int>(this->size()); }
};

}  // namespace MorvLib::Core::Types::ComplexDataType
