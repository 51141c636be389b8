#pragma once

#include "framework/data/CachedDateTimeProperty.hpp"
#include "framework/data/CachedProperty.hpp"
#include "framework/data/PlayerData.hpp"

#include <type_traits>
#include <utility>

namespace Ostra::IO {

// A cached property bound to PlayerData::Instance(): the same reading and writing rules as
// the property it wraps, without the data argument.
template <typename Property>
class CachedPlayerProperty {
public:
    template <typename... Args>
    explicit CachedPlayerProperty(Args&&... args) : _property(std::forward<Args>(args)...) {}

    template <typename... Args>
    auto GetValue(Args&&... args) {
        return _property.GetValue(PlayerData::Instance(), std::forward<Args>(args)...);
    }
    template <typename V>
    bool SetValue(V&& value) {
        return _property.SetValue(PlayerData::Instance(), std::forward<V>(value));
    }
    // Back to the default value; date-time properties have none of this.
    bool Reset()
        requires(!std::is_same_v<Property, CachedDateTimeProperty>)
    {
        return SetValue(_property.DefaultValue());
    }

private:
    Property _property;
};

using CachedBoolean = CachedPlayerProperty<CachedBooleanProperty>;
using CachedInt32 = CachedPlayerProperty<CachedInt32Property>;
using CachedInt64 = CachedPlayerProperty<CachedInt64Property>;
using CachedUInt32 = CachedPlayerProperty<CachedUInt32Property>;
using CachedUInt64 = CachedPlayerProperty<CachedUInt64Property>;
using CachedSingle = CachedPlayerProperty<CachedSingleProperty>;
using CachedDouble = CachedPlayerProperty<CachedDoubleProperty>;
using CachedString = CachedPlayerProperty<CachedStringProperty>;
using CachedDateTime = CachedPlayerProperty<CachedDateTimeProperty>;

}  // namespace Ostra::IO
