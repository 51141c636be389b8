/*
 * Answers questions about a collection's emptiness and indexes, steps through it in a circle, and
 * joins its items into text. The index helpers work on numbers alone and touch no element, so the
 * caller still has to check for -1 before using a result. The text helpers all end in the
 * ToFormatedString that takes a formatter, where the joining is done.
 */
#pragma once

#include "framework/core/item_text.hpp"

#include <cstddef>
#include <iterator>
#include <ranges>
#include <string>
#include <string_view>

namespace Ostra::Helpers {

// Index and text helpers over any collection. Collections are ranges; "null" is a null
// pointer to one.
struct CollectionsHelper {
    template <std::ranges::range C>
    static bool IsNullOrEmpty(const C* collection) {
        return collection == nullptr || IsEmpty(*collection);
    }

    // Comparing begin with end needs no size, so this also takes ranges that cannot tell their
    // length.
    template <std::ranges::range C>
    static bool IsEmpty(const C& collection) {
        return std::ranges::begin(collection) == std::ranges::end(collection);
    }

    // With 3 items the valid indexes are 0 to 2; an empty collection has none.
    template <std::ranges::sized_range C>
    static bool IsValidIndex(const C& collection, int index) {
        return index >= 0 && static_cast<std::size_t>(index) < std::ranges::size(collection);
    }

    // -1 for an empty collection; after the last index, 0.
    template <std::ranges::sized_range C>
    static int GetNextIndex(const C& collection, int index) {
        const int count = static_cast<int>(std::ranges::size(collection));
        if (count == 0) {
            return -1;
        }
        // With 3 items, 1 gives 2 and 2 gives 0. An index past the end also gives 0, but a
        // negative one is merely raised by one: -5 gives -4.
        return index < count - 1 ? index + 1 : 0;
    }

    // -1 for an empty collection; before index 1, the last index.
    template <std::ranges::sized_range C>
    static int GetPreviousIndex(const C& collection, int index) {
        const int count = static_cast<int>(std::ranges::size(collection));
        if (count == 0) {
            return -1;
        }
        // With 3 items, 2 gives 1 and 0 gives 2. A negative index also gives the last one, but an
        // index past the end is merely lowered: 7 gives 6.
        return index < 1 ? count - 1 : index - 1;
    }

    // Every item as prefix, text, postfix, then the separator, except after the last item.
    template <std::ranges::sized_range C, class Formatter>
    static std::string ToFormatedString(const C& collection, Formatter formatter, std::string_view separator = ", ",
                                        std::string_view itemPrefix = "", std::string_view itemPostfix = "") {
        const std::size_t count = std::ranges::size(collection);
        std::string text;
        std::size_t position = 0;
        for (const auto& item : collection) {
            text += itemPrefix;
            text += formatter(item);
            text += itemPostfix;
            // Items formatted as a and b, with prefix <, postfix > and the default separator, give
            // "<a>, <b>"; an empty collection gives empty text.
            if (position + 1 < count) {
                text += separator;
            }
            ++position;
        }
        return text;
    }

    template <std::ranges::sized_range C>
    static std::string ToFormatedString(const C& collection, std::string_view separator = ", ",
                                        std::string_view itemPrefix = "", std::string_view itemPostfix = "") {
        return ToFormatedString(
            collection, [](const auto& item) { return ItemText(item); }, separator, itemPrefix, itemPostfix);
    }

    template <std::ranges::sized_range C>
    static std::string ToString(const C& collection, std::string_view separator = ", ",
                                std::string_view itemPrefix = "", std::string_view itemPostfix = "") {
        // The separator is already a string_view here, which selects the overload without a
        // formatter.
        return ToFormatedString(collection, separator, itemPrefix, itemPostfix);
    }
};

}  // namespace Ostra::Helpers
