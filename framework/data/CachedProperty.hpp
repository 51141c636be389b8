#pragma once

#include "framework/data/UserData.hpp"

#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace Ostra::IO {

// A value at a path of a UserData's object (keys separated by '/' or '.'), read once and
// then remembered: later changes of the data by other means, and reloads, are not seen. A
// missing member or parent, or a value that does not convert, reads as the default. The
// UserData is given on every call. T is one of the JSON model's scalar types; for text
// (Json::JsonText) an absent text is never remembered, so with no default it is read again
// on every call.
template <typename T>
class CachedValueProperty {
public:
    CachedValueProperty(std::string path, T defaultValue) : _defaultValue(std::move(defaultValue)), _path(std::move(path)) {}

    const T& DefaultValue() const { return _defaultValue; }

    T GetValue(UserData& obj) {
        if (_cache) {
            return *_cache;
        }
        T value = obj.Data().OptFromPath<T>(_path, _defaultValue);
        if (!IsAbsentText(value)) {
            _cache = value;
        }
        return value;
    }

    // Stores a value that differs from the current one, marks the data dirty and answers
    // true; an equal value changes nothing and answers false.
    bool SetValue(UserData& obj, T value) {
        if (GetValue(obj) == value) {
            return false;
        }
        obj.Data().SetToPath(_path, value);
        obj.SetDirty();
        _cache = std::move(value);
        return true;
    }

private:
    static bool IsAbsentText(const T& value) {
        if constexpr (std::is_same_v<T, Json::JsonText>) {
            return !value.has_value();
        } else {
            return false;
        }
    }

    std::optional<T> _cache;
    T _defaultValue;
    std::string _path;
};

using CachedBooleanProperty = CachedValueProperty<bool>;
using CachedInt32Property = CachedValueProperty<std::int32_t>;
using CachedInt64Property = CachedValueProperty<std::int64_t>;
using CachedUInt32Property = CachedValueProperty<std::uint32_t>;
using CachedUInt64Property = CachedValueProperty<std::uint64_t>;
using CachedSingleProperty = CachedValueProperty<float>;
using CachedDoubleProperty = CachedValueProperty<double>;
using CachedStringProperty = CachedValueProperty<Json::JsonText>;

}  // namespace Ostra::IO
