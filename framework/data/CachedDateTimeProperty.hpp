#pragma once

#include "platform/io/DateTime.hpp"

#include <optional>
#include <string>

namespace Ostra::IO {

class UserData;

// A moment at a path of a UserData's object, stored as the Int64 count of 100-ns ticks
// since 0001-01-01 00:00 UTC and remembered in UTC once read. A stored count outside the
// tick range reads as the default.
class CachedDateTimeProperty {
public:
    CachedDateTimeProperty(std::string path, platform::DateTime defaultValue)
        : _defaultValue(defaultValue), _path(std::move(path)) {}

    const platform::DateTime& DefaultValue() const { return _defaultValue; }

    // The moment in UTC, or in local time when `kind` is Local.
    platform::DateTime GetValue(UserData& obj, platform::DateTimeKind kind);
    // False when `value` is the moment already stored (compared in `value`'s own kind).
    bool SetValue(UserData& obj, platform::DateTime value);

private:
    std::optional<platform::DateTime> _cache;
    platform::DateTime _defaultValue;
    std::string _path;
};

}  // namespace Ostra::IO
