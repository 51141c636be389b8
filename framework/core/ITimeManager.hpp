#pragma once

namespace Ostra::TimeUtils {

// A source of frame times, in seconds.
class ITimeManager {
public:
    virtual ~ITimeManager() = default;
    virtual float GetDeltaTime() = 0;
    virtual float GetFixedDeltaTime() = 0;
};

}  // namespace Ostra::TimeUtils
