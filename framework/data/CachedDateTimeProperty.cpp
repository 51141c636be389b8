/*
 * Both methods share one cached UTC value: a write first goes through the read, which fills the
 * cache, and then compares moments before touching the data.
 */
#include "framework/data/CachedDateTimeProperty.hpp"

#include "framework/data/UserData.hpp"

namespace Ostra::IO {

platform::DateTime CachedDateTimeProperty::GetValue(UserData& obj, platform::DateTimeKind kind) {
    if (!_cache) {
        const std::int64_t fallback = _defaultValue.ToUniversalTime().Ticks();
        std::int64_t ticks = obj.Data().OptInt64FromPath(_path, fallback);
        if (ticks < 0 || ticks > platform::Ticks::MaxValue) {
            ticks = fallback;
        }
        _cache = platform::DateTime(ticks, platform::DateTimeKind::Utc);
    }
    return kind == platform::DateTimeKind::Local ? _cache->ToLocalTime() : *_cache;
}

bool CachedDateTimeProperty::SetValue(UserData& obj, platform::DateTime value) {
    // With nothing stored, setting the UTC default matches the fallback just read, so no entry is
    // written and the data is not marked dirty.
    if (GetValue(obj, value.Kind()).Ticks() == value.Ticks()) {
        return false;
    }
    const platform::DateTime utc = value.ToUniversalTime();
    obj.Data().SetInt64ToPath(_path, utc.Ticks());
    obj.SetDirty();
    _cache = utc;
    return true;
}

}  // namespace Ostra::IO
