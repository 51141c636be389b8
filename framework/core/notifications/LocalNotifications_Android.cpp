#include "framework/core/notifications/LocalNotifications_Android.hpp"

#include "platform/io/ticks.hpp"

namespace Ostra {

void LocalNotifications_Android::ScheduleImpl(const LocalNotification& notification, const platform::DateTime& date) {
    _class.CallStatic("schedule", notification.Identifier(), notification.Title, notification.Text,
                      ScheduleMilliseconds(date));
}

void LocalNotifications_Android::CancelImpl(const std::string& identifier) { _class.CallStatic("cancel", identifier); }

void LocalNotifications_Android::CancelAllImpl() { _class.CallStatic("cancelAll"); }

std::int32_t LocalNotifications_Android::CountImpl() { return _class.CallStatic("count").AsInt(); }

std::int64_t LocalNotifications_Android::ScheduleMilliseconds(const platform::DateTime& date) {
    const std::int64_t sinceEpoch = date.ToUniversalTime().Ticks() - platform::Ticks::UnixEpoch;
    return sinceEpoch / platform::Ticks::PerSecond * 1000;
}

}  // namespace Ostra
