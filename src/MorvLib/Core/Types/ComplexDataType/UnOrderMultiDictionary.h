#pragma once
// A hashed map from a key to a list of elements; see MultiDictionary.h for how the three
// multi-value maps differ.
#include <algorithm>
#include <unordered_map>
#include <vector>

namespace MorvLib::Core::Types::ComplexDataType {

template <class TKey, class TElement>
class UnOrderMultiDictionary : public std::unordered_map<TKey, std::vector<TElement>> {
public:
    using Base = std::unordered_map<TKey, std::vector<TElement>>;
    using List = std::vector<TElement>;

    void Add(const TKey& t, const TElement& k) { Base::operator[](t).push_back(k); }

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

    // t's live list, or none when t is absent.
    List* operator[](const TKey& t) {
        auto it = this->find(t);
        return it == this->end() ? nullptr : &it->second;
    }
    const List* operator[](const TKey& t) const {
        auto it = this->find(t);
        return it == this->end() ? nullptr : &it->second;
    }

    TElement Get(const TKey& t) const {
        auto it = this->find(t);
        if (it == this->end() || it->second.empty()) return TElement{};
        return it->second.front();
    }
    List GetACopyOf(const TKey& t) const {
        auto it = this->find(t);
        return it == this->end() ? List{} : it->second;
    }

    // The number of keys.
    int Count() const { return static_cast<int>(this->size()); }
};

}  // namespace MorvLib::Core::Types::ComplexDataType
