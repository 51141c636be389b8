/*
 * Static front for local notifications: each public call goes to the platform object that
 * Instance() returns, through its matching Impl method. Both Schedule overloads first pass the
 * date through IsInThePast, so a refused date never reaches that object.
 */
#include "framework/core/notifications/LocalNotifications.hpp"

#include "framework/core/notifications/LocalNotifications_Android.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/io/Log.hpp"

namespace Ostra {

bool LocalNotifications::Supported() { return Instance().SupportedImpl(); }

bool LocalNotifications::HasPermissions() { return Instance().HasPermissionsImpl(); }

void LocalNotifications::RequestPermissions() { Instance().RequestPermissionsImpl(); }

void LocalNotifications::Schedule(const LocalNotification& notification, const platform::DateTime& date) {
    if (IsInThePast(date)) {
        return;
    }
    Instance().ScheduleImpl(notification, date);
}

// The date is checked before the notification is built, so a refused call does not read the
// product name from the profile either.
void LocalNotifications::Schedule(const std::string& identifier, const std::string& text,
                                  const platform::DateTime& date) {
    if (IsInThePast(date)) {
        return;
    }
    Instance().ScheduleImpl(LocalNotification(identifier, text), date);
}

void LocalNotifications::Cancel(const std::string& identifier) { Instance().CancelImpl(identifier); }

void LocalNotifications::CancelAll() { Instance().CancelAllImpl(); }

std::int32_t LocalNotifications::Count() { return Instance().CountImpl(); }

bool LocalNotifications::IsInThePast(const platform::DateTime& date) {
    const platform::DateTime now = platform::DateTime::UtcNow(platform::Engine::Get().Time().UtcClock());
    // Both sides are UTC ticks, and equality counts as past: with now at tick 1000, a date at 1000
    // is refused and 1001 passes.
    if (date.ToUniversalTime().Ticks() > now.Ticks()) {
        return false;
    }
    platform::Log::Warning("Failed to schedule notification because specified date is less than or equal to DateTime.Now");
    return true;
}

}  // namespace Ostra
