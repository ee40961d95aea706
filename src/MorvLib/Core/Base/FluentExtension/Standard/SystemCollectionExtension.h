#pragma once
// Operations on dictionaries (std::map, std::unordered_map and the like): a walk over the
// entries, adding a range with or without overwriting, and merging several into a new one.
#include <stdexcept>
#include <string>
#include <vector>

#include "MorvLib/Core/Base/FluentExtension/Standard/ElementText.h"

namespace MorvLib::Core::Base::FluentExtension::Standard {

struct SystemCollectionExtension {
    // action(key, value) once per entry, in the dictionary's order.
    template <class M, class F>
    static void ForEach(M& dictionary, F&& action) {
        for (auto& entry : dictionary) action(entry.first, entry.second);
    }

    // Adds each entry of `addInDict`: a new key is added; an existing one is overwritten only
    // when `isOverride` is true.
    template <class M, class N>
    static void AddRange(M& dictionary, const N& addInDict, bool isOverride = false) {
        for (const auto& entry : addInDict) {
            auto it = dictionary.find(entry.first);
            if (it == dictionary.end()) {
                dictionary.emplace(entry.first, entry.second);
            } else if (isOverride) {
                it->second = entry.second;
            }
        }
    }

    // A new dictionary with the entries of the target and of every dictionary given, in order;
    // equal entries collapse into one. A key that two of them map to different values throws
    // std::invalid_argument naming the key. The target itself is not changed.
    template <class M>
    static M Merge(const M& dictionary, const std::vector<M>& dictionaries) {
        M result = dictionary;
        for (const M& next : dictionaries) {
            M merged = result;
            for (const auto& entry : next) {
                auto it = merged.find(entry.first);
                if (it == merged.end()) {
                    merged.emplace(entry.first, entry.second);
                } else if (!(it->second == entry.second)) {
                    auto key = ElementText(entry.first);
                    throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                                (key ? *key : std::string("(null)")));
                }
            }
            result = std::move(merged);
        }
        return result;
    }
};

}  // namespace MorvLib::Core::Base::FluentExtension::Standard
