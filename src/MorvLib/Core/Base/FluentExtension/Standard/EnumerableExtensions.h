#pragma once
// Operations on sequences (any range): walks, a random pick, set difference, shuffled and
// distinct copies, an inspecting view, the element with the greatest or smallest key, and text.
#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "MorvLib/Core/Base/FluentExtension/Standard/ElementText.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace MorvLib::Core::Base::FluentExtension::Standard {

struct EnumerableExtensions {
    template <class R>
    using Element = std::ranges::range_value_t<R>;
    template <class R>
    using Reference = std::ranges::range_reference_t<R>;

    // Calls the action on each element once and returns the same sequence. An empty action is
    // skipped element by element. An exception from the action goes on to the caller.
    template <class R>
    static R& ForEach(R& sequence, const std::type_identity_t<std::function<void(Reference<R>)>>& action) {
        for (auto&& item : sequence) {
            if (action) action(item);
        }
        return sequence;
    }
    // The same with a running index from 0: action(element, index).
    template <class R>
    static R& ForEach(R& sequence, const std::type_identity_t<std::function<void(Reference<R>, int)>>& action) {
        int index = 0;
        for (auto&& item : sequence) {
            if (action) action(item, index);
            ++index;
        }
        return sequence;
    }

    // Counts the sequence, draws an index in [0, count) and returns the element there.
    // std::out_of_range for an empty sequence.
    template <class R>
    static Element<R> GetRandomElement(const R& sequence) {
        auto count = static_cast<int>(std::ranges::distance(sequence));
        int index = engine::Random::Range(0, count);
        if (index >= count) throw std::out_of_range("GetRandomElement: the sequence has no element");
        auto it = std::ranges::begin(sequence);
        std::advance(it, index);
        return *it;
    }

    // The distinct elements of the sequence that are not among `elements`, in first-seen order.
    template <class R, class E>
    static std::vector<Element<R>> Except(const R& sequence, const E& elements) {
        std::vector<Element<R>> out;
        for (const auto& item : sequence) {
            if (std::find(std::begin(elements), std::end(elements), item) != std::end(elements)) continue;
            if (std::find(out.begin(), out.end(), item) != out.end()) continue;
            out.push_back(item);
        }
        return out;
    }

    // A copy ordered by a random key in [0, 1] drawn for each element (equal keys keep their
    // order); every call gives a new order.
    template <class R>
    static std::vector<Element<R>> Shuffled(const R& sequence) {
        std::vector<std::pair<float, Element<R>>> keyed;
        for (const auto& item : sequence) keyed.emplace_back(engine::Random::value(), item);
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<Element<R>> out;
        out.reserve(keyed.size());
        for (auto& k : keyed) out.push_back(std::move(k.second));
        return out;
    }

    // Each element the first time an equal one is met, in first-seen order.
    template <class R>
    static std::vector<Element<R>> Unique(const R& sequence) {
        std::vector<Element<R>> out;
        for (const auto& item : sequence)
            if (std::find(out.begin(), out.end(), item) == out.end()) out.push_back(item);
        return out;
    }

    // A lazy view of the sequence that calls the action on each element just before handing it
    // on (once per element read). The sequence must outlive the view.
    template <class R, class F>
    static auto Examine(R& sequence, F action) {
        return std::views::all(sequence) |
               std::views::transform([action = std::move(action)](auto&& item) -> decltype(auto) {
                   action(item);
                   return std::forward<decltype(item)>(item);
               });
    }

    // The element with the greatest key; on equal keys the later element wins. None, after the
    // engine error "MaxBy Caused: source collection is null or empty", for a null or empty one.
    template <class R, class F>
        requires(!std::is_pointer_v<R>)
    static std::optional<Element<R>> MaxBy(const R& sequence, F&& selector) {
        return Fold(&sequence, selector, "MaxBy", [](const auto& a, const auto& b) { return a > b; });
    }
    template <class R, class F>
    static std::optional<Element<R>> MaxBy(const R* sequence, F&& selector) {
        return Fold(sequence, selector, "MaxBy", [](const auto& a, const auto& b) { return a > b; });
    }
    // The element with the smallest key; on equal keys the later element wins.
    template <class R, class F>
        requires(!std::is_pointer_v<R>)
    static std::optional<Element<R>> MinBy(const R& sequence, F&& selector) {
        return Fold(&sequence, selector, "MinBy", [](const auto& a, const auto& b) { return a < b; });
    }
    template <class R, class F>
    static std::optional<Element<R>> MinBy(const R* sequence, F&& selector) {
        return Fold(sequence, selector, "MinBy", [](const auto& a, const auto& b) { return a < b; });
    }

    // "[" + the elements' texts joined by ", " + "]" (an element without text adds nothing).
    template <class R>
    static std::string AsString(const R& sequence) {
        std::string out = "[";
        bool first = true;
        for (const auto& item : sequence) {
            if (!first) out += ", ";
            first = false;
            if (auto text = ElementText(item)) out += *text;
        }
        return out + "]";
    }

private:
    // A left fold keeping one candidate: it survives a step only when its key compares strictly
    // better than the next element's; the selector is called for both sides at every step.
    template <class R, class F, class Better>
    static std::optional<Element<R>> Fold(const R* sequence, F& selector, const char* name, Better better) {
        if (!sequence || std::ranges::empty(*sequence)) {
            engine::Log::Error(std::string(name) + " Caused: source collection is null or empty");
            return std::nullopt;
        }
        auto it = std::ranges::begin(*sequence);
        std::optional<Element<R>> candidate(*it);
        for (++it; it != std::ranges::end(*sequence); ++it) {
            if (!better(selector(*candidate), selector(*it))) candidate = *it;
        }
        return candidate;
    }
};

}  // namespace MorvLib::Core::Base::FluentExtension::Standard
