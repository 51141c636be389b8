#pragma once

#include "framework/core/FrameworkHelp.hpp"
#include "platform/io/errors.hpp"

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <utility>
#include <vector>

namespace Ostra {

// Operations on a list (std::vector) as if they were its own.
struct IListExtensions {
    // In place, drawing from FrameworkHelp::Random(): n from the count down to 2, swap the
    // item at a random index below n with the one at n - 1.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        int n = static_cast<int>(list.size());
        platform::RandomGenerator& random = FrameworkHelp::Random();
        while (n > 1) {
            const int k = random.Next(n);
            --n;
            std::swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
        }
    }

    // An empty list raises ArgumentOutOfRangeError, as its indexer does.
    template <class T>
    static T& LastItem(std::vector<T>& list) {
        if (list.empty()) {
            throw platform::ArgumentOutOfRangeError(
                "index", "Index was out of range. Must be non-negative and less than the size of the collection.");
        }
        return list.back();
    }

    template <class T>
    static T LastItemOrDefault(const std::vector<T>& list, T defaultValue) {
        return list.empty() ? std::move(defaultValue) : list.back();
    }

    // Clears the list and appends `count` items: with(), with(i) for i from 0, or the value.
    template <class T, class With>
    static std::vector<T>& InitWith(std::vector<T>& list, With&& with, int count) {
        list.clear();
        for (int i = 0; i < count; ++i) {
            list.push_back(Make<T>(with, i));
        }
        return list;
    }

    template <class T>
    static bool AddExclusive(std::vector<T>& list, const T& element) {
        if (std::find(list.begin(), list.end(), element) != list.end()) {
            return false;
        }
        list.push_back(element);
        return true;
    }

    // The index is clamped to 0..count first.
    template <class T>
    static bool InsertExclusive(std::vector<T>& list, int index, const T& element) {
        if (std::find(list.begin(), list.end(), element) != list.end()) {
            return false;
        }
        const int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + clamped, element);
        return true;
    }

    // One item made by `with` for index i: a generator, an indexed generator or a value
    // (ArrayExtensions fills by the same rule).
    template <class T, class With>
    static T Make(With& with, int i) {
        if constexpr (std::invocable<With&, int> && !std::convertible_to<With&, T>) {
            return static_cast<T>(with(i));
        } else if constexpr (std::invocable<With&> && !std::convertible_to<With&, T>) {
            return static_cast<T>(with());
        } else {
            return static_cast<T>(with);
        }
    }
};

}  // namespace Ostra
