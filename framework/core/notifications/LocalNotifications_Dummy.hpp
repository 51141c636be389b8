#pragma once

#include "framework/core/notifications/LocalNotifications.hpp"

namespace Ostra {

// Local notifications where there is no native plug-in: nothing is scheduled and none is
// pending; permissions count as held.
class LocalNotifications_Dummy : public LocalNotifications {
public:
    bool SupportedImpl() override { return false; }
    bool HasPermissionsImpl() override { return true; }
    void RequestPermissionsImpl() override {}
    void ScheduleImpl(const LocalNotification&, const platform::DateTime&) override {}
    void CancelImpl(const std::string&) override {}
    void CancelAllImpl() override {}
    std::int32_t CountImpl() override { return 0; }
};

}  // namespace Ostra
