#pragma once
// Operations on lists (std::vector) and arrays: random picks and removals, pops, an in-place
// shuffle, unique adds, walks with an index and emptiness tests. Random draws use the engine's
// shared generator (Random::Range(0, count): 0 <= index < count).
#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace MorvLib::Core::Base::FluentExtension::Standard {

struct ListExtensions {
    // The element at a random index; std::out_of_range for an empty list.
    template <class L>
    static decltype(auto) GetRandomItem(L& list) {
        if (std::size(list) == 0) throw std::out_of_range("Cannot select a random item from an empty list");
        return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(std::size(list))))];
    }

    // Removes and returns the element at a random index; std::out_of_range for an empty list.
    template <class T>
    static T RemoveRandom(std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("Cannot remove a random item from an empty list");
        auto index = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())));
        T item = std::move(list[index]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        return item;
    }

    // Removes and returns the element at `index` (later elements shift down); an index outside
    // the list throws std::out_of_range.
    template <class T>
    static T Pop(std::vector<T>& list, int index) {
        if (index < 0 || static_cast<size_t>(index) >= list.size())
            throw std::out_of_range("Pop: index " + std::to_string(index) + " is outside the list of " +
                                    std::to_string(list.size()));
        T item = std::move(list[static_cast<size_t>(index)]);
        list.erase(list.begin() + index);
        return item;
    }

    // Pop at a random index; an empty list throws std::out_of_range (from Pop).
    template <class T>
    static T PopRandom(std::vector<T>& list) {
        return Pop(list, engine::Random::Range(0, static_cast<int>(list.size())));
    }

    // Fisher-Yates from the end: while n > 1, draw k in [0, n), decrease n, swap k and n.
    template <class L>
        requires(!std::is_pointer_v<L>)
    static void Shuffle(L& list) {
        int n = static_cast<int>(std::size(list));
        while (n > 1) {
            int k = engine::Random::Range(0, n);
            --n;
            using std::swap;
            swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
        }
    }
    // A null list is left alone.
    template <class L>
    static void Shuffle(L* list) {
        if (list) Shuffle(*list);
    }

    // Adds the item unless an equal one is there; true when it was added.
    template <class T>
    static bool AddUnique(std::vector<T>& list, const T& item) {
        if (std::find(list.begin(), list.end(), item) != list.end()) return false;
        list.push_back(item);
        return true;
    }

    // action(index, element) for index 0, 1, ... while index < the list's current count (read
    // again before every step, so elements the action appends are visited too). The action gets
    // a copy of the element, which stays valid while the action changes the list.
    template <class T, class F>
    static void ForEach(std::vector<T>& list, F&& action) {
        for (size_t i = 0; i < list.size(); ++i) {
            T item = list[i];
            action(static_cast<int>(i), item);
        }
    }

    // action(element) from the last index down to 0, the count read once at the start; returns
    // the list. An element removed meanwhile makes its index throw std::out_of_range.
    template <class L, class F>
    static L& ForEachReverse(L& list, F&& action) {
        const size_t count = std::size(list);
        for (size_t i = count; i-- > 0;) action(list.at(i));
        return list;
    }

    template <class L>
    static bool IsNullOrEmpty(const L* list) {
        return !list || std::size(*list) == 0;
    }
    template <class L>
        requires(!std::is_pointer_v<L>)
    static bool IsNullOrEmpty(const L& list) {
        return std::size(list) == 0;
    }
    template <class L>
    static bool NotNullOrEmpty(const L* list) {
        return !IsNullOrEmpty(list);
    }
    template <class L>
        requires(!std::is_pointer_v<L>)
    static bool NotNullOrEmpty(const L& list) {
        return !IsNullOrEmpty(list);
    }
};

}  // namespace MorvLib::Core::Base::FluentExtension::Standard
