#pragma once

#include <concepts>
#include <cstdint>

namespace Ostra::Helpers {

// Bounds for 32-bit and 64-bit integers and floats; stateless.
class NormalizeHelper {
public:
    // A lower bound: minValue when currentValue is below it.
    template <class T>
    requires std::same_as<T, std::int32_t> || std::same_as<T, std::int64_t> || std::same_as<T, float>
    T Min(T currentValue, T minValue) const {
        return currentValue < minValue ? minValue : currentValue;
    }

    // An upper bound: maxValue when currentValue is above it.
    template <class T>
    requires std::same_as<T, std::int32_t> || std::same_as<T, std::int64_t> || std::same_as<T, float>
    T Max(T currentValue, T maxValue) const {
        return currentValue > maxValue ? maxValue : currentValue;
    }

    template <class T>
    requires std::same_as<T, std::int32_t> || std::same_as<T, std::int64_t> || std::same_as<T, float>
    T MinMax(T currentValue, T minValue, T maxValue) const {
        if (currentValue < minValue) {
            return minValue;
        }
        return currentValue > maxValue ? maxValue : currentValue;
    }
};

}  // namespace Ostra::Helpers
