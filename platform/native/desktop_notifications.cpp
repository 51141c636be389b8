/*
 * Keeps a table of scheduled notifications and logs each one, but starts no timer: an entry stays
 * until it is cancelled or replaced, even after its time has passed. The four methods share the
 * table through a shared pointer and lock its mutex for every access, so they may be called from
 * different threads. Arguments are read before the lock is taken.
 */
#include "platform/native/desktop_service_classes.hpp"

#include "platform/io/Log.hpp"
#include "platform/io/ticks.hpp"

#include <cstdint>
#include <cstdio>
#include <map>
#include <mutex>

namespace platform {

namespace {

struct Notification {
    std::string title;
    std::string text;
    std::int64_t utcMilliseconds = 0;
};

// The mutex guards the map; the map's key is the notification's identifier, and a null identifier
// is stored under the empty string.
struct PendingNotifications {
    std::mutex mutex;
    std::map<std::string, Notification> byIdentifier;
};

// "2026-12-18 12:00:00 UTC"; times outside the calendar are shown as their count.
std::string UtcText(std::int64_t milliseconds) {
    try {
        // A count the tick or calendar conversion rejects raises an exception; catching it here
        // keeps a strange time from failing the whole "schedule" call, since the text is needed
        // only for the log.
        const Ticks::CalendarFields f = Ticks::ToFields(Ticks::FromUnixMilliseconds(milliseconds));
        // The usual text takes 23 characters and a terminator; snprintf cuts anything longer to
        // fit the buffer.
        char text[40];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d UTC", f.year, f.month, f.day, f.hour,
                      f.minute, f.second);
        return text;
    } catch (const std::exception&) {
        return std::to_string(milliseconds) + " ms since 1970 UTC";
    }
}

}  // namespace

JavaClassDefinition DesktopLocalNotificationsClass() {
    auto pending = std::make_shared<PendingNotifications>();
    JavaClassDefinition notifications("org.ostra.foundation.localnotifications.LocalNotifications");
    notifications
        .Method("schedule",
                [pending](const std::vector<JavaValue>& arguments) {
                    const std::string identifier = StringOrEmpty(arguments.at(0));
                    // The time must be a long: an int value is not widened and raises JavaError.
                    // That happens before the table is touched, so an existing entry stays as it
                    // was.
                    Notification notification{StringOrEmpty(arguments.at(1)), StringOrEmpty(arguments.at(2)),
                                              arguments.at(3).AsLong()};
                    // Logged before the move below, which would leave the title and text
                    // unspecified.
                    Log::Info("Local notification '" + identifier + "' scheduled for " +
                              UtcText(notification.utcMilliseconds) + ": " + notification.title + " - " +
                              notification.text);
                    std::lock_guard lock(pending->mutex);
                    // Assignment through the index operator replaces an entry with the same
                    // identifier, so scheduling "a" twice leaves a count of 1.
                    pending->byIdentifier[identifier] = std::move(notification);
                    return JavaValue();
                })
        .Method("cancel",
                [pending](const std::vector<JavaValue>& arguments) {
                    const std::string identifier = StringOrEmpty(arguments.at(0));
                    std::lock_guard lock(pending->mutex);
                    // Erasing an unknown identifier does nothing, so cancelling twice is harmless.
                    pending->byIdentifier.erase(identifier);
                    return JavaValue();
                })
        .Method("cancelAll",
                [pending](const std::vector<JavaValue>&) {
                    std::lock_guard lock(pending->mutex);
                    pending->byIdentifier.clear();
                    return JavaValue();
                })
        .Method("count", [pending](const std::vector<JavaValue>&) {
            std::lock_guard lock(pending->mutex);
            return JavaValue(static_cast<std::int32_t>(pending->byIdentifier.size()));
        });
    return notifications;
}

}  // namespace platform
