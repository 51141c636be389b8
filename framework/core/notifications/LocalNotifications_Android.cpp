/*
 * Passes scheduling, cancelling and counting to static Java methods by name; the date is turned
 * into a long on the way, and only the count brings a result back.
 */
#include "framework/core/notifications/LocalNotifications_Android.hpp"

#include "framework/core/DateTimeExtension.hpp"

namespace Ostra {

void LocalNotifications_Android::ScheduleImpl(const LocalNotification& notification, const platform::DateTime& date) {
    _class.CallStatic("schedule", notification.Identifier(), notification.Title, notification.Text,
                      ScheduleMilliseconds(date));
}

void LocalNotifications_Android::CancelImpl(const std::string& identifier) { _class.CallStatic("cancel", identifier); }

void LocalNotifications_Android::CancelAllImpl() { _class.CallStatic("cancelAll"); }

std::int32_t LocalNotifications_Android::CountImpl() { return _class.CallStatic("count").AsInt(); }

std::int64_t LocalNotifications_Android::ScheduleMilliseconds(const platform::DateTime& date) {
    // Widened to 64 bits before multiplying: 1700000000 seconds become 1700000000000, far beyond a
    // 32-bit integer.
    return static_cast<std::int64_t>(TimeUtils::DateTimeExtension::ToUnixTimestamp(date)) * 1000;
}

}  // namespace Ostra
