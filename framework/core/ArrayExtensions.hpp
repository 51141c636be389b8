#pragma once

#include "framework/core/IListExtensions.hpp"

#include <cstddef>
#include <type_traits>

namespace Ostra {

// Operations on a fixed array (std::vector or std::array) as if they were its own.
struct ArrayExtensions {
    // Every element set by `with`: a generator, an indexed generator or a value.
    template <class Array, class With>
    static Array& Fill(Array& array, With&& with) {
        using T = std::remove_cvref_t<decltype(array[0])>;
        for (std::size_t i = 0; i < array.size(); ++i) {
            array[i] = IListExtensions::Make<T>(with, static_cast<int>(i));
        }
        return array;
    }
};

}  // namespace Ostra
