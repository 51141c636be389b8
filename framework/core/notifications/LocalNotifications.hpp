#pragma once

#include "framework/core/native/NativeService.hpp"
#include "framework/core/notifications/LocalNotification.hpp"
#include "platform/io/DateTime.hpp"

#include <cstdint>
#include <string>

namespace Ostra {

class LocalNotifications_Android;

// Notifications the operating system shows at a given time even when the game is not
// running: the game schedules its reminders when it goes to the background and cancels them
// all when it comes back. Every operation but a refused Schedule passes the framework's start
// guard (NativeService).
class LocalNotifications : public NativeService<LocalNotifications, LocalNotifications_Android> {
public:
    static bool Supported();
    static bool HasPermissions();
    static void RequestPermissions();
    // A date not later than the engine's current UTC time (a local date is converted first)
    // logs the warning "Failed to schedule notification because specified date is less than
    // or equal to DateTime.Now" and does nothing else, before the start guard; otherwise the
    // date goes on unchanged.
    static void Schedule(const LocalNotification& notification, const platform::DateTime& date);
    // The same with a new notification (identifier, text) titled with the product name.
    static void Schedule(const std::string& identifier, const std::string& text, const platform::DateTime& date);
    static void Cancel(const std::string& identifier);
    static void CancelAll();
    // How many are pending, as the platform counts them.
    static std::int32_t Count();

protected:
    virtual bool SupportedImpl() = 0;
    virtual bool HasPermissionsImpl() = 0;
    virtual void RequestPermissionsImpl() = 0;
    virtual void ScheduleImpl(const LocalNotification& notification, const platform::DateTime& date) = 0;
    virtual void CancelImpl(const std::string& identifier) = 0;
    virtual void CancelAllImpl() = 0;
    virtual std::int32_t CountImpl() = 0;

private:
    static bool IsInThePast(const platform::DateTime& date);
};

}  // namespace Ostra
