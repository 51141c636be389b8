#pragma once

namespace Ostra::TimeUtils {

class ITimeManager;

// An object that takes its frame times from a manager it is given.
class ITimeDependent {
public:
    virtual ~ITimeDependent() = default;
    virtual ITimeManager* TimeManager() const = 0;
    virtual void SetTimeManager(ITimeManager* manager) = 0;
};

}  // namespace Ostra::TimeUtils
