#pragma once

#include "framework/core/notifications/LocalNotifications.hpp"
#include "platform/native/JavaClass.hpp"

namespace Ostra {

// Local notifications through "org.ostra.foundation.localnotifications.LocalNotifications":
// schedule(identifier, title, text, long milliseconds since 1970 UTC in whole seconds),
// cancel(identifier), cancelAll(), count(). Permissions are always held; asking for them
// calls nothing.
class LocalNotifications_Android : public LocalNotifications {
public:
    bool SupportedImpl() override { return true; }
    bool HasPermissionsImpl() override { return true; }
    void RequestPermissionsImpl() override {}
    void ScheduleImpl(const LocalNotification& notification, const platform::DateTime& date) override;
    void CancelImpl(const std::string& identifier) override;
    void CancelAllImpl() override;
    std::int32_t CountImpl() override;

    // The time "schedule" sends: whole seconds of the UTC instant since 1970, times 1000 (the
    // fraction of a second dropped, so the count always ends in three zeros).
    static std::int64_t ScheduleMilliseconds(const platform::DateTime& date);

private:
    platform::JavaClass _class{"org.ostra.foundation.localnotifications.LocalNotifications"};
};

}  // namespace Ostra
